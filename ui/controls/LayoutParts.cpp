// LayoutParts: strict reading of the words of one server layout command (word 0 is the keyword).
#include "ui/controls/LayoutParts.h"

#include <charconv>

#include "core/Utf.h"
#include "base/text/StringHelper.h"
#include "base/text/UInt16Converter.h"
#include "game/SerialHelper.h"

namespace {

// Turns single words of a layout command into numbers and raises Error, naming the keyword and the
// offending word, when one is absent or malformed. Each reader first goes through Word for the
// bounds check, then parses, and ends in Fail if the parse does not succeed. Keyword answers an
// empty command with an empty string, so building a message never indexes into nothing.
std::string Keyword(const LayoutParts::Words& parts) {
    return parts.empty() ? std::string() : Utf::ToUtf8(parts[0]);
}

} // namespace

void LayoutParts::Require(const Words& parts, std::size_t count) {
    if (parts.size() < count)
        throw Error("Layout command \"" + Keyword(parts) + "\" has " + std::to_string(parts.size()) +
                    " words, needs " + std::to_string(count));
}

const std::u16string& LayoutParts::Word(const Words& parts, std::size_t index) {
    if (index >= parts.size())
        throw Error("Layout command \"" + Keyword(parts) + "\" lacks word " + std::to_string(index));
    return parts[index];
}

// Indexes parts directly, so it may be called only after Word has accepted the index.
void LayoutParts::Fail(const Words& parts, std::size_t index, const char* kind) {
    throw Error("Layout command \"" + Keyword(parts) + "\": word " + std::to_string(index) + " \"" +
                Utf::ToUtf8(parts[index]) + "\" is not " + kind);
}

std::int32_t LayoutParts::Int(const Words& parts, std::size_t index) {
    const std::u16string_view word =
        StringHelper::TrimAsciiWhiteSpace(std::u16string_view(Word(parts, index)));
    std::string digits;
    for (const char16_t c : word) {
        // Tested before the narrowing: U+0131 cast to char would become 0x31, the digit 1.
        if (c > 0x7F)
            Fail(parts, index, "a decimal number");
        digits.push_back(static_cast<char>(c));
    }
    // from_chars takes "-" but not "+".
    const char* begin = digits.data();
    const char* end = begin + digits.size();
    // "+5" drops its sign and reads as 5; "+-5" and a lone "+" keep it and are refused by
    // from_chars.
    if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-')
        ++begin;
    std::int32_t value = 0;
    const auto [at, error] = std::from_chars(begin, end, value);
    // "12px" stops short of the end and 2147483648 is out of range, so both fail instead of giving
    // a partial or clamped value.
    if (error != std::errc() || at != end || begin == end)
        Fail(parts, index, "a decimal number");
    return value;
}

std::uint16_t LayoutParts::UInt16(const Words& parts, std::size_t index) {
    const std::optional<std::uint16_t> value = UInt16Converter::TryParse(Word(parts, index));
    if (!value)
        Fail(parts, index, "a 16-bit number");
    return *value;
}

std::uint32_t LayoutParts::Serial(const Words& parts, std::size_t index) {
    try {
        return SerialHelper::Parse(Word(parts, index));
    } catch (const SerialHelper::FormatError&) {
        Fail(parts, index, "a serial");
    } catch (const SerialHelper::OverflowError&) {
        Fail(parts, index, "a serial");
    }
}
