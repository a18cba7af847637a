/*
 * Checks a two-stage decompressor by building its input backwards. Inner lays out what the second
 * stage reads, MoveToFrontEncode undoes the first stage, and Packed joins the two into data for
 * Decompress, so one expected text can be checked through InternalDecompress and Decompress alike.
 * Later tests feed short, contradictory or random data, where the accepted outcomes are a result
 * or BwtDecompress::Error.
 */
#include "base/io/BwtDecompress.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <random>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The inverse of the first stage: indices into a move-to-front list.
Bytes MoveToFrontEncode(const Bytes& values) {
    std::array<std::uint8_t, 256> list;
    std::iota(list.begin(), list.end(), 0);
    Bytes out;
    for (std::uint8_t v : values) {
        const auto k = static_cast<std::size_t>(std::find(list.begin(), list.end(), v) - list.begin());
        out.push_back(static_cast<std::uint8_t>(k));
        // Brings the value just found to the front and shifts the k values before it up by one;
        // with k = 0 nothing changes. The decoder has to do the same to its own list, or later
        // indices would stand for other values.
        std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(k),
                    list.begin() + static_cast<std::ptrdiff_t>(k) + 1);
    }
    return out;
}

// The second stage's input: 256 counts, then the position bytes.
Bytes Inner(const std::vector<std::pair<std::uint8_t, std::int32_t>>& counts, const Bytes& positions) {
    Bytes inner(1024, 0);
    // Each count is stored low byte first at four times its symbol: 'A' (65) with count 3 puts 3
    // in byte 260 and 0 in 261 to 263. A symbol listed twice keeps its later count.
    for (auto [symbol, count] : counts) {
        for (int i = 0; i < 4; ++i)
            inner[symbol * 4u + static_cast<unsigned>(i)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) >> (8 * i));
    }
    inner.insert(inner.end(), positions.begin(), positions.end());
    return inner;
}

// Whole data for Decompress: the decoded buffer's last byte is always 0.
Bytes Packed(Bytes inner, std::uint8_t lastByte = 0x5A) {
    inner.push_back(0);
    Bytes data{0xDE, 0xAD, 0xBE, 0xEF};
    const Bytes indices = MoveToFrontEncode(Bytes(inner.begin(), inner.end() - 1));
    data.insert(data.end(), indices.begin(), indices.end());
    data.push_back(lastByte);
    return data;
}

std::string Text(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

TEST(BwtDecompressTest, MoveToFrontOfTheExampleIndices) {
    // Indices 2, 0 stand for the values 2, 2 (after the first step the list reads 2, 0, 1, 3, ...).
    EXPECT_EQ(MoveToFrontEncode({2, 2}), (Bytes{2, 0}));
}

TEST(BwtDecompressTest, SecondStageRebuildsTheText) {
    struct Case {
        const char* what;
        Bytes inner;
        std::string expected;
    };
    const Case cases[] = {
        {"one symbol", Inner({{'A', 3}}, {0, 0, 0}), "AAA"},
        {"two symbols with a move", Inner({{'a', 2}, {'b', 1}}, {0, 1, 1}), "aba"},
        {"two symbols without moves", Inner({{'a', 2}, {'b', 1}}, {0, 0, 1}), "aab"},
        {"no counts", Inner({}, {}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Text(BwtDecompress::InternalDecompress(c.inner, 0)), c.expected);
        EXPECT_EQ(Text(BwtDecompress::Decompress(Packed(c.inner))), c.expected);
    }
}

// A length of 0, as the other tests pass, takes the size from the counts; the other lengths here
// are compared with their sum, 3.
TEST(BwtDecompressTest, ExpectedLengthThatDiffersGivesNothing) {
    const Bytes inner = Inner({{'A', 3}}, {0, 0, 0});
    EXPECT_EQ(BwtDecompress::InternalDecompress(inner, 3).size(), 3u);
    EXPECT_TRUE(BwtDecompress::InternalDecompress(inner, 4).empty());
}

TEST(BwtDecompressTest, TheLastByteNeverMatters) {
    const Bytes inner = Inner({{'a', 2}, {'b', 1}}, {0, 1, 1});
    for (int last : {0, 1, 255})
        EXPECT_EQ(Text(BwtDecompress::Decompress(Packed(inner, static_cast<std::uint8_t>(last)))), "aba");
}

TEST(BwtDecompressTest, ShortDataIsAnError) {
    for (std::size_t size : {0u, 4u, 5u, 1027u}) {
        SCOPED_TRACE(size);
        EXPECT_THROW(BwtDecompress::Decompress(Bytes(size, 0)), BwtDecompress::Error);
    }
    // 1028 is the four leading bytes plus the 1024 bytes of the count table, the least that is
    // accepted. All counts are zero then, so the text is empty.
    EXPECT_TRUE(BwtDecompress::Decompress(Bytes(1028, 0)).empty());
    EXPECT_THROW(BwtDecompress::InternalDecompress(Bytes(1023, 0), 0), BwtDecompress::Error);
}

TEST(BwtDecompressTest, CorruptCountsAreErrorsNotHugeOrOutOfBoundsReads) {
    struct Case {
        const char* what;
        Bytes inner;
    };
    // The total alone is not enough to judge the counts. -5 and 10 sum to 5, which would fit the
    // ten positions; 0x7FFFFFFF twice plus 2 is 2^32, which wraps to 0 and would look like no
    // counts.
    const Case cases[] = {
        {"counts beyond the positions", Inner({{'A', 0x7FFFFFFF}}, {0, 0, 0})},
        {"one count too many", Inner({{'A', 4}}, {0, 0, 0})},
        {"negative count", Inner({{'A', -5}, {'B', 10}}, Bytes(10, 0))},
        {"sum wraps 32 bits", Inner({{'A', 0x7FFFFFFF}, {'B', 0x7FFFFFFF}, {'C', 2}}, {0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(BwtDecompress::InternalDecompress(c.inner, 0), BwtDecompress::Error);
    }
}

TEST(BwtDecompressTest, RandomInputIsDecodedOrRefusedCleanly) {
    // The fixed seed makes a failure repeatable. An exception other than Error passes the catch
    // and fails the test.
    std::mt19937 random(99);
    for (int round = 0; round < 300; ++round) {
        Bytes data(random() % 1400);
        for (auto& b : data)
            b = static_cast<std::uint8_t>(random());
        try {
            (void)BwtDecompress::Decompress(data);
        } catch (const BwtDecompress::Error&) {
        }
    }
    // Plausible counts with random positions drive the whole second stage.
    for (int round = 0; round < 300; ++round) {
        // Up to 20 counts of at most 39 sum to 780 or less, against 0 to 799 positions, so
        // accepted and refused inputs can both occur.
        std::vector<std::pair<std::uint8_t, std::int32_t>> counts;
        std::int32_t total = 0;
        const int symbols = 1 + static_cast<int>(random() % 20);
        for (int s = 0; s < symbols; ++s) {
            const auto count = static_cast<std::int32_t>(random() % 40);
            counts.emplace_back(static_cast<std::uint8_t>(random()), count);
        }
        Bytes positions(random() % 800);
        for (auto& b : positions)
            b = static_cast<std::uint8_t>(random());
        try {
            const Bytes out = BwtDecompress::InternalDecompress(Inner(counts, positions), 0);
            EXPECT_LE(out.size(), positions.size());
            total += static_cast<std::int32_t>(out.size());
        } catch (const BwtDecompress::Error&) {
        }
        (void)total;
    }
}

} // namespace
