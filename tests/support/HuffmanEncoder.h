// Test-side encoder of the game server's fixed Huffman code.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace TestSupport {

// Compresses the way the game server does: each packet is the codes of its
// bytes, most significant bit first, then the end code, then zero bits up to
// a whole byte. The codes are a table of bit strings of their own, not a
// copy of the client's decoding tree, so that a slip in either breaks the
// round trip.
class HuffmanEncoder {
public:
    static constexpr int EndSymbol = 256;

    struct Code {
        std::uint32_t bits = 0; // right-aligned
        int length = 0;
    };

    // The code of a byte value (0-255) or of EndSymbol.
    static Code CodeOf(int symbol);
    // The same code as its bits, first bit first ("00" for the byte 0x00).
    static std::string_view BitsOf(int symbol);
    // One packet as the server sends it.
    static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> packet);
    // Appends the packet's compressed form to `out`.
    static void Append(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> packet);
};

} // namespace TestSupport
