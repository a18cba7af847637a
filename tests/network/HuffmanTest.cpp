/*
 * Checks the Huffman decoder against the encoder from the test support code and against streams
 * worked out by hand. The first tests compare the static tree with the encoder's table, and the
 * later ones run streams through Decompress. A decoder keeps its tree node and the byte it is
 * reading between calls, so Decode takes it by reference and carries that state on, while
 * DecodeSplit uses one decoder of its own for both halves. A test that needs a fresh start makes a
 * new Huffman or calls Reset.
 */
#include "network/Huffman.h"
#include "support/HuffmanEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

using Network::Huffman;
using TestSupport::HuffmanEncoder;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Decodes `source` in one call into a fresh buffer of `capacity` bytes.
Bytes Decode(Huffman& huffman, const Bytes& source, std::int32_t capacity = 65536) {
    Bytes out(static_cast<std::size_t>(capacity));
    // Goes in as the room in the buffer and comes back as the number of bytes written, which the
    // resize below relies on.
    std::int32_t size = capacity;
    EXPECT_TRUE(huffman.Decompress(source, out, size));
    out.resize(static_cast<std::size_t>(size));
    return out;
}

// Both halves must go through the same decoder, because a code may begin in the first and end in
// the second. With `at` 0 or the full size, one half is empty.
Bytes DecodeSplit(const Bytes& source, std::size_t at) {
    Huffman huffman;
    Bytes out = Decode(huffman, Bytes(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(at)));
    const Bytes rest = Decode(huffman, Bytes(source.begin() + static_cast<std::ptrdiff_t>(at), source.end()));
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

} // namespace

TEST(Huffman, TreeIsCompleteWithOneParentPerNode) {
    int parents[256] = {};
    // 256 nodes with two children each give 512 links: 255 to the nodes other than the root, and
    // 257 to leaves.
    std::vector<int> leaves(257, 0);
    for (const auto& node : Huffman::Tree) {
        for (const int child : node) {
            // A positive child is the index of another node; zero or below is a leaf holding the
            // negated symbol. Zero can mean symbol 0 because no link leads back to the root.
            if (child > 0)
                ++parents[child];
            else
                ++leaves[static_cast<std::size_t>(-child)];
        }
    }
    // Starts at 1, since node 0 is the root and has no parent.
    for (int i = 1; i < 256; ++i)
        EXPECT_EQ(parents[i], 1) << "node " << i;
    for (std::size_t i = 0; i < leaves.size(); ++i)
        EXPECT_EQ(leaves[i], 1) << "leaf " << i;
    for (int symbol = 0; symbol <= HuffmanEncoder::EndSymbol; ++symbol) {
        EXPECT_GE(HuffmanEncoder::CodeOf(symbol).length, 2);
        EXPECT_LE(HuffmanEncoder::CodeOf(symbol).length, 11);
    }
}

TEST(Huffman, TheEncodersTableIsACompletePrefixCode) {
    std::vector<std::string_view> codes;
    std::uint32_t kraft = 0; // the sum of 2^(11 - length): 2^11 for a complete code
    for (int symbol = 0; symbol <= HuffmanEncoder::EndSymbol; ++symbol) {
        const std::string_view bits = HuffmanEncoder::BitsOf(symbol);
        ASSERT_GE(bits.size(), 2u) << symbol;
        ASSERT_LE(bits.size(), 11u) << symbol;
        // A code of length n takes up 2^(11 - n) of the 2048 patterns of 11 bits: 512 for "00", 64
        // for "11111" and 128 for "1101".
        kraft += 1u << (11 - bits.size());
        codes.push_back(bits);
    }
    EXPECT_EQ(kraft, 1u << 11);
    // After sorting, a code that begins any other code also begins its direct successor, so
    // comparing neighbours is enough. Equal codes are caught too.
    std::sort(codes.begin(), codes.end());
    for (std::size_t i = 1; i < codes.size(); ++i)
        EXPECT_FALSE(codes[i].starts_with(codes[i - 1])) << codes[i - 1] << " begins " << codes[i];
    EXPECT_EQ(HuffmanEncoder::BitsOf(0x00), "00");
    EXPECT_EQ(HuffmanEncoder::BitsOf(0x01), "11111");
    EXPECT_EQ(HuffmanEncoder::BitsOf(HuffmanEncoder::EndSymbol), "1101");
}

TEST(Huffman, EveryCodeOfTheEncoderLeadsTheDecodersTreeToItsSymbol) {
    for (int symbol = 0; symbol <= HuffmanEncoder::EndSymbol; ++symbol) {
        const std::string_view bits = HuffmanEncoder::BitsOf(symbol);
        SCOPED_TRACE(testing::Message() << "symbol " << symbol << " code " << bits);
        int node = 0;
        // Cannot start at 0, which is a valid symbol; -1 also remains if the code runs out before
        // a leaf, and the check after the loop then fails.
        int reached = -1;
        for (std::size_t i = 0; i < bits.size() && reached < 0; ++i) {
            // The columns are reversed against the bit value: a 1 bit takes column 0 and a 0 bit
            // takes column 1.
            const int child = Huffman::Tree[node][bits[i] == '1' ? 0 : 1];
            if (child > 0) {
                node = child;
                continue;
            }
            EXPECT_EQ(i + 1, bits.size()) << "the tree ends the code early";
            reached = -child;
        }
        EXPECT_EQ(reached, symbol);
        // The end code yields no byte, so only the symbols below it can make a round trip.
        if (symbol < HuffmanEncoder::EndSymbol) {
            Huffman huffman;
            EXPECT_EQ(Decode(huffman, HuffmanEncoder::Compress(Bytes{static_cast<std::uint8_t>(symbol)})),
                      Bytes{static_cast<std::uint8_t>(symbol)});
            EXPECT_EQ(huffman.Node(), 0);
        }
    }
}

TEST(Huffman, KnownVectors) {
    const struct {
        const char* name;
        Bytes source;
        Bytes decoded;
        std::int32_t node;
    } cases[] = {
        {"0x00 is four codes 00", {0x00}, {0, 0, 0, 0}, 0},
        {"0x3F is 00, 11111 and the start of a code", {0x3F}, {0x00, 0x01}, 1},
        {"end code 1101 skips the rest of its byte", {0xD5}, {}, 0},
        {"after an end code the next byte starts at the root", {0xD5, 0x00}, {0, 0, 0, 0}, 0},
        {"empty source", {}, {}, 0},
    };
    // A new decoder for each case, as the expected node counts from the root. For 0x3F the bits 00
    // and 11111 are used up and the last 1 moves from the root to node 1.
    for (const auto& c : cases) {
        Huffman huffman;
        EXPECT_EQ(Decode(huffman, c.source), c.decoded) << c.name;
        EXPECT_EQ(huffman.Node(), c.node) << c.name;
    }
    EXPECT_EQ(HuffmanEncoder::CodeOf(0).bits, 0b00u);
    EXPECT_EQ(HuffmanEncoder::CodeOf(1).bits, 0b11111u);
    EXPECT_EQ(HuffmanEncoder::CodeOf(HuffmanEncoder::EndSymbol).bits, 0b1101u);
    EXPECT_EQ(HuffmanEncoder::CodeOf(HuffmanEncoder::EndSymbol).length, 4);
}

TEST(Huffman, EmptySourceKeepsTheState) {
    Huffman huffman;
    Decode(huffman, {0x3F});
    const std::int32_t node = huffman.Node(), bits = huffman.BitCount();
    // An empty source may still produce output when the held byte has codes left, as after a full
    // destination. Here 0x3F was read to its last bit, so nothing comes out.
    EXPECT_EQ(Decode(huffman, {}), Bytes{});
    EXPECT_EQ(huffman.Node(), node);
    EXPECT_EQ(huffman.BitCount(), bits);
}

TEST(Huffman, CodeSplitOverTwoBlocksDecodesTheSameByte) {
    // 0x3F ends with a 1 bit of the next code; 0xF0 gives 1111 then 0000.
    Huffman whole, split;
    const Bytes both = Decode(whole, {0x3F, 0xF0});
    Bytes parts = Decode(split, {0x3F});
    const Bytes rest = Decode(split, {0xF0});
    parts.insert(parts.end(), rest.begin(), rest.end());
    EXPECT_EQ(parts, both);
    // 00 11111 | 1 + 1111 | 00 00
    EXPECT_EQ(both, (Bytes{0x00, 0x01, 0x01, 0x00, 0x00}));
}

TEST(Huffman, EveryByteAndEndCodeRoundTripsWholeAndSplit) {
    // Packets of every byte value, in two orders and lengths, each closed by
    // an end code as the server sends them.
    Bytes all(256);
    for (int i = 0; i < 256; ++i)
        all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    const Bytes reversed(all.rbegin(), all.rend());
    // The empty packet adds only an end code, so the stream also has an end code that follows
    // another packet's end with no data between.
    const Bytes packets[] = {all, {0x73, 0x00}, reversed, {0xFF}, {}};

    Bytes stream, expected;
    for (const auto& packet : packets) {
        HuffmanEncoder::Append(stream, packet);
        expected.insert(expected.end(), packet.begin(), packet.end());
    }

    Huffman huffman;
    // One call decodes all the packets: an end code skips to the next byte and does not stop the
    // decoding.
    EXPECT_EQ(Decode(huffman, stream), expected);
    EXPECT_EQ(huffman.Node(), 0);
    // Runs up to and including the stream's size, so the splits with an empty first or last half
    // are covered.
    for (std::size_t at = 0; at <= stream.size(); ++at)
        ASSERT_EQ(DecodeSplit(stream, at), expected) << "split at " << at;

    // Feeding single bytes puts a call boundary inside every code that crosses a byte, all in one
    // run.
    Huffman byByte;
    Bytes oneAtATime;
    for (const std::uint8_t byte : stream) {
        const Bytes part = Decode(byByte, {byte});
        oneAtATime.insert(oneAtATime.end(), part.begin(), part.end());
    }
    EXPECT_EQ(oneAtATime, expected);
}

TEST(Huffman, FullDestinationFailsAndLosesNoState) {
    Huffman huffman;
    Bytes out(3, 0xEE);
    std::int32_t size = 3;
    // The two bytes hold eight codes 00 but only three fit. The fourth is still in the first byte,
    // and the second byte has not been taken in, which is why the next call with no source gives
    // one zero and not five.
    EXPECT_FALSE(huffman.Decompress(Bytes{0x00, 0x00}, out, size));
    EXPECT_EQ(out, (Bytes{0, 0, 0}));
    EXPECT_GE(huffman.Node(), 0);
    EXPECT_LE(huffman.Node(), 255);

    // The code that found no room is decoded by the next call, from the
    // byte the decoder still holds.
    EXPECT_EQ(Decode(huffman, {}), Bytes{0});
}

TEST(Huffman, DestinationIsClearedAndStatedCapacityIsBounded) {
    Huffman huffman;
    Bytes out(8, 0xEE);
    std::int32_t size = 1000; // more than the buffer holds
    // Three zero bytes decode to twelve symbols. They would fit the stated 1000, so failure shows
    // that the real size of 8 is the limit.
    EXPECT_FALSE(huffman.Decompress(Bytes{0x00, 0x00, 0x00}, out, size));
    EXPECT_EQ(out, Bytes(8, 0));

    Huffman other;
    Bytes dirty(8, 0xEE);
    size = 8;
    // 0xD5 decodes to nothing, so zeros in the buffer can come only from the clearing.
    EXPECT_TRUE(other.Decompress(Bytes{0xD5}, dirty, size));
    EXPECT_EQ(size, 0);
    EXPECT_EQ(dirty, Bytes(8, 0));
}

TEST(Huffman, ResetStartsAtTheRoot) {
    Huffman huffman;
    Decode(huffman, {0x3F});
    huffman.Reset();
    EXPECT_EQ(huffman.Node(), 0);
    // With a count of 8 the next call starts on a new source byte. Without the reset, the bits of
    // 0x00 would continue the code begun by the last bit of 0x3F.
    EXPECT_EQ(huffman.BitCount(), 8);
    EXPECT_EQ(Decode(huffman, {0x00}), (Bytes{0, 0, 0, 0}));
}

// Random streams in random blocks into small and large destinations; ASan
// catches any access outside the exact-size buffers.
TEST(Huffman, RandomBytesNeverReadOrWriteOutOfBounds) {
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        Huffman huffman;
        const std::size_t size = random() % 64;
        Bytes source(size);
        for (auto& byte : source)
            byte = static_cast<std::uint8_t>(random());
        std::size_t at = 0;
        while (at < source.size()) {
            const std::size_t block = 1 + random() % 16;
            const std::size_t end = std::min(source.size(), at + block);
            // May be 0, which tests a destination with no room at all.
            const std::int32_t capacity = static_cast<std::int32_t>(random() % 80);
            Bytes out(static_cast<std::size_t>(capacity));
            std::int32_t written = capacity;
            const Bytes part(source.begin() + static_cast<std::ptrdiff_t>(at),
                             source.begin() + static_cast<std::ptrdiff_t>(end));
            // The shortest code has 2 bits, so a byte gives at most four symbols; the extra 4
            // allows for a byte held from the block before. After a failure the rest of the block
            // is dropped, so the decoder is reset before the next one.
            if (huffman.Decompress(part, out, written))
                ASSERT_LE(written, static_cast<std::int32_t>(4 * part.size() + 4));
            else
                huffman.Reset();
            at = end;
        }
    }
}
