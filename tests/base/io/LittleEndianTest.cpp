/*
 * Checks reads of little-endian numbers at given offsets of a byte vector, where a range not
 * wholly inside gives 0 instead of an error, so a caller cannot tell it from a stored zero.
 */
#include "base/io/LittleEndian.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

const std::vector<std::uint8_t> Sample = {0x01, 0x02, 0x03, 0x04, 0xF5, 0xF6};

TEST(LittleEndian, ReadsWholeNumbersLowByteFirstAndZeroForAnythingNotWhollyInside) {
    struct Case {
        const char* what;
        std::int64_t offset;
        std::size_t width;
        std::uint64_t expected;
    };
    // Offset 3 with width 4 needs bytes 3 to 6 of a six-byte sample; the three that exist are not
    // returned as a partial number.
    const Case cases[] = {
        {"one byte", 0, 1, 0x01},
        {"four bytes", 0, 4, 0x04030201},
        {"the last two bytes", 4, 2, 0xF6F5},
        {"all six", 0, 6, 0xF6F5'04030201},
        {"one byte past the end", 3, 4, 0},
        {"at the end", 6, 1, 0},
        {"far past the end", 1000, 2, 0},
        {"negative offset", -1, 2, 0},
        {"no width", 0, 0, 0},
        {"wider than a number", 0, 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LittleEndian::Read(Sample, c.offset, c.width), c.expected) << c.what;

    // Offsets near the top of their type cannot wrap the bounds test.
    EXPECT_EQ(LittleEndian::UInt32(Sample, std::numeric_limits<std::size_t>::max() - 1), 0u);
    EXPECT_EQ(LittleEndian::UInt16(Sample, std::numeric_limits<std::int64_t>::min()), 0u);
}

TEST(LittleEndian, TypedReadsKeepTheSignOfTheirWidth) {
    EXPECT_EQ(LittleEndian::UInt16(Sample, 4), 0xF6F5);
    // 0xF6F5 is 63221, and as a signed 16-bit number 63221 - 65536 = -2315.
    EXPECT_EQ(LittleEndian::Int16(Sample, 4), -2315);
    EXPECT_EQ(LittleEndian::UInt32(Sample, 2), 0xF6F50403u);
    EXPECT_EQ(LittleEndian::Int32(Sample, 2), -151714813);
    EXPECT_EQ(LittleEndian::Int32(Sample, 3), 0) << "too short";
}

} // namespace
