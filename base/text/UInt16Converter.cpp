// The parser of 16-bit numbers in decimal or "0x" hexadecimal (server window layouts, control attributes).
#include "base/text/UInt16Converter.h"

#include "base/text/StringHelper.h"

#include <optional>

namespace {

// Digits only, within [min, max]; white space around them is allowed and,
// when signed, one leading "+" or "-".
std::optional<std::int32_t> ParseNumber(std::u16string_view text, int base, bool allowSign, std::int32_t min,
                                        std::int32_t max) {
    text = StringHelper::TrimAsciiWhiteSpace(text);
    bool negative = false;
    if (allowSign && !text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char16_t c : text) {
        const int digit = StringHelper::HexDigitValue(c);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * base + digit;
        if (value > 0x10000) // past every 16-bit range: stop before it can overflow
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < min || value > max)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

std::uint16_t UInt16Converter::Parse(std::u16string_view characters) {
    return TryParse(characters).value_or(0);
}

std::optional<std::uint16_t> UInt16Converter::TryParse(std::u16string_view characters) {
    if (characters.size() >= 2 && characters[0] == u'0' && characters[1] == u'x') {
        const auto value = ParseNumber(characters.substr(2), 16, false, 0, 0xFFFF);
        return value ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(*value)) : std::nullopt;
    }
    if (characters.size() >= 2 && characters[0] == u'-') {
        if (const auto value = ParseNumber(characters, 10, true, -32768, 32767))
            return static_cast<std::uint16_t>(*value);
    }
    const auto value = ParseNumber(characters, 10, true, 0, 0xFFFF);
    return value ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(*value)) : std::nullopt;
}
