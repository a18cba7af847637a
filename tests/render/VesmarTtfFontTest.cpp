// TrueType fonts on DejaVu: metrics, the atlas and its shelves, kerning, measuring, wrapping and drawing.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "BatcherFixture.h"
#include "render/SpriteBatch.h"
#include "render/VesmarTtfFont.h"
#include "support/FontDataWriter.h"

using namespace Platform;

namespace {

// The empty braces are the end-of-stream iterator, so the whole file is copied. A file that cannot
// be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// DejaVu Sans: ascent 1901, descent -483, no line gap; 'A' and 'V' advance 1401, kerned -131.
constexpr float Span = 1901 + 483;
constexpr float Scale = 17 / Span;

// The font with its kerning tables renamed away.
std::vector<std::uint8_t> WithoutKerning(std::vector<std::uint8_t> bytes) {
    // A TrueType file keeps its table count big-endian in bytes 4 and 5, followed from byte 12 by
    // 16-byte records that begin with a four-letter tag. Changing one letter of the tag hides a
    // table from lookup without moving any data. The bytes are taken by value, so the suite's
    // shared copy keeps its kerning.
    const std::size_t tables = std::size_t(bytes[4]) << 8 | bytes[5];
    for (std::size_t t = 0; t < tables; ++t) {
        std::uint8_t* tag = bytes.data() + 12 + t * 16;
        if (std::memcmp(tag, "GPOS", 4) == 0 || std::memcmp(tag, "kern", 4) == 0)
            tag[0] = 'x';
    }
    return bytes;
}

} // namespace

class VesmarTtfFontTest : public BatcherFixture {
protected:
    static void SetUpTestSuite() {
        // The static function here hides the base one, and the test framework calls only this one,
        // so the base setup has to be called by hand.
        BatcherFixture::SetUpTestSuite();
        sans_ = ReadFile(TestSupport::FontDataWriter::DejaVuSans());
    }
    std::unique_ptr<VesmarTtfFont> Sans(float height = 17) {
        return VesmarTtfFont::Create(Device(), sans_, height);
    }

    // The rows and columns of the target that hold any ink: (left, top, right, bottom), inclusive.
    std::array<int, 4> InkBounds() const {
        // The bounds start inverted so that the first inked pixel replaces all four. A blank
        // target returns them unchanged, with right and bottom at -1.
        std::array<int, 4> b{1000, 1000, -1, -1};
        const std::vector<uint32_t> pixels = Pixels();
        const int w = target_->Width();
        for (int i = 0; i < int(pixels.size()); ++i) {
            if (pixels[std::size_t(i)] == 0)
                continue;
            b = {std::min(b[0], i % w), std::min(b[1], i / w), std::max(b[2], i % w), std::max(b[3], i / w)};
        }
        return b;
    }
    // The drawing stays on the target after the call, so a test can drop the returned pixels and
    // use InkBounds or Pixels instead.
    std::vector<uint32_t> DrawAt(const VesmarTtfFont& font, std::u16string_view text, Vector2 position,
                                 uint32_t color = 0xFFFFFFFFu) {
        Target(64, 48);
        SpriteBatch batch(Device());
        batch.Begin();
        font.Draw(batch, text, color, position);
        batch.End();
        return Pixels();
    }

    static inline std::vector<std::uint8_t> sans_;
};

TEST_F(VesmarTtfFontTest, MetricsAndGlyphsAreScaledToThePixelHeight) {
    auto font = Sans();
    EXPECT_FLOAT_EQ(font->LineHeight, 17);
    EXPECT_FLOAT_EQ(font->Ascent, 1901 * Scale);
    const VesmarTtfFont::Glyph& a = font->Glyphs.at(u'A');
    EXPECT_EQ(a.Source.width, 10);
    EXPECT_EQ(a.Source.height, 11);
    EXPECT_FLOAT_EQ(a.OffsetX, 0);
    // The offset runs from the top of the line to the top of the glyph: the ascent of 13.556 less
    // the 11 rows above the baseline gives 2.556.
    EXPECT_FLOAT_EQ(a.OffsetY, 1901 * Scale - 11);
    EXPECT_FLOAT_EQ(a.Advance, 1401 * Scale);
    EXPECT_FLOAT_EQ(font->Glyphs.at(u'T').OffsetX, -1);
}

TEST_F(VesmarTtfFontTest, TheAtlasHoldsPrintableLatin1OnShelvesFromTheCornerWithOnePixelGaps) {
    auto font = Sans();
    EXPECT_EQ(font->get_Texture()->Width(), 256);
    EXPECT_EQ(font->get_Texture()->Height(), 256);
    // 95 characters from U+0020 to U+007E and 96 from U+00A0 to U+00FF; the control characters
    // between them are left out.
    EXPECT_EQ(font->Glyphs.size(), 95u + 96u);
    for (char16_t c : {u'\u007F', u'\u0080', u'\u009F', u'\u0100', u'\n'})
        EXPECT_FALSE(font->Glyphs.contains(c)) << int(c);
    EXPECT_TRUE(font->Glyphs.contains(u'\u00A0'));
    EXPECT_TRUE(font->Glyphs.contains(u'\u00FF'));
    // The space is first and empty; '!' follows one gap after it.
    EXPECT_EQ(font->Glyphs.at(u' ').Source, (Rectangle{1, 1, 0, 0}));
    EXPECT_EQ(font->Glyphs.at(u'!').Source.x, 2);
    EXPECT_EQ(font->Glyphs.at(u'!').Source.y, 1);
    // Coverage becomes premultiplied white; the gap round every glyph stays empty.
    const std::vector<uint32_t> atlas = Read(*font->get_Texture());
    const Rectangle a = font->Glyphs.at(u'A').Source;
    int ink = 0;
    // Right and Bottom are exclusive, so running up to and including them, from one before the
    // left and top, covers the box and the one-pixel ring round it.
    for (int y = a.y - 1; y <= a.Bottom(); ++y) {
        for (int x = a.x - 1; x <= a.Right(); ++x) {
            const Color c = Color::FromPacked(atlas[std::size_t(y * 256 + x)]);
            EXPECT_TRUE(c.r == c.a && c.g == c.a && c.b == c.a);
            if (!a.Contains(x, y)) {
                EXPECT_EQ(c.a, 0) << x << "," << y;
            }
            // Counts pixels at least half covered, so that an atlas left blank fails below.
            ink += c.a >= 128;
        }
    }
    EXPECT_GT(ink, 10);
}

TEST_F(VesmarTtfFontTest, TheAtlasDoublesUntilTheGlyphsFitAndFailsPastItsCap) {
    // The side starts at 256, as the 17-pixel font shows, and doubles once for 40 pixels and twice
    // for 90.
    EXPECT_EQ(Sans(40)->get_Texture()->Width(), 512);
    EXPECT_EQ(Sans(90)->get_Texture()->Width(), 1024);
    EXPECT_THROW(Sans(1500), VesmarTtfFont::InvalidOperationError);
}

TEST(VesmarTtfFontFitsTest, ShelvesStartAtTheGapAndBreakWhereTheNextBoxWouldTouchTheEdge) {
    // Two boxes 200 wide cannot share a row of 256, so each box takes a shelf of its own.
    const std::vector<Rectangle> two(2, Rectangle{0, 0, 200, 100});
    const std::vector<Rectangle> three(3, Rectangle{0, 0, 200, 100});
    EXPECT_TRUE(VesmarTtfFont::Fits(two, 256, 1));    // bottoms at 101, 202; 203 <= 256
    EXPECT_FALSE(VesmarTtfFont::Fits(three, 256, 1)); // the third shelf ends at 304
    // An exact fit: gap 1, box 254 and gap 1 make 256. One pixel more in either direction fails.
    EXPECT_TRUE(VesmarTtfFont::Fits(std::vector<Rectangle>{{0, 0, 254, 254}}, 256, 1));
    EXPECT_FALSE(VesmarTtfFont::Fits(std::vector<Rectangle>{{0, 0, 255, 10}}, 256, 1)) << "wider than a row";
    EXPECT_FALSE(VesmarTtfFont::Fits(std::vector<Rectangle>{{0, 0, 10, 255}}, 256, 1));
    EXPECT_TRUE(VesmarTtfFont::Fits({}, 256, 1));
}

TEST_F(VesmarTtfFontTest, KerningPairsAreStoredByNextAndPreviousAndMeasured) {
    auto font = Sans();
    // The key holds the next character in the high 16 bits and the previous one in the low 16: 'A'
    // then 'V' is 0x00560041. Swapping them would look up the pair "VA".
    const std::uint32_t av = std::uint32_t(u'V') << 16 | u'A';
    ASSERT_TRUE(font->Kerning.contains(av));
    EXPECT_FLOAT_EQ(font->Kerning.at(av), -131 * Scale);
    // Pairs without an adjustment are not stored, so a missing key means zero.
    for (const auto& [key, value] : font->Kerning)
        ASSERT_NE(value, 0.0f) << key;
    // 9.99 + 9.99 - 0.93, about 19.05 pixels; without kerning it would be 19.98.
    EXPECT_FLOAT_EQ(font->Measure(u"AV"), 1401 * Scale * 2 - 131 * Scale);
    EXPECT_FLOAT_EQ(font->Measure(u"A"), 1401 * Scale);
    EXPECT_EQ(font->Measure(u""), 0.0f);
}

TEST_F(VesmarTtfFontTest, AFontWithoutKerningTablesMeasuresTheSumOfAdvances) {
    auto font = VesmarTtfFont::Create(Device(), WithoutKerning(sans_), 17);
    EXPECT_TRUE(font->Kerning.empty());
    EXPECT_FLOAT_EQ(font->Measure(u"AV"), 1401 * Scale * 2);
}

TEST_F(VesmarTtfFontTest, CharactersOutsideTheAtlasMeasureAsQuestionMarkButKernAsThemselves) {
    auto font = Sans();
    const float question = font->Glyphs.at(u'?').Advance;
    EXPECT_FLOAT_EQ(font->Measure(u"\u0100"), question);
    // Measure knows no line breaks: the newline is counted as a missing character, just like
    // U+0080.
    EXPECT_FLOAT_EQ(font->Measure(u"\n\u0080"), question * 2);
    // 'V' after a stand-in for 'A' is not kerned as "?V" would be, nor as "AV".
    EXPECT_FLOAT_EQ(font->Measure(u"\u0100V"), question + 1401 * Scale);
}

TEST_F(VesmarTtfFontTest, WrappingBreaksBetweenWordsKeepsEmptyLinesAndNeverBreaksAWord) {
    auto font = Sans();
    // One pixel more than an 'a' has no room for the space and the 'b', which forces the break in
    // the first case. The last case uses the exact width of "a b", so a line that just fills the
    // width still fits.
    const float a = font->Measure(u"a");
    const struct {
        std::u16string text;
        float width;
        std::vector<std::u16string> lines;
    } cases[] = {
        {u"a b", a + 1, {u"a", u"b"}},
        {u"a b", 100, {u"a b"}},
        {u"x\n\ny", 100, {u"x", u"", u"y"}},
        {u"WWWW a", 5, {u"WWWW", u"a"}},
        {u"a  b", 100, {u"a  b"}},
        {u"", 100, {u""}},
        {u"a b c", font->Measure(u"a b"), {u"a b", u"c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(font->Wrap(c.text, c.width), c.lines) << std::string(c.text.begin(), c.text.end());
}

TEST_F(VesmarTtfFontTest, DrawingRoundsThePenHalvesToEvenAndPlacesGlyphsByTheirOffsets) {
    auto font = Sans();
    EXPECT_EQ(DrawAt(*font, u"A", {10.6f, 20.5f}), DrawAt(*font, u"A", {11, 20}));
    EXPECT_EQ(DrawAt(*font, u"A", {11.5f, 0}), DrawAt(*font, u"A", {12, 0}));
    // Shows that one pixel of pen movement changes the picture, without which the equalities above
    // would prove little.
    EXPECT_NE(DrawAt(*font, u"A", {11.5f, 0}), DrawAt(*font, u"A", {11, 0}));

    // 'A' is 10 x 11 from the pen's x; its top lies 2.556 below the pen: the first row whose centre
    // it covers is 23 for a pen at 20.
    DrawAt(*font, u"A", {11, 20});
    // Bounds are inclusive: columns 11 to 20 are the 10 pixels of width and rows 23 to 33 the 11
    // of height. The box runs from 22.556 to 33.556, so it misses the centre of row 22 at 22.5 but
    // covers that of row 33 at 33.5.
    EXPECT_EQ(InkBounds(), (std::array<int, 4>{11, 23, 20, 33}));
    // 'T' reaches one pixel left of the pen.
    DrawAt(*font, u"T", {11, 20});
    EXPECT_EQ(InkBounds()[0], 10);
}

TEST_F(VesmarTtfFontTest, DrawingTintsTheCoverageAndKernsAndSkipsTheSpace) {
    auto font = Sans();
    const std::vector<uint32_t> red = DrawAt(*font, u"A", {4, 4}, Color(255, 0, 0, 255).PackedValue());
    int full = 0;
    for (uint32_t p : red) {
        const Color c = Color::FromPacked(p);
        // With premultiplied colour, opaque red at partial coverage has red equal to alpha and
        // nothing in the other channels.
        EXPECT_TRUE(c.g == 0 && c.b == 0 && c.r == c.a);
        full += c.a >= 128;
    }
    EXPECT_GT(full, 10);

    // V after A starts at 4 + round(9.99 - 0.93) = 13; drawn alone at 13 it lands the same.
    const std::vector<uint32_t> pair = DrawAt(*font, u"AV", {4, 4});
    DrawAt(*font, u"A", {4, 4});
    const std::vector<uint32_t> onlyA = Pixels();
    const std::vector<uint32_t> onlyV = DrawAt(*font, u"V", {13, 4});
    for (std::size_t i = 0; i < pair.size(); ++i) {
        // 'A' drawn at 4 covers columns 4 to 13 and may mix with the left edge of 'V'. From column
        // 15 on only 'V' can leave ink, so there the pair must equal the lone 'V'.
        if (i % 64 >= 15) {
            ASSERT_EQ(pair[i], onlyV[i]) << i % 64 << "," << i / 64;
        }
    }
    // The 'V' must have added something to the picture of 'A' alone.
    EXPECT_NE(pair, onlyA);

    SpriteBatch batch(Device());
    batch.Begin();
    font->Draw(batch, u"  A ", 0xFFFFFFFFu, {0, 0});
    // The count is read before End, while the sprites are still queued.
    EXPECT_EQ(batch.QueuedCount(), 1u) << "spaces advance but are not drawn";
    batch.End();
}

TEST_F(VesmarTtfFontTest, BytesThatAreNoFontAreRefused) {
    // No bytes at all, a run of one repeated value, and a real font cut off after 200 bytes, which
    // begins correctly but lacks its table data.
    const std::vector<std::uint8_t> empty, noise(4096, 0x5A), cut(sans_.begin(), sans_.begin() + 200);
    for (const auto* bytes : {&empty, &noise, &cut}) {
        // Caught by hand so that the message can be compared too. If Create returns, the failure
        // prints the input's size, which tells the three apart.
        try {
            VesmarTtfFont::Create(Device(), *bytes, 17);
            ADD_FAILURE() << bytes->size();
        } catch (const VesmarTtfFont::InvalidOperationError& e) {
            EXPECT_STREQ(e.what(), "not a TrueType font");
        }
    }
}

TEST_F(VesmarTtfFontTest, DisposeReleasesTheAtlasAndGlyphsPrintAsRecords) {
    auto font = Sans();
    font->Dispose();
    EXPECT_EQ(font->get_Texture(), nullptr);
    SpriteBatch batch(Device());
    batch.Begin();
    // Drawing with a disposed font queues nothing and does not throw.
    font->Draw(batch, u"A", 0xFFFFFFFFu, {0, 0});
    EXPECT_EQ(batch.QueuedCount(), 0u);
    batch.End();

    const VesmarTtfFont::Glyph g{{1, 2, 3, 4}, 0, 2.5f, 6};
    // Whole floats print without a decimal point: 0 and 6, but 2.5.
    EXPECT_EQ(g.ToString(),
              "Glyph { Source = {X:1 Y:2 Width:3 Height:4}, OffsetX = 0, OffsetY = 2.5, Advance = 6 }");
    EXPECT_EQ(g, (VesmarTtfFont::Glyph{{1, 2, 3, 4}, 0, 2.5f, 6}));
    // A difference in the last field alone is enough to make two glyphs unequal.
    EXPECT_NE(g, (VesmarTtfFont::Glyph{{1, 2, 3, 4}, 0, 2.5f, 7}));
}
