// The parser of 16-bit numbers in decimal or "0x" hexadecimal (server window layouts, control attributes).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class UInt16Converter {
public:
    // "0x10" is 16 (a lower-case x only), "-1" is 65535 (the 16-bit pattern of
    // a signed value), " 12 " is 12; anything else that is not a number, and
    // any overflow, gives 0. Never throws.
    static std::uint16_t Parse(std::u16string_view characters);
    // The same grammar; none where Parse would give 0 for text that is no number.
    static std::optional<std::uint16_t> TryParse(std::u16string_view characters);
};
