// Unicode character classes and simple case mapping, from ICU.
#include "core/Unicode.h"

#include <unicode/uchar.h>

namespace Unicode {
namespace {

// Joins each surrogate pair into one code point before calling map, so that characters above
// U+FFFF are mapped whole. An unpaired surrogate reaches map as its own value.
template <typename Map>
std::u16string MapText(std::u16string_view text, Map map) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // D801 DC28 gives 0x10000 + (1 << 10) + 0x28 = U+10428; upper-cased to U+10400 it is
            // split below into D801 DC00.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        const char32_t m = map(c);
        if (m >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((m - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((m - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(m));
        }
    }
    return out;
}

} // namespace

bool IsUpper(char32_t c) {
    // Titlecase letters such as U+01C5 have a category of their own: neither upper nor lower, yet
    // letters to IsLetter.
    return u_charType(static_cast<UChar32>(c)) == U_UPPERCASE_LETTER;
}
bool IsLower(char32_t c) {
    return u_charType(static_cast<UChar32>(c)) == U_LOWERCASE_LETTER;
}
bool IsLetter(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_L_MASK) != 0;
}
bool IsDigit(char32_t c) {
    // Digits of other scripts count, such as U+0660; superscripts such as U+00B2 do not.
    return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}
bool IsWhiteSpace(char32_t c) {
    // Tab, line feed and U+0085 are control characters by category, so the separator test below
    // would miss them.
    if ((c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0)
        return true;
    const auto type = u_charType(static_cast<UChar32>(c));
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

char32_t ToUpper(char32_t c) {
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}
char32_t ToLower(char32_t c) {
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

std::u16string ToUpper(std::u16string_view text) {
    // With one-to-one mapping U+00DF has no capital to go to and stays as it is.
    return MapText(text, [](char32_t c) { return ToUpper(c); });
}
std::u16string ToLower(std::u16string_view text) {
    return MapText(text, [](char32_t c) { return ToLower(c); });
}

} // namespace Unicode
