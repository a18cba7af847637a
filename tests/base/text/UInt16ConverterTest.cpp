/*
 * Checks how UInt16Converter turns text into a 16-bit value, with 0 as the result for text it
 * rejects.
 */
#include "base/text/UInt16Converter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UInt16ConverterTest, ParsesDecimalHexAndNegativePatterns) {
    // Negative decimals wrap to their bit pattern, so -1 gives 65535 and -32768 gives 32768. The
    // hex form needs a lower-case x and takes no sign.
    const std::pair<std::u16string, std::uint16_t> cases[] = {
        {u"0x10", 16},
        {u"0X10", 0},
        {u"0xffFF", 65535},
        {u"0x10000", 0},
        {u"0x", 0},
        {u"0x 1f ", 31},
        {u"0x-1", 0},
        {u"-1", 65535},
        {u"-32768", 32768},
        {u"-32769", 0},
        {u"-0", 0},
        {u"70000", 0},
        {u"65535", 65535},
        {u"65536", 0},
        {u"-", 0},
        {u" 12 ", 12},
        {u"\t+12\n", 12},
        {u"", 0},
        {u"12a", 0},
        {u"1 2", 0},
        {u"000000000000042", 42},
        {u"99999999999999999999", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(UInt16Converter::Parse(text), value) << std::string(text.begin(), text.end());
}

} // namespace
