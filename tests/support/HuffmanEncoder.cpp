// Test-side encoder of the game server's fixed Huffman code.
#include "support/HuffmanEncoder.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace TestSupport {
namespace {

// The code of every symbol as its bits, first bit first: bytes 0x00 to 0xFF,
// then the end code. Written out from the code table on its own, not derived
// from the decoder's tree, so that a slip in either shows in the tests.
// clang-format off
constexpr std::string_view CodeBits[HuffmanEncoder::EndSymbol + 1] = {
    "00", "11111", "100010", "0110100", "1110101", "101000",                             // 0x00
    "111011", "0110010", "11100000", "01100010", "1010110", "01111001",                  // 0x06
    "110011101", "10010111", "101010", "1010111", "01110001", "01011011",                // 0x0c
    "111001100", "10100111", "0100101", "1001111", "01100110", "01111101",               // 0x12
    "110010001", "111001110", "0111111", "010010000", "01011001", "01111011",            // 0x18
    "10010001", "11000110", "101101", "110000110", "01101111", "010010011",              // 0x1e
    "0111001100", "01011010", "0110101110", "0111000000", "101001000", "101001010",      // 0x24
    "010000010", "0110011111", "101110001", "100100000", "011100111", "0111110011",      // 0x2a
    "101001011", "100000000", "110010000", "010011", "101100001", "100100101",           // 0x30
    "100110011", "110010101", "101110011", "111001010", "010000110", "111101001",        // 0x36
    "011011011", "111101100", "010001011", "010000101", "01010", "10010110",             // 0x3c
    "10011100", "111000011", "110011100", "010001111", "110001111", "010010001",         // 0x42
    "010000111", "011000110", "101110111", "010001001", "011010110", "010001100",        // 0x48
    "111101110", "111101011", "010000100", "101100100", "101110101", "111001101",        // 0x4e
    "01011110", "010001000", "100101011", "101110010", "100001010", "010001101",         // 0x54
    "100111010", "100011100", "0111100001", "0111100000", "110000111", "0111011100",     // 0x5a
    "0111011111", "1110100", "110011111", "10001101", "11100100", "1111001",             // 0x60
    "011101010", "011100001", "01000000", "1000001", "100001011", "010110000",           // 0x66
    "01101010", "11000001", "1110001", "1111000", "10110001", "101001100",               // 0x6c
    "1000011", "01110110", "1100110", "1001101", "010001010", "101111",                  // 0x72
    "11001001", "011001110", "101001001", "101100000", "0110111010", "0110011110",       // 0x78
    "1110011111", "011100101", "110010100", "110000100", "100100110", "0110000",         // 0x7e
    "01101100", "100100001", "111101000", "0111000001", "0100011101", "0101100011",      // 0x84
    "1110000101", "1111011011", "0101111101", "0100000110", "1110010111", "1001001110",  // 0x8a
    "0101110", "10011000", "1100111100", "1100101110", "0111101001", "010111111",        // 0x90
    "1111011111", "0111011101", "1100101101", "1011101101", "1100001011", "0100000111",  // 0x96
    "1011101000", "1111011110", "0100100101", "0111101000", "011101001", "0111001101",   // 0x9c
    "0110110101", "101100101", "1000110010", "1011100001", "01110101110", "01111000110", // 0xa2
    "01111100010", "1000000101", "1010011010", "1001001000", "1011001101", "1000111011", // 0xa8
    "01111000101", "1001010001", "1011101001", "1001010010", "111101010", "01110100000", // 0xae
    "01110010001", "1000111100", "01110010010", "01111010101", "1000110011", "1011001100", // 0xb4
    "01110010000", "0110111011", "01110100001", "01111000100", "1000010001", "1000000011", // 0xba
    "100101010", "1000110001", "01111100000", "1010011011", "01111010111", "1000000010", // 0xc0
    "01110101101", "1000010011", "1001010011", "1100101100", "1000111101", "1000111111", // 0xc6
    "1100101111", "0100011100", "1110000100", "1100011100", "0101111100", "1100001010",  // 0xcc
    "1011100000", "1001110110", "1001010000", "01111100011", "1110010110", "0110001111", // 0xd2
    "1000000100", "1000000110", "1000110000", "1001100101", "1000010010", "1000111110",  // 0xd8
    "01110101100", "01110010011", "01111100001", "0111011110", "01111010110", "1100011101", // 0xde
    "01111100101", "01111100100", "1000000111", "01111000111", "1001110111", "01111010100", // 0xe4
    "11000000", "0101100010", "1111011010", "0100100100", "0110110100", "1001100100",    // 0xea
    "1100111101", "0111010001", "0110101111", "1110011110", "1001001111", "01101110011", // 0xf0
    "1001001001", "01101110010", "101100111", "1000010000", "1000111010", "0110111000",  // 0xf6
    "01110101111", "0110001110", "1011101100", "1100010", "1101",                        // 0xfc
};
// clang-format on

constexpr HuffmanEncoder::Code Parse(std::string_view bits) {
    // Starts from zero bits and length 0, so an empty string would give a code that emits nothing.
    HuffmanEncoder::Code code;
    for (const char bit : bits) {
        // Codes is built at compile time, and a throw reached there is not a constant expression.
        // A stray character in the table therefore stops the build instead of failing a test run.
        if (bit != '0' && bit != '1')
            throw std::logic_error("HuffmanEncoder: a code holds only 0 and 1");
        // Shifts the first character up to the highest used bit and leaves the last in bit 0.
        // "0110100" becomes bits 52 with length 7. The length has to be kept beside the value
        // because leading zeros vanish in the number: "00" is bits 0, length 2.
        code.bits = (code.bits << 1) | (bit == '1' ? 1u : 0u);
        ++code.length;
    }
    return code;
}

// The position in CodeBits is the symbol, so the order of the strings carries meaning. A string
// left out would move each later symbol down by one and leave an empty code at the end, and the
// array's fixed size does not report that; one string too many does not compile.
constexpr std::array<HuffmanEncoder::Code, HuffmanEncoder::EndSymbol + 1> MakeCodes() {
    std::array<HuffmanEncoder::Code, HuffmanEncoder::EndSymbol + 1> codes{};
    for (std::size_t i = 0; i < codes.size(); ++i)
        codes[i] = Parse(CodeBits[i]);
    return codes;
}

// Being constexpr forces the whole table through Parse during compilation, so lookups at run time
// are plain array reads.
constexpr auto Codes = MakeCodes();

} // namespace

// Takes an int because the end code's symbol, 256, does not fit in a byte.
HuffmanEncoder::Code HuffmanEncoder::CodeOf(int symbol) {
    // EndSymbol itself is valid and is the last index. Negative values must be refused before the
    // cast below, which would turn them into huge indices.
    if (symbol < 0 || symbol > EndSymbol)
        throw std::out_of_range("HuffmanEncoder: no such symbol");
    return Codes[static_cast<std::size_t>(symbol)];
}

// The view points at a string literal, so it stays valid for the whole run and the caller need not
// copy it.
std::string_view HuffmanEncoder::BitsOf(int symbol) {
    if (symbol < 0 || symbol > EndSymbol)
        throw std::out_of_range("HuffmanEncoder: no such symbol");
    return CodeBits[static_cast<std::size_t>(symbol)];
}

// Adds to whatever `out` already holds. The bit buffer is local, so every packet starts on a fresh
// byte and packets can be appended one after another. `packet` must not view the storage of `out`,
// since push_back may reallocate it. For the single byte 0x00 the bits are 00 and then the end
// code 1101; padded to 00110100, that appends 0x34.
void HuffmanEncoder::Append(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> packet) {
    std::uint32_t pending = 0;
    int pendingBits = 0;
    auto put = [&](Code code) {
        // Codes are right-aligned, so counting down from length - 1 sends the first bit of the
        // string first and includes leading zeros.
        for (int i = code.length - 1; i >= 0; --i) {
            pending = (pending << 1) | ((code.bits >> i) & 1u);
            // Codes run across byte borders: the buffer carries up to seven bits from one code
            // into the next. Byte 0x01 (11111) plus the end code (1101) gives 11111110 and a
            // leftover 1, written as 0xFE 0x80.
            if (++pendingBits == 8) {
                out.push_back(static_cast<std::uint8_t>(pending));
                pending = 0;
                pendingBits = 0;
            }
        }
    };
    for (const std::uint8_t byte : packet)
        put(CodeOf(byte));
    // Written for an empty packet too, which therefore becomes the one byte 0xD0.
    put(CodeOf(EndSymbol));
    // Moves the leftover bits to the top of the last byte, with zeros below. When the codes end
    // exactly on a byte border there is nothing to pad, and no extra byte is added.
    if (pendingBits > 0)
        out.push_back(static_cast<std::uint8_t>(pending << (8 - pendingBits)));
}

std::vector<std::uint8_t> HuffmanEncoder::Compress(std::span<const std::uint8_t> packet) {
    std::vector<std::uint8_t> out;
    Append(out, packet);
    return out;
}

} // namespace TestSupport
