// LayoutParts: strict reading of the words of one server layout command (word 0 is the keyword).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class LayoutParts {
public:
    using Words = std::vector<std::u16string>;

    // A missing word or a word that is no number of its kind.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Error unless the command has at least count words, keyword included.
    static void Require(const Words& parts, std::size_t count);
    // A decimal 32-bit integer with optional sign and blanks around it.
    static std::int32_t Int(const Words& parts, std::size_t index);
    // A 16-bit number: decimal, "0x" hexadecimal or a negative decimal's 16-bit pattern.
    static std::uint16_t UInt16(const Words& parts, std::size_t index);
    // A serial: "0x" hexadecimal, a signed decimal's bits or an unsigned decimal.
    static std::uint32_t Serial(const Words& parts, std::size_t index);

private:
    static const std::u16string& Word(const Words& parts, std::size_t index);
    [[noreturn]] static void Fail(const Words& parts, std::size_t index, const char* kind);
};
