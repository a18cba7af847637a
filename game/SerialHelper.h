// SerialHelper: the ranges of the server's 32-bit serials and the parsing of serials written as text.
//
// 0 names nothing, 1 to 0x3FFFFFFF a mobile, 0x40000000 to 0x7FFFFFFF an
// item; from 0x80000000 up nothing (0xFFFFFFFF as a container: no holder).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

class SerialHelper {
public:
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class OverflowError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr std::uint32_t FirstItem = 0x40000000;
    static constexpr std::uint32_t Invalid = 0x80000000;

    static constexpr bool IsValid(std::uint32_t serial) { return serial > 0 && serial < Invalid; }
    static constexpr bool IsMobile(std::uint32_t serial) { return serial > 0 && serial < FirstItem; }
    static constexpr bool IsItem(std::uint32_t serial) { return serial >= FirstItem && serial < Invalid; }

    // "0x" (lower-case x) and hexadecimal digits; "-" and a signed 32-bit
    // decimal whose bits become the serial; otherwise an unsigned decimal.
    // White space around the number is allowed. Throws FormatError for text
    // that is no such number, OverflowError beyond 32 bits.
    static std::uint32_t Parse(std::u16string_view text);
};
