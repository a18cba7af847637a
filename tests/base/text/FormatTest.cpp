/*
 * Fixes the exact text that numbers and composite templates produce, and which inputs parse, fail
 * or throw. Most number tests walk a table of value, format and expected text, with results turned
 * into UTF-8 so that a failure can be read. The invariant culture is the default, and Brazilian
 * Portuguese swaps point and comma. Composite items carry an index, an optional width and an
 * optional number format, and their results follow the same number rules as the tables.
 */
#include "base/text/Format.h"
#include "Utf8Text.h"
#include "base/text/InvariantNumber.h"
#include "core/Utf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct DoubleCase {
    double value;
    const char16_t* format;
    const char* expected;
};

TEST(InvariantNumber, FormatsDoublesAsTheTextsExpect) {
    // Standard and custom formats round differently on purpose. 0.125 is an exact tie, so F2 goes
    // to the even 0.12 while 0.## goes up to 0.13. The double nearest to 1.005 lies just below it,
    // so F2 gives 1.00, but cut to 15 digits it reads 1.005 again and 0.## gives 1.01. The sign of
    // a value rounded to zero stays with F1 and is lost with a custom format.
    const DoubleCase cases[] = {
        // Shortest round trip, point as separator, scientific far from 1.
        {0.1, u"", "0.1"},
        {75.3, u"", "75.3"},
        {-60, u"", "-60"},
        {1e17, u"", "1E+17"},
        {1e16, u"", "10000000000000000"},
        {123456789012345.0, u"", "123456789012345"},
        {0.0001, u"", "0.0001"},
        {0.00001, u"", "1E-05"},
        {-0.0, u"", "-0"},
        // Fixed point: correctly rounded from the exact value, ties to even.
        {75.3, u"F1", "75.3"},
        {0.1, u"F1", "0.1"},
        {2.5, u"F0", "2"},
        {3.5, u"F0", "4"},
        {0.125, u"F2", "0.12"},
        {1.005, u"F2", "1.00"},
        {-0.04, u"F1", "-0.0"},
        {1234.5, u"F", "1234.50"},
        {1234567.891, u"N2", "1,234,567.89"},
        {-1234.5, u"N0", "-1,234"},
        {999.5, u"N0", "1,000"},
        {0.5, u"P0", "50 %"},
        {1234.5678, u"E2", "1.23E+003"},
        {1234.5678, u"e", "1.234568e+003"},
        {1234.5678, u"G3", "1.23E+03"},
        // Custom: 15 digits first, then halves up at the format's place.
        {1.5, u"0.##", "1.5"},
        {2.0, u"0.##", "2"},
        {0.125, u"0.##", "0.13"},
        {1.005, u"0.##", "1.01"},
        {0.0001, u"0.###", "0"},
        {-0.001, u"0.##", "0"},
        {-1.25, u"0.0", "-1.3"},
        {3.0, u"0.0", "3.0"},
        {5, u"00", "05"},
        {123, u"00", "123"},
        {1234567, u"#,0", "1,234,567"},
        {1234567, u"#,##0.00", "1,234,567.00"},
        {1234567, u"0,,", "1"},
        {0.256, u"0%", "26%"},
        {-5, u"0;(0)", "(5)"},
        {0, u"0;(0);'zero'", "zero"},
        {7, u"'#'0", "#7"},
        {7, u"\\#0", "#7"},
        {0.5, u"#.##", ".5"},
        {0, u"#", ""},
        // Non-finite values.
        {std::numeric_limits<double>::quiet_NaN(), u"F2", "NaN"},
        {std::numeric_limits<double>::infinity(), u"", "Infinity"},
        {-std::numeric_limits<double>::infinity(), u"0.##", "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U8(InvariantNumber::FormatDouble(c.value, c.format)), c.expected)
            << c.value << " with " << U8(c.format);
}

TEST(InvariantNumber, FloatsUseTheirOwnPrecision) {
    // Widened to double, 0.1f is 0.10000000149011612, and those extra digits must not show. The
    // same goes for 1.1f below, although its format has room for nine places.
    EXPECT_EQ(U8(InvariantNumber::FormatFloat(0.1f)), "0.1");
    EXPECT_EQ(U8(InvariantNumber::FormatFloat(1.1f, u"0.#########")), "1.1");
    EXPECT_EQ(U8(InvariantNumber::FormatFloat(16777216.0f)), "16777216");
}

struct IntCase {
    std::int64_t value;
    // Width of the integer type the value stands for. It decides how many digits a negative number
    // has in hexadecimal.
    int bits;
    const char16_t* format;
    const char* expected;
};

TEST(InvariantNumber, FormatsIntegersAsTheTextsExpect) {
    // -1 gives FFFF at 16 bits and FFFFFFFF at 32. The number after D or X is a minimum, so X2
    // still prints all of 12345. G1 leaves one digit for 15, which rounds up to 2E+01. The
    // smallest 64-bit value has no positive counterpart, so it cannot simply be negated before
    // printing.
    const IntCase cases[] = {
        {42, 32, u"", "42"},
        {-42, 32, u"D5", "-00042"},
        {12345, 32, u"D8", "00012345"},
        {255, 32, u"X4", "00FF"},
        {255, 32, u"x2", "ff"},
        {-1, 16, u"X", "FFFF"},
        {-1, 32, u"X8", "FFFFFFFF"},
        {0x12345, 32, u"X2", "12345"},
        {1234567, 32, u"N0", "1,234,567"},
        {-1234, 32, u"N", "-1,234.00"},
        {5, 32, u"F1", "5.0"},
        {1, 32, u"00", "01"},
        {9, 32, u"00", "09"},
        {0, 32, u"00", "00"},
        {-7, 32, u"00", "-07"},
        {1500, 32, u"0.##", "1500"},
        {15, 32, u"G1", "2E+01"},
        {std::numeric_limits<std::int64_t>::min(), 64, u"", "-9223372036854775808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U8(InvariantNumber::FormatSigned(c.value, c.bits, c.format)), c.expected)
            << c.value << " with " << U8(c.format);
    // The largest 64-bit value, which does not fit a signed type.
    EXPECT_EQ(U8(InvariantNumber::FormatUnsigned(18446744073709551615ull, u"N0")),
              "18,446,744,073,709,551,615");
}

TEST(InvariantNumber, PortugueseCultureSwapsTheSeparators) {
    // The format string keeps its invariant notation, with a point for decimals; only the output
    // changes.
    EXPECT_EQ(U8(InvariantNumber::FormatDouble(1.5, u"0.##", NumberCulture::PtBr)), "1,5");
    EXPECT_EQ(U8(InvariantNumber::FormatDouble(1234567.891, u"N2", NumberCulture::PtBr)), "1.234.567,89");
    EXPECT_EQ(U8(InvariantNumber::FormatDouble(3.0, u"0.##", NumberCulture::PtBr)), "3");
}

TEST(InvariantNumber, BadStandardFormatsThrow) {
    // D and X are for integers only and are refused for a double. Q is no format at all.
    EXPECT_THROW(InvariantNumber::FormatDouble(1.0, u"D2"), FormatError);
    EXPECT_THROW(InvariantNumber::FormatDouble(1.0, u"X"), FormatError);
    EXPECT_THROW(InvariantNumber::FormatSigned(1, 32, u"Q"), FormatError);
}

TEST(InvariantNumber, ParsesIntegersStrictly) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // Blanks around the number and one sign directly before it are accepted. Separators, a hex
    // prefix, a gap after the sign and trailing letters are not. 2147483648 is one past the 32-bit
    // maximum and fails instead of wrapping.
    const Case cases[] = {
        {"42", true, 42},         {"  -17 ", true, -17}, {"+5", true, 5},   {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"", false, 0},        {"-", false, 0},   {"1.5", false, 0},
        {"1,000", false, 0},      {"0x10", false, 0},    {"- 1", false, 0}, {"12a", false, 0},
    };
    for (const auto& c : cases) {
        // Starts at a value no case expects, because a failed parse must set the result to 0 and
        // not leave the old one.
        std::int32_t v = -99;
        EXPECT_EQ(InvariantNumber::TryParse(std::string_view(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        std::int32_t w = -99;
        EXPECT_EQ(InvariantNumber::TryParse(Utf::ToUtf16(c.text), w), c.ok) << c.text;
    }
    std::int64_t big = 0;
    EXPECT_TRUE(InvariantNumber::TryParse(std::string_view("-9223372036854775808"), big));
    EXPECT_EQ(big, std::numeric_limits<std::int64_t>::min());
}

TEST(InvariantNumber, ParsesDoublesTheInvariantWay) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // Commas are skipped wherever they stand, not only between groups of three, so 1,5 reads as
    // 15. A number too large for a double succeeds as infinity. The word Infinity is accepted in
    // any of the spellings here, but the short inf is not.
    const Case cases[] = {
        {"1.5", true, 1.5},
        {" -0.25 ", true, -0.25},
        {"1,234.5", true, 1234.5},
        {"1e3", true, 1000},
        {"2.5E-1", true, 0.25},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"1e999", true, INFINITY},
        {"1,5", true, 15},
        {"abc", false, 0},
        {"1e", false, 0},
        {"inf", false, 0},
        {"", false, 0},
        {"1.2.3", false, 0},
        {"Infinity", true, INFINITY},
        {"-infinity", true, -INFINITY},
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_EQ(InvariantNumber::TryParse(std::string_view(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    double nan = 0;
    EXPECT_TRUE(InvariantNumber::TryParse(std::string_view("NaN"), nan));
    // NaN is not equal to itself, so it cannot be a row in the table above.
    EXPECT_TRUE(std::isnan(nan));
    double pt = 0;
    EXPECT_TRUE(InvariantNumber::TryParse(std::string_view("1.234,5"), pt, NumberCulture::PtBr));
    EXPECT_EQ(pt, 1234.5);
}

TEST(Format, FillsItemsWithIndexFormatAndAlignment) {
    EXPECT_EQ(Format::Composite(u"{0} at {1}gp", u"Sword", 25), u"Sword at 25gp");
    EXPECT_EQ(Format::Composite(u"{1}{0}{1}", 1, 2), u"212");
    // 75.25 is exact in binary and therefore a true tie, which F1 rounds to the even digit: 75.2.
    EXPECT_EQ(Format::Composite(u"Name: {0} - {1:F1}", std::u16string(u"Magery"), 75.25),
              u"Name: Magery - 75.2");
    EXPECT_EQ(Format::Composite(u"{0}\nTime left: {1:00}:{2:00}:{3:00}", u"x", 1, 5, 9),
              u"x\nTime left: 01:05:09");
    EXPECT_EQ(Format::Composite(u"{0:D8}|{1:X4}|{2:x2}", 12345, 255, 10), u"00012345|00FF|0a");
    // A positive width aligns to the right and a negative one to the left. A text as wide as the
    // field, or wider, is never cut.
    EXPECT_EQ(Format::Composite(u"[{0,5}][{0,-5}][{0, 2}]", 42), u"[   42][42   ][42]");
    // Doubled braces stand for single ones, so three in a row are a literal brace followed by an
    // item.
    EXPECT_EQ(Format::Composite(u"{{{0}}} }}{{", 7), u"{7} }{");
    // Narrow strings are read as UTF-8, so the two bytes at the end become one character.
    EXPECT_EQ(Format::Composite(u"{0} {1} {2}", true, u'x', "caf\xC3\xA9"), u"True x caf\u00E9");
    EXPECT_EQ(Format::Composite(u"{0:0.##} {1:0.##}", 1.5f, 2.0), u"1.5 2");
    EXPECT_EQ(Format::Composite(u"no items"), u"no items");
    EXPECT_EQ(Format::Composite(NumberCulture::PtBr, u"{0:0.##} s", 1.5), u"1,5 s");
}

TEST(Format, Utf8FormatsGiveUtf8) {
    // The type of the format string decides the type of the result: a narrow one gives UTF-8, and
    // UTF-16 arguments are converted to fit.
    EXPECT_EQ(Format::Composite("Ol\xC3\xA1 {0}: {1:F1}", std::string("Jo\xC3\xA3o"), 0.1),
              "Ol\xC3\xA1 Jo\xC3\xA3o: 0.1");
    EXPECT_EQ(Format::Composite("{0}", std::u16string(u"\u00E9")), "\xC3\xA9");
}

TEST(Format, MalformedFormatsThrow) {
    // {1} is well formed, but only argument 0 is passed. The others are broken in themselves:
    // unclosed or stray braces, an index that is no number or is negative, and a comma without a
    // width.
    const char16_t* bad[] = {u"{",     u"}",    u"{0",   u"{a}",   u"{1}",
                             u"{0:F1", u"{0,}", u"{-1}", u"x } y", u"{0:{}"};
    for (const char16_t* f : bad)
        EXPECT_THROW(Format::Composite(f, 1), FormatError) << U8(f);
}

} // namespace
