// SerialHelper: parsing serials from hexadecimal and decimal text.
#include "game/SerialHelper.h"

#include <string>

#include "core/Utf.h"
#include "base/text/StringHelper.h"

namespace {

// Turns the text of a serial into 32 bits, as hexadecimal after "0x" and as decimal otherwise.
// Malformed text ends in a FormatError and a number out of range in an OverflowError, both quoting
// the whole input. The helpers collect digits in 64 bits, so that Parse can check the range before
// narrowing.
std::u16string_view Trim(std::u16string_view text) {
    return StringHelper::TrimAsciiWhiteSpace(text);
}

[[noreturn]] void Fail(std::u16string_view text) {
    throw SerialHelper::FormatError("Input string was not in a correct format: '" + Utf::ToUtf8(text) + "'");
}

[[noreturn]] void Overflow(std::u16string_view text) {
    throw SerialHelper::OverflowError("Value was either too large or too small: '" + Utf::ToUtf8(text) + "'");
}

std::uint32_t ParseHex(std::u16string_view whole, std::u16string_view digits) {
    digits = Trim(digits);
    if (digits.empty())
        Fail(whole);
    std::uint64_t value = 0;
    for (char16_t c : digits) {
        const int d = StringHelper::HexDigitValue(c);
        if (d < 0)
            Fail(whole);
        value = value * 16 + std::uint64_t(d);
        // Checked after each digit, so value cannot grow enough to wrap its 64 bits however long
        // the text is.
        if (value > 0xFFFFFFFFull)
            Overflow(whole);
    }
    return std::uint32_t(value);
}

// Blanks, one optional sign and decimal digits; the magnitude saturates just
// above 32 bits so that the range checks below still see an overflow.
void ParseDecimal(std::u16string_view whole, bool& negative, std::uint64_t& magnitude) {
    std::u16string_view text = Trim(whole);
    negative = false;
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (text.empty())
        Fail(whole);
    magnitude = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            Fail(whole);
        // Growth stops once the limit is passed, but the remaining characters are still checked,
        // so a long number with a stray letter is a format error, not an overflow.
        if (magnitude <= 0xFFFFFFFFull)
            magnitude = magnitude * 10 + std::uint64_t(c - u'0');
    }
}

} // namespace

std::uint32_t SerialHelper::Parse(std::u16string_view text) {
    // Only a lower-case x at the very start counts; "0X10" is read as decimal and fails at the X.
    if (text.size() >= 2 && text[0] == u'0' && text[1] == u'x')
        return ParseHex(text, text.substr(2));
    bool negative;
    std::uint64_t magnitude;
    // A leading minus selects the signed 32-bit range: "-1" gives 0xFFFFFFFF, and "-2147483648" is
    // the lowest value accepted.
    if (text.size() > 1 && text[0] == u'-') {
        ParseDecimal(text, negative, magnitude);
        if (negative ? magnitude > 0x80000000ull : magnitude > 0x7FFFFFFFull)
            Overflow(text);
        const std::int64_t value = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
        return std::uint32_t(std::int32_t(value));
    }
    ParseDecimal(text, negative, magnitude);
    // A minus after leading blanks arrives here, where " -0" gives 0 and " -1" overflows.
    if (magnitude > 0xFFFFFFFFull || (negative && magnitude != 0))
        Overflow(text);
    return std::uint32_t(magnitude);
}
