// Text helpers shared by the packet code, the loaders and the windows.
//
// Code page 1252 is the single-byte encoding of the protocol's one-byte
// strings: one byte per code point, "?" for anything it cannot hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class StringHelper {
public:
    // One byte per code point of the first `length` text units (0 or less:
    // the whole text); a surrogate pair is one code point and one byte.
    // Throws std::invalid_argument at an unpaired surrogate.
    static std::vector<std::uint8_t> StringToCp1252Bytes(std::u16string_view text, int length = 0);
    static std::u16string Cp1252ToString(const std::uint8_t* bytes, std::size_t length);
    static std::uint8_t UnicodeToCp1252(std::int32_t codePoint);
    static char16_t Cp1252ToUnicode(std::uint8_t byte);
};
