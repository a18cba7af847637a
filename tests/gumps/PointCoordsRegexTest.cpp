/*
 * Runs a table of coordinate texts through PointCoordsRegex::Match and through an oracle from the
 * test support, and holds both to the same expected success, x and y. A row therefore fails when
 * either of them departs from the table. A rejected text must leave x and y empty.
 */
#include <gtest/gtest.h>

#include "core/Utf.h"
#include "gumps/PointCoordsRegex.h"
#include "support/PointPatternOracle.h"

namespace {

TEST(PointCoordsRegex, MatchesTheTableOfPointsAsPcre2Does) {
    struct Case {
        std::u16string text;
        bool success;
        const char* x;
        const char* y;
    };
    // The whole text has to match: a blank in front or behind rejects it, and so does a third
    // number. One final line feed is let through, but two, or a carriage return before it, are
    // not. The superscript two is refused because it is not a decimal digit.
    const Case cases[] = {
        {u"1523, 1640", true, "1523", "1640"},
        {u"1523,1640", true, "1523", "1640"},
        {u"1523:1640", true, "1523", "1640"},
        {u"1523 1640", true, "1523", "1640"},
        {u"1523 , 1640", true, "1523", "1640"},
        {u"1523\t1640", true, "1523", "1640"},
        {u"1523, 1640\n", true, "1523", "1640"},
        // The first blank is given back to serve as the separator.
        {u"1523  1640", true, "1523", "1640"},
        {u"1,2", true, "1", "2"},
        {u"1523\u00A01640", true, "1523", "1640"},
        {u"1523\u30001640", true, "1523", "1640"},
        {u"1523\u20281640", true, "1523", "1640"},
        // Digits of other scripts count; only "0"-"9" below 256.
        {u"\u0661\u0662,\u0663", true, "\u0661\u0662", "\u0663"},
        {u"\uFF11\uFF12 34", true, "\uFF11\uFF12", "34"},
        {u"12", false, "", ""},
        {u"1523", false, "", ""},
        {u"15 23 40", false, "", ""},
        {u"1523,,1640", false, "", ""},
        {u"1523::1640", false, "", ""},
        {u",1523,1640", false, "", ""},
        {u" 1523,1640", false, "", ""},
        {u"1523,1640 ", false, "", ""},
        {u"x1523,1640", false, "", ""},
        {u"1523,1640\n\n", false, "", ""},
        {u"1523,1640\r\n", false, "", ""},
        {u"1523,-1640", false, "", ""},
        {u"\u00B2,3", false, "", ""},
        {u"", false, "", ""},
        {u"1,", false, "", ""},
    };
    for (const Case& c : cases) {
        // Names the text in a failure, as the loop would otherwise not tell which row broke.
        SCOPED_TRACE(Utf::ToUtf8(c.text));
        const PointCoordsRegex::Result result = PointCoordsRegex::Match(c.text);
        EXPECT_EQ(result.Success, c.success);
        EXPECT_EQ(Utf::ToUtf8(result.X), c.x);
        EXPECT_EQ(Utf::ToUtf8(result.Y), c.y);
        const TestSupport::PointOracleResult oracle = TestSupport::PointOracle(c.text);
        EXPECT_EQ(oracle.success, c.success);
        EXPECT_EQ(oracle.x, c.x);
        EXPECT_EQ(oracle.y, c.y);
    }
}

} // namespace
