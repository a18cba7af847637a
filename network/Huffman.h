// Decoder of the fixed Huffman code that compresses the game server's stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Network {

// Holds the decoder state between two receives, so that a code cut by the
// end of one block goes on with the first bit of the next. Whole bytes are
// decoded through a table of what each byte does from each tree node; only a
// destination about to fill up is walked bit by bit.
class Huffman {
public:
    // Decodes `source` into `destination`. `size` is the destination's
    // capacity on entry (never more than destination.size()) and the number of
    // decoded bytes on a successful return. Returns true when the whole
    // source was consumed, false when the destination filled up first.
    bool Decompress(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination,
                    std::int32_t& size);

    // The most bytes `sourceBytes` can decode to: every code is at least 2
    // bits, so at most 4 codes end in a byte, plus 4 from a byte left
    // part-way by a full destination.
    static constexpr std::size_t MaxDecodedSize(std::size_t sourceBytes) { return 4 * sourceBytes + 4; }

    // The state at every connect and when game mode begins.
    void Reset();

    std::int32_t BitCount() const { return bitCount_; }
    std::int32_t Node() const { return node_; }

    // The decoding tree: for each of the 256 nodes the child for a 1 bit,
    // then for a 0 bit. A child above 0 is a node; 0 or below is the leaf of
    // the byte -child, and EndCode ends a packet.
    static constexpr std::int32_t EndCode = -256;
    static const std::int16_t Tree[256][2];

private:
    // Walks the bits left in the current byte one by one; false when the
    // destination fills up first.
    bool FinishByte(std::uint8_t* destination, std::int32_t& count, std::int32_t capacity);

    std::int32_t bitCount_ = 8;
    std::int32_t currentByte_ = 0;
    std::int32_t mask_ = 0;
    std::int32_t node_ = 0;
};

} // namespace Network
