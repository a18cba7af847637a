// Serial ranges and the parsing of serials written as text.
#include <gtest/gtest.h>

#include "game/SerialHelper.h"

// The rows sit on both sides of each border: mobiles run from 1 to 0x3FFFFFFF, items from
// 0x40000000 to 0x7FFFFFFF, and 0 and the values from 0x80000000 up are neither.
TEST(SerialHelper, RangesNameMobilesItemsAndNothing) {
    struct Case {
        std::uint32_t serial;
        bool valid, mobile, item;
    };
    for (const Case c :
         {Case{0, false, false, false}, Case{1, true, true, false}, Case{0x3FFFFFFF, true, true, false},
          Case{0x40000000, true, false, true}, Case{0x7FFFFFFF, true, false, true},
          Case{0x80000000, false, false, false}, Case{0xFFFFFFFF, false, false, false}}) {
        EXPECT_EQ(SerialHelper::IsValid(c.serial), c.valid) << std::hex << c.serial;
        EXPECT_EQ(SerialHelper::IsMobile(c.serial), c.mobile) << std::hex << c.serial;
        EXPECT_EQ(SerialHelper::IsItem(c.serial), c.item) << std::hex << c.serial;
    }
}

// Text after a lower-case 0x is read as hexadecimal, with blanks allowed behind the prefix.
// Negative decimals keep their 32-bit pattern, so -1 gives 0xFFFFFFFF and -2147483648 gives
// 0x80000000.
TEST(SerialHelper, ParsesHexadecimalSignedAndUnsignedText) {
    struct Case {
        const char16_t* text;
        std::uint32_t serial;
    };
    for (const Case c : {Case{u"0x4000000A", 0x4000000A}, Case{u"0xff", 0xFF}, Case{u"0x  1F\t", 0x1F},
                         Case{u"0xFFFFFFFF", 0xFFFFFFFF}, Case{u"-1", 0xFFFFFFFF},
                         Case{u"-2147483648", 0x80000000}, Case{u"123", 123}, Case{u"  42 ", 42},
                         Case{u"+7", 7}, Case{u"4294967295", 0xFFFFFFFF}, Case{u"0", 0}, Case{u"-0", 0}}) {
        EXPECT_EQ(SerialHelper::Parse(c.text), c.serial);
    }
}

TEST(SerialHelper, RefusesWhatIsNoNumberAndWhatDoesNotFit) {
    for (const char16_t* text : {u"0X10", u"", u"-", u"0x", u"0x-1", u"12a", u"abc", u"1 2", u"--1"})
        EXPECT_THROW(SerialHelper::Parse(text), SerialHelper::FormatError);
    // Well-formed numbers outside the range raise the other error type. The sign counts as
    // negative only as the first character: "-1" parses, while " -5" with its leading blank
    // overflows.
    for (const char16_t* text :
         {u"4294967296", u"0x100000000", u"-2147483649", u" -5", u"99999999999999999999"})
        EXPECT_THROW(SerialHelper::Parse(text), SerialHelper::OverflowError);
}
