/*
 * Checks the conversion between map positions and sextant text in both directions. The tests go
 * from the choice of frame and centre, through formatting, parsing and reverse lookup, to a round
 * trip over sampled positions of the frames. They share a fixture that holds the map size table,
 * and its Text and Parse helpers also check that the returned flag agrees with the output.
 */
#include "game/Sextant.h"

#include "core/Utf.h"
#include "base/data/EOFileManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using Point = Sextant::Point;

// The map loader's own default sizes: 0 and 1 are the large facets, 2 is 2304 x 1600.
class SextantTest : public testing::Test {
protected:
    // The folder does not exist, so no map file can change the sizes. The cast to a reference
    // throws if the slot holds another kind of loader, which fails the test at once.
    SextantTest()
        : manager_(0x07000032, "/nonexistent-game-folder", EOFilesOverrideMap("")),
          sizes_(dynamic_cast<MapLoader&>(*manager_.GetLoader(EOFileManager::Slot::Maps))
                     .get_MapsDefaultSize()) {}

    std::u16string Text(Point p, int map = 0) {
        // Starts non-empty, so a refused position passes the check below only if the call has
        // cleared the text.
        std::u16string text = u"unchanged";
        const bool ok = Sextant::FormatString(p, map, sizes_, text);
        EXPECT_EQ(ok, !text.empty());
        return text;
    }

    std::optional<Point> Parse(std::u16string_view text, int map = 0) {
        // Starts at a point that is not the invalid one, so a failed parse has to write
        // InvalidPoint itself.
        Point p{7, 7};
        if (!Sextant::Parse(map, sizes_, text, p)) {
            EXPECT_EQ(p, Sextant::InvalidPoint);
            return std::nullopt;
        }
        return p;
    }

    // Must stay declared before sizes_: members are initialised in this order, and sizes_ refers
    // to a table inside one of the manager's loaders.
    EOFileManager manager_;
    const std::vector<MapLoader::Size>& sizes_;
};

TEST_F(SextantTest, FramesOfTheLargeAndTheSmallFacets) {
    struct Case {
        int map;
        std::int32_t x, y;
        bool ok;
        std::int32_t centreX, centreY;
    };
    // The large facets have two frames, x 0 to 5119 with y 0 to 4095, and x 5120 to 6143 with y
    // 2304 to 4095, each with its own centre. The rows test the corners and the positions just
    // outside. Smaller facets have one frame as large as the map, around the main centre.
    const Case cases[] = {
        {0, 0, 0, true, 1323, 1624},       {0, 5119, 4095, true, 1323, 1624},
        {0, -1, 0, false, 0, 0},           {0, 0, -1, false, 0, 0},
        {0, 0, 4096, false, 0, 0},         {0, 5120, 2303, false, 0, 0},
        {0, 5120, 2304, true, 5936, 3112}, {0, 6143, 4095, true, 5936, 3112},
        {0, 6144, 3000, false, 0, 0},      {0, 7000, 100, false, 0, 0},
        {1, 5500, 3000, true, 5936, 3112}, {1, 1000, 1000, true, 1323, 1624},
        {2, 0, 0, true, 1323, 1624},       {2, 2303, 1599, true, 1323, 1624},
        {2, 2304, 0, false, 0, 0},         {2, 0, 1600, false, 0, 0},
        {5, 1279, 4095, true, 1323, 1624}, {5, 1280, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.map << ": " << c.x << "," << c.y);
        // The centres start at 9 to show that a refused position sets them to 0. Width and height
        // come out as 5120 and 4096 in both cases, and on the small facets too, because they give
        // the scale of the degrees and not the size of the map.
        std::int32_t cx = 9, cy = 9, width = 0, height = 0;
        EXPECT_EQ(Sextant::ComputeMapDetails(c.map, sizes_, c.x, c.y, cx, cy, width, height), c.ok);
        EXPECT_EQ(cx, c.centreX);
        EXPECT_EQ(cy, c.centreY);
        EXPECT_EQ(width, 5120);
        EXPECT_EQ(height, 4096);
    }
}

TEST_F(SextantTest, FacetsZeroAndOneOfAnotherSizeHaveOneFrame) {
    // One facet differs in width and the other in height; either is enough to lose the second
    // frame. Then the whole map counts from the main centre: 5500,1000 is accepted here, though it
    // lies above the eastern frame of the default size, and 5936,3112 is refused for lying below
    // the height of 2048.
    const std::vector<MapLoader::Size> narrow = {{6144, 4096}, {7168, 2048}};
    std::int32_t cx = 0, cy = 0, width = 0, height = 0;
    EXPECT_TRUE(Sextant::ComputeMapDetails(0, narrow, 5500, 1000, cx, cy, width, height));
    EXPECT_EQ(cx, 1323);
    EXPECT_FALSE(Sextant::ComputeMapDetails(0, narrow, 6144, 3000, cx, cy, width, height));
    EXPECT_TRUE(Sextant::ComputeMapDetails(1, narrow, 7000, 2047, cx, cy, width, height));
    EXPECT_EQ(cy, 1624);
    EXPECT_FALSE(Sextant::ComputeMapDetails(1, narrow, 5936, 3112, cx, cy, width, height));
}

// The default table ends at index 5. The exception passes through FormatString as well, unlike
// Parse, which turns it into a failed result.
TEST_F(SextantTest, AMapIndexOutsideTheSizeTableIsAnError) {
    std::int32_t cx = 0, cy = 0, width = 0, height = 0;
    EXPECT_THROW(Sextant::ComputeMapDetails(6, sizes_, 0, 0, cx, cy, width, height),
                 Sextant::InvalidMapIndex);
    EXPECT_THROW(Sextant::ComputeMapDetails(-1, sizes_, 0, 0, cx, cy, width, height),
                 Sextant::InvalidMapIndex);
    std::u16string text;
    EXPECT_THROW(Sextant::FormatString({0, 0}, 6, sizes_, text), Sextant::InvalidMapIndex);
}

TEST_F(SextantTest, PositionsToText) {
    struct Case {
        int map;
        Point position;
        std::u16string text;
    };
    // Latitude comes first, and minutes are cut, not rounded. For 1500,1700 the position is 177
    // tiles east and 76 south of the centre: 177 * 360 / 5120 is 12.445 degrees, so 12o 26', and
    // 76 * 360 / 4096 is 6.68 degrees, so 6o 40'. Beyond half a turn the direction flips: 5119 is
    // 266.9 degrees east, written as 93o 5'W.
    const Case cases[] = {
        {0, {1323, 1624}, u"0o 0'S, 0o 0'E"},
        {0, {1500, 1700}, u"6o 40'S, 12o 26'E"},
        {0, {0, 0}, u"142o 44'N, 93o 1'W"},
        {0, {5119, 4095}, u"142o 49'N, 93o 5'W"},
        {0, {5936, 3112}, u"0o 0'S, 0o 0'E"},
        {0, {5500, 2000}, u""},
        {1, {1500, 1700}, u"6o 40'S, 12o 26'E"},
        {2, {100, 100}, u"133o 56'N, 85o 59'W"},
        {2, {2304, 0}, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.position, c.map), c.text) << c.map << ": " << c.position.X << "," << c.position.Y;
}

TEST_F(SextantTest, FormatGivesTheNumbers) {
    std::int32_t longDegrees = 0, latDegrees = 0, longMinutes = 0, latMinutes = 0;
    // South starts true, so the false expected below has to come from the call.
    bool east = false, south = true;
    ASSERT_TRUE(
        Sextant::Format({0, 0}, 0, sizes_, longDegrees, latDegrees, longMinutes, latMinutes, east, south));
    EXPECT_EQ(longDegrees, 93);
    EXPECT_EQ(longMinutes, 1);
    EXPECT_EQ(latDegrees, 142);
    EXPECT_EQ(latMinutes, 44);
    EXPECT_FALSE(east);
    EXPECT_FALSE(south);
    EXPECT_FALSE(Sextant::Format({0, 0}, std::nullopt, sizes_, longDegrees, latDegrees, longMinutes,
                                 latMinutes, east, south));
}

TEST_F(SextantTest, TextToPositions) {
    struct Case {
        std::u16string text;
        std::optional<Point> position;
    };
    // Reading 6o 40'S, 12o 26'E back gives 1499,1699 and not 1500,1700, because the cut minutes
    // are lost: 12 degrees 26 minutes is 176.8 tiles, which ends one tile short. The refused rows
    // show what the pattern insists on: two minute digits, capital direction letters, the
    // apostrophe, and blanks or commas between the halves. The row with 999 degrees comes to x
    // 15554, and taking off 5120 once leaves 10434.
    const Case cases[] = {
        {u"6o 40'S, 12o 26'E", Point{1499, 1699}},
        {u"10o 00'N, 20o 00'W", Point{1038, 1510}},
        {u"6\u00B040'S 12\u00B026'E", Point{1499, 1699}},
        {u"6 o 40'S,,12o26'E", Point{1499, 1699}},
        {u"6o40'S12o26'E", Point{1499, 1699}},
        {u"  \t6o 40'S, 12o 26'E\u3000 ", Point{1499, 1699}},
        {u"6\u00A0o\u2003 40'S,\u00A012o\u2009\u00B0o26'E", Point{1499, 1699}}, // Unicode blanks
        {u"go to 6o 40'S, 12o 26'E now", Point{1499, 1699}},
        {u"abc6o 40'S, 12o 26'Exyz", Point{1499, 1699}},
        {u"0o 00'S, 0o 00'E", Point{1323, 1624}},
        {u"999o 99'S, 999o 99'E", Point{10434, 8913}}, // one wrap only
        {u"6o 4'S, 12o 26'E", std::nullopt},
        {u"6o 40's, 12o 26'e", std::nullopt},
        {u"6o 40'S, 12o 26'", std::nullopt},
        {u"6o 40'S; 12o 26'E", std::nullopt},
        {u"6o 40S, 12o 26'E", std::nullopt},
        {u"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf::ToUtf8(c.text));
        EXPECT_EQ(Parse(c.text), c.position);
    }
}

TEST_F(SextantTest, OtherDecimalDigitsMatchButDoNotReadAsNumbers) {
    // Arabic-Indic and full-width digits are decimal digits to the pattern.
    for (const std::u16string text : {u"\u0666o 40'S, 12o 26'E", u"6o 40'S, 12o \uFF12\uFF16'E"}) {
        TestSupport::LogCapture log;
        // The blank put in front must show up in the trace, which quotes the text as it was given
        // and not trimmed.
        EXPECT_EQ(Parse(u" " + text), std::nullopt);
        const auto traces = log.Texts("Trace");
        ASSERT_EQ(traces.size(), 1u);
        const std::string start = "Failed to parse sextant coords \" " + Utf::ToUtf8(text) + "\": ";
        EXPECT_EQ(traces[0].substr(0, start.size()), start);
        // The reason for the failure follows the colon; its wording is left open.
        EXPECT_GT(traces[0].size(), start.size());
    }
}

TEST_F(SextantTest, NoMatchLogsNothingAndNoMapReadsAsTheInvalidPoint) {
    TestSupport::LogCapture log;
    EXPECT_EQ(Parse(u"nowhere"), std::nullopt);
    Point p{7, 7};
    // Without a map the matching text still counts as parsed, so a caller must look at the point
    // as well as at the result.
    EXPECT_TRUE(Sextant::Parse(std::nullopt, sizes_, u"6o 40'S, 12o 26'E", p));
    EXPECT_EQ(p, Sextant::InvalidPoint);
    EXPECT_EQ(Sextant::ReverseLookup(std::nullopt, sizes_, 1, 1, 1, 1, true, true), Sextant::InvalidPoint);
    EXPECT_TRUE(log.Lines().empty());

    // A map index the table lacks fails the parse with one trace line.
    EXPECT_EQ(Parse(u"6o 40'S, 12o 26'E", 6), std::nullopt);
    EXPECT_EQ(log.Texts("Trace").size(), 1u);
}

TEST_F(SextantTest, ReverseLookupWrapsOnceAndAlwaysUsesTheMainCentre) {
    EXPECT_EQ(Sextant::ReverseLookup(0, sizes_, 0, 0, 0, 0, true, true), (Point{1323, 1624}));
    // West and north count from 360: 360 degrees west is the centre again.
    EXPECT_EQ(Sextant::ReverseLookup(0, sizes_, 360, 360, 0, 0, false, false), (Point{1323, 1624}));
    // Counts as 340 degrees east and 350 south: 340 * 5120 / 360 + 1323 is 6158.6, less 5120 gives
    // 1038. The scale stays 5120 by 4096 although facet 2 is smaller.
    EXPECT_EQ(Sextant::ReverseLookup(2, sizes_, 20, 10, 0, 0, false, false), (Point{1038, 1510}));
    // Far past a whole turn, one wrap is all there is.
    EXPECT_EQ(Sextant::ReverseLookup(0, sizes_, 720, 0, 0, 0, true, true), (Point{1323 + 5120, 1624}));
}

// The distance from `expected` back to `actual`, in [0, size).
std::int32_t Behind(std::int32_t expected, std::int32_t actual, std::int32_t size) {
    // The remainder keeps the sign of the dividend in C++, so size is added before the second one.
    // With 0 expected and 5119 read in a size of 5120, -5119 becomes 1, one tile behind across the
    // edge.
    return ((expected - actual) % size + size) % size;
}

// Every step-th value of [from, to), and the last one.
std::vector<std::int32_t> Samples(std::int32_t from, std::int32_t to, std::int32_t step) {
    std::vector<std::int32_t> values;
    for (std::int32_t v = from; v < to; v += step)
        values.push_back(v);
    // Adds the far edge, which the step may miss; if the step lands on it, it is listed twice. The
    // range must not be empty.
    values.push_back(to - 1);
    return values;
}

std::u16string Numbers(const char* format, std::int32_t latDegrees, std::int32_t latMinutes, bool south,
                       std::int32_t longDegrees, std::int32_t longMinutes, bool east) {
    // The format has to take number, number, letter twice over, latitude first, since snprintf
    // cannot check a format passed at run time. The size counts UTF-8 bytes.
    char text[64];
    std::snprintf(text, sizeof text, format, latDegrees, latMinutes, south ? 'S' : 'N', longDegrees,
                  longMinutes, east ? 'E' : 'W');
    return Utf::ToUtf16(text);
}

TEST_F(SextantTest, PositionsRoundTripWithinOneTileOverEveryFrameAndWriting) {
    struct Frame {
        int map;
        std::int32_t minX, minY, maxX, maxY;
        // Text is read against the main centre, so the eastern area lands this far west and north.
        std::int32_t shiftX, shiftY;
    };
    const Frame frames[] = {
        {0, 0, 0, 5120, 4096, 0, 0},
        {0, 5120, 2304, 6144, 4096, 5936 - 1323, 3112 - 1624},
        {1, 0, 0, 5120, 4096, 0, 0},
        {2, 0, 0, 2304, 1600, 0, 0},
    };
    // Two minute digits, as the pattern needs.
    const char* writings[] = {"%do %02d'%c, %do %02d'%c", "%d\u00B0%02d'%c %d\u00B0%02d'%c",
                              "%d o %02d'%c,,%do%02d'%c", "%d%02d'%c%d%02d'%c"};
    int checked = 0;
    for (const Frame& f : frames) {
        for (std::int32_t x : Samples(f.minX, f.maxX, 97)) {
            for (std::int32_t y : Samples(f.minY, f.maxY, 89)) {
                SCOPED_TRACE(testing::Message() << f.map << ": " << x << "," << y);
                std::int32_t longDegrees = 0, latDegrees = 0, longMinutes = 0, latMinutes = 0;
                bool east = false, south = false;
                ASSERT_TRUE(Sextant::Format({x, y}, f.map, sizes_, longDegrees, latDegrees, longMinutes,
                                            latMinutes, east, south));
                // The last writing has no degree mark at all, so 6 degrees 40 reads "640'S" and
                // the pattern must take the last two digits as the minutes.
                for (const char* writing : writings) {
                    const auto text =
                        Numbers(writing, latDegrees, latMinutes, south, longDegrees, longMinutes, east);
                    const auto back = Parse(text, f.map);
                    ASSERT_TRUE(back.has_value()) << Utf::ToUtf8(text);
                    // A cut minute loses less than a quarter of a tile, as 5120 / 21600 is about
                    // 0.24, so dropping the fraction afterwards can cost one tile at most. The
                    // comparison wraps, since a position at the edge may come back on the other
                    // side.
                    EXPECT_LE(Behind(x - f.shiftX, back->X, 5120), 1) << Utf::ToUtf8(text);
                    EXPECT_LE(Behind(y - f.shiftY, back->Y, 4096), 1) << Utf::ToUtf8(text);
                }
                // The client's own text reads back alike when both minutes have two digits.
                const std::u16string own = Text({x, y}, f.map);
                const auto back = Parse(own, f.map);
                // The client's text does not pad its minutes, so 6o 4'S is written but not
                // matched.
                EXPECT_EQ(back.has_value(), latMinutes >= 10 && longMinutes >= 10) << Utf::ToUtf8(own);
                if (back) {
                    EXPECT_EQ(*back, *Parse(Numbers(writings[0], latDegrees, latMinutes, south, longDegrees,
                                                    longMinutes, east),
                                            f.map));
                }
                ++checked;
            }
        }
    }
    // Guards against loops that run over too little: the frames give 2592, 264, 2592 and 475
    // positions, 5923 in all.
    EXPECT_GT(checked, 5000);
}

} // namespace
