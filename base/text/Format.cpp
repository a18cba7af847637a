// Composite formatting of the texts.
#include "base/text/Format.h"

#include "core/Utf.h"

namespace {

// The platform's own limits on an item's index and alignment.
constexpr int MaxIndex = 1000000;
// Both limits are exclusive: 999999 is accepted and 1000000 is refused.
constexpr int MaxAlignment = 1000000;

[[noreturn]] void Invalid() {
    throw FormatError("Input string was not in a correct format.");
}

void SkipBlanks(std::u16string_view f, std::size_t& i) {
    while (i < f.size() && f[i] == u' ')
        ++i;
}

// Reads at least one digit and leaves i on the first character after the number. Testing the limit
// after each digit keeps the value far below int overflow, however long the digit run is.
int ReadNumber(std::u16string_view f, std::size_t& i, int limit) {
    if (i >= f.size() || f[i] < u'0' || f[i] > u'9')
        Invalid();
    int value = 0;
    while (i < f.size() && f[i] >= u'0' && f[i] <= u'9') {
        value = value * 10 + (f[i] - u'0');
        if (value >= limit)
            Invalid();
        ++i;
    }
    return value;
}

} // namespace

// Picks the text by the kind recorded when the argument was built. Only the numeric kinds use the
// format and the culture; the others ignore both.
std::u16string Format::Arg::ToText(std::u16string_view format, NumberCulture culture) const {
    switch (kind_) {
    case Kind::Signed:
        // Signed values are all held in 64 bits, so the width of the original type is passed
        // along.
        return InvariantNumber::FormatSigned(signed_, bits_, format, culture);
    case Kind::Unsigned:
        return InvariantNumber::FormatUnsigned(unsigned_, format, culture);
    case Kind::Double:
        return InvariantNumber::FormatDouble(double_, format, culture);
    case Kind::Float:
        // A float is stored as a double, which is exact, so narrowing it back restores the
        // original value.
        return InvariantNumber::FormatFloat(static_cast<float>(double_), format, culture);
    case Kind::Text16:
        return std::u16string(text16_);
    case Kind::Text8:
        return Utf::ToUtf16(text8_);
    case Kind::Bool:
        return unsigned_ != 0 ? u"True" : u"False";
    case Kind::Char:
        return std::u16string(1, static_cast<char16_t>(unsigned_));
    }
    return {};
}

// Copies literal text and replaces items in one pass from left to right. Output is returned only
// if the whole format is valid, as errors are thrown.
std::u16string Format::CompositeArgs(NumberCulture culture, std::u16string_view f,
                                     std::span<const Arg> args) {
    std::u16string out;
    out.reserve(f.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < f.size()) {
        const char16_t c = f[i];
        // Outside an item a closing brace is legal only when doubled.
        if (c == u'}') {
            if (i + 1 < f.size() && f[i + 1] == u'}') {
                out.push_back(u'}');
                i += 2;
                continue;
            }
            Invalid();
        }
        if (c != u'{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == u'{') {
            out.push_back(u'{');
            i += 2;
            continue;
        }
        ++i;
        const int index = ReadNumber(f, i, MaxIndex);
        SkipBlanks(f, i);
        int alignment = 0;
        bool left = false;
        if (i < f.size() && f[i] == u',') {
            ++i;
            SkipBlanks(f, i);
            if (i < f.size() && f[i] == u'-') {
                left = true;
                ++i;
            }
            alignment = ReadNumber(f, i, MaxAlignment);
            SkipBlanks(f, i);
        }
        std::u16string itemFormat;
        if (i < f.size() && f[i] == u':') {
            ++i;
            for (;;) {
                if (i >= f.size())
                    Invalid();
                const char16_t d = f[i];
                // A doubled brace belongs to the item's format, and a single one ends it.
                // "{0:F1}}}" therefore hands "F1}" to the argument, as the first two braces pair
                // up.
                if (d == u'}') {
                    if (i + 1 < f.size() && f[i + 1] == u'}') {
                        itemFormat.push_back(u'}');
                        i += 2;
                        continue;
                    }
                    break;
                }
                if (d == u'{') {
                    if (i + 1 < f.size() && f[i + 1] == u'{') {
                        itemFormat.push_back(u'{');
                        i += 2;
                        continue;
                    }
                    Invalid();
                }
                itemFormat.push_back(d);
                ++i;
            }
        }
        if (i >= f.size() || f[i] != u'}')
            Invalid();
        ++i;
        // Tested once the item has been parsed, so a malformed item reports bad syntax even if its
        // argument is missing as well. ReadNumber cannot return a negative index.
        if (index >= static_cast<int>(args.size()))
            throw FormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size of "
                "the argument list.");
        const std::u16string text = args[static_cast<std::size_t>(index)].ToText(itemFormat, culture);
        // Alignment is a minimum width in UTF-16 units and never shortens a text. For "{0,-8}" and
        // "abc" the pad is 5, placed after the text; without the minus sign it goes in front.
        const std::size_t pad = static_cast<std::size_t>(alignment) > text.size()
                                    ? static_cast<std::size_t>(alignment) - text.size()
                                    : 0;
        if (!left)
            out.append(pad, u' ');
        out.append(text);
        if (left)
            out.append(pad, u' ');
    }
    return out;
}

// Converts the format to UTF-16, so both text forms share one parser and the same errors.
std::string Format::CompositeUtf8(NumberCulture culture, std::string_view format, std::span<const Arg> args) {
    return Utf::ToUtf8(CompositeArgs(culture, Utf::ToUtf16(format), args));
}
