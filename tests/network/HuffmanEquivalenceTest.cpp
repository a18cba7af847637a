// The table-driven Huffman decoder against the bit-by-bit decoder it replaced.
#include "network/Huffman.h"
#include "support/HuffmanEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <span>
#include <vector>

using Network::Huffman;
using TestSupport::HuffmanEncoder;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The decoder as it was before the lookup table: one bit per step. Kept
// here only as the reference the product's decoder must match.
class BitByBitHuffman {
public:
    bool Decompress(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination,
                    std::int32_t& size) {
        const std::int32_t capacity = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(size, 0, static_cast<std::int64_t>(destination.size())));
        if (capacity > 0)
            std::memset(destination.data(), 0, static_cast<std::size_t>(capacity));
        std::size_t next = 0;
        std::int32_t count = 0;
        if (node_ < 0 || node_ > 255)
            node_ = 0;
        for (;;) {
            if (bitCount_ >= 8) {
                if (next == source.size()) {
                    size = count;
                    return true;
                }
                currentByte_ = source[next++];
                bitCount_ = 0;
                mask_ = 0x80;
            }
            const std::int32_t parent = node_;
            const std::int32_t bit = mask_;
            node_ = Huffman::Tree[parent][(currentByte_ & bit) != 0 ? 0 : 1];
            mask_ >>= 1;
            ++bitCount_;
            if (node_ > 0)
                continue;
            if (node_ == Huffman::EndCode) {
                bitCount_ = 8;
                node_ = 0;
                continue;
            }
            if (count == capacity) {
                node_ = parent;
                mask_ = bit;
                --bitCount_;
                return false;
            }
            destination[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(-node_);
            node_ = 0;
        }
    }

    std::int32_t BitCount() const { return bitCount_; }
    std::int32_t Node() const { return node_; }

private:
    std::int32_t bitCount_ = 8;
    std::int32_t currentByte_ = 0;
    std::int32_t mask_ = 0;
    std::int32_t node_ = 0;
};

// Both decoders side by side; every call must agree on the answer, the size,
// every byte of the destination (and nothing written past the capacity
// given) and the state.
struct Pair {
    Huffman table;
    BitByBitHuffman reference;

    // Answers whether the call succeeded (both agree, or the test fails).
    bool Call(std::span<const std::uint8_t> source, std::int32_t capacity, std::size_t slack,
              const std::string& where) {
        Bytes a(static_cast<std::size_t>(std::max(capacity, 0)) + slack, 0xEE);
        Bytes b = a;
        std::int32_t sizeA = capacity, sizeB = capacity;
        const bool okA = table.Decompress(source, a, sizeA);
        const bool okB = reference.Decompress(source, b, sizeB);
        EXPECT_EQ(okA, okB) << where;
        EXPECT_EQ(sizeA, sizeB) << where;
        EXPECT_EQ(table.Node(), reference.Node()) << where;
        EXPECT_EQ(table.BitCount(), reference.BitCount()) << where;
        if (a != b) {
            std::size_t at = 0;
            while (a[at] == b[at])
                ++at;
            ADD_FAILURE() << where << ": destinations differ first at " << at << " of " << a.size();
        }
        return okB;
    }
};

// Feeds `stream` in blocks of the sizes `blocks` draws, each into a
// destination whose capacity `capacityFor` picks; after a full destination
// the same block is not offered again, the next call goes on from the state
// (as a caller that drains would).
template <typename Blocks, typename CapacityFor>
void Compare(const Bytes& stream, Blocks blocks, CapacityFor capacityFor, const std::string& name) {
    Pair pair;
    std::size_t at = 0;
    int call = 0;
    while (at < stream.size() || call == 0) {
        const std::size_t length = std::min(stream.size() - at, blocks());
        const std::span<const std::uint8_t> block(stream.data() + at, length);
        const std::int32_t capacity = capacityFor(length);
        const std::string where = name + " call " + std::to_string(call) + " at " + std::to_string(at) +
                                  " length " + std::to_string(length) + " capacity " +
                                  std::to_string(capacity);
        if (!pair.Call(block, capacity, 8, where)) {
            // Drain what the full destination left with an empty source.
            pair.Call({}, 5, 0, where + " drain");
        }
        if (testing::Test::HasFailure())
            return;
        at += length;
        ++call;
    }
}

Bytes RandomBytes(std::mt19937& random, std::size_t size) {
    Bytes bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    return bytes;
}

// Packets shaped like world traffic (small numbers, zeros, text), each
// closed by an end code, as the server sends them.
Bytes EncodedTraffic(std::mt19937& random, std::size_t packets) {
    Bytes stream;
    for (std::size_t i = 0; i < packets; ++i) {
        Bytes packet(1 + random() % 90);
        for (auto& byte : packet) {
            const unsigned kind = random() % 4;
            byte = static_cast<std::uint8_t>(kind == 0   ? 0
                                             : kind == 1 ? random() % 16
                                             : kind == 2 ? 'a' + random() % 26
                                                         : random());
        }
        HuffmanEncoder::Append(stream, packet);
    }
    return stream;
}

std::int32_t Room(std::size_t length) {
    return static_cast<std::int32_t>(Huffman::MaxDecodedSize(length));
}

} // namespace

// Lengths around the decoder's internal steps (whole-byte runs, the lanes
// and their windows), decoded in one call with room to spare.
TEST(HuffmanEquivalence, RandomStreamsOfEveryRunLength) {
    std::mt19937 random(11);
    for (const std::size_t length :
         {0u,    1u,    2u,    3u,    4u,    5u,    7u,    63u,   255u,  256u,   257u,  259u,
          1023u, 1024u, 1027u, 4095u, 4096u, 4097u, 4100u, 8191u, 8192u, 12289u, 20000u}) {
        const Bytes stream = RandomBytes(random, length);
        Compare(
            stream, [&] { return stream.size() + 1; }, Room, "random " + std::to_string(length));
        Compare(
            EncodedTraffic(random, length / 8 + 1), [&] { return std::size_t{1} << 20; }, Room,
            "traffic " + std::to_string(length));
    }
}

// Random and encoded streams cut at random points, so that codes run across
// calls, into destinations of every size from none to plenty: full
// destinations in the middle of a byte, then the drain that finishes it.
TEST(HuffmanEquivalence, RandomBlocksAndCapacities) {
    std::mt19937 random(23);
    for (int round = 0; round < 60; ++round) {
        const Bytes stream = round % 2 == 0 ? RandomBytes(random, 1 + random() % 6000)
                                            : EncodedTraffic(random, 1 + random() % 200);
        const std::size_t maxBlock = round % 3 == 0 ? 8 : round % 3 == 1 ? 600 : 5000;
        Compare(
            stream, [&] { return 1 + random() % maxBlock; },
            [&](std::size_t length) {
                const std::int32_t full = Room(length);
                switch (random() % 5) {
                case 0:
                    return static_cast<std::int32_t>(random() % 12); // almost none
                case 1:
                    return static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(full + 1));
                case 2:
                    return full;
                case 3:
                    return static_cast<std::int32_t>(length + random() % 8); // near the typical output
                default:
                    return full * 2;
                }
            },
            "round " + std::to_string(round));
        if (HasFailure())
            return;
    }
}

// Streams that hold one pattern for long (every byte value repeated, and
// two-byte rhythms): the guessing lanes may never fall back into step with
// the true decoding, and end codes may come in every byte or never.
TEST(HuffmanEquivalence, RepeatedPatternsThatKeepCodesOutOfStep) {
    for (int value = 0; value < 256; ++value) {
        const Bytes stream(3000, static_cast<std::uint8_t>(value));
        Compare(
            stream, [] { return std::size_t{1500}; }, Room, "byte " + std::to_string(value));
        if (HasFailure())
            return;
    }
    std::mt19937 random(5);
    for (int round = 0; round < 64; ++round) {
        const std::uint8_t first = static_cast<std::uint8_t>(random()),
                           second = static_cast<std::uint8_t>(random());
        Bytes stream(4100);
        for (std::size_t i = 0; i < stream.size(); ++i)
            stream[i] = i % 2 == 0 ? first : second;
        // The first byte moves the true start off the lanes' guess.
        stream[0] = static_cast<std::uint8_t>(random());
        Compare(
            stream, [] { return std::size_t{4100}; }, Room,
            "rhythm " + std::to_string(first) + "/" + std::to_string(second));
        if (HasFailure())
            return;
    }
    // End codes (0xD5 decodes to nothing from the root) up to one byte that
    // leaves a code open, more end codes, then a last byte: the true walk
    // and a guessing lane agree only late, with nothing decoded after that.
    for (int open = 0; open < 256; ++open) {
        for (int last = 0; last < 256; last += 5) {
            Bytes stream(257, 0xD5);
            stream[191] = static_cast<std::uint8_t>(open);
            stream[256] = static_cast<std::uint8_t>(last);
            Compare(
                stream, [] { return std::size_t{257}; }, Room,
                "open " + std::to_string(open) + " last " + std::to_string(last));
            if (HasFailure())
                return;
        }
    }
}

// The edge cases of the stream, call by call on both decoders.
TEST(HuffmanEquivalence, EdgeCasesOfTheStream) {
    const struct {
        const char* name;
        std::vector<Bytes> blocks;
        std::vector<std::int32_t> capacities;
    } cases[] = {
        {"empty source from the reset state", {{}}, {16}},
        {"end code then padding", {{0xD5, 0xD5, 0x00}}, {16}},
        {"code cut at the end of a block", {{0x3F}, {0xF0}}, {16, 16}},
        {"destination full mid-byte, then an empty call", {{0x00, 0x00}, {}}, {3, 16}},
        {"destination full mid-byte, then more source", {{0x00, 0x00, 0x00}, {0x3F, 0xF0}}, {5, 16}},
        {"zero capacity", {{0x00}, {0x00}}, {0, 16}},
        {"capacity beyond the destination", {{0x00, 0x00, 0x00}}, {1000}},
        {"negative capacity", {{0x00}}, {-4}},
    };
    for (const auto& c : cases) {
        Pair pair;
        for (std::size_t i = 0; i < c.blocks.size(); ++i) {
            // "beyond": the real destination holds only 8 bytes.
            const std::int32_t capacity = c.capacities[i];
            const std::size_t real = capacity == 1000 ? 8 : static_cast<std::size_t>(std::max(capacity, 0));
            Bytes a(real, 0xEE), b(real, 0xEE);
            std::int32_t sizeA = capacity, sizeB = capacity;
            EXPECT_EQ(pair.table.Decompress(c.blocks[i], a, sizeA),
                      pair.reference.Decompress(c.blocks[i], b, sizeB))
                << c.name << " " << i;
            EXPECT_EQ(sizeA, sizeB) << c.name << " " << i;
            EXPECT_EQ(a, b) << c.name << " " << i;
            EXPECT_EQ(pair.table.Node(), pair.reference.Node()) << c.name << " " << i;
            EXPECT_EQ(pair.table.BitCount(), pair.reference.BitCount()) << c.name << " " << i;
        }
    }
}

TEST(HuffmanEquivalence, OutputNeverPassesTheStatedBound) {
    std::mt19937 random(3);
    Huffman huffman;
    for (int round = 0; round < 200; ++round) {
        const Bytes stream = RandomBytes(random, random() % 700);
        Bytes out(Huffman::MaxDecodedSize(stream.size()));
        std::int32_t size = static_cast<std::int32_t>(out.size());
        ASSERT_TRUE(huffman.Decompress(stream, out, size));
        ASSERT_LE(static_cast<std::size_t>(size), 4 * stream.size());
    }
    // Every byte decoding to four codes is the most there is.
    Bytes zeros(100, 0x00);
    Bytes out(Huffman::MaxDecodedSize(zeros.size()));
    std::int32_t size = static_cast<std::int32_t>(out.size());
    huffman.Reset();
    ASSERT_TRUE(huffman.Decompress(zeros, out, size));
    EXPECT_EQ(size, 400);
}
