// Unicode fonts: glyphs on demand, measuring, layout, cutting, rendering with styles, links and the caret.
#include "base/FontFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks Unicode text measuring, layout and drawing against tiny hand-drawn fonts, so expected
// numbers can be worked out from the glyph rows. A test writes its font files, opens the loader on
// them, then compares widths, line lists, cut strings or pixels. Two sums recur: a glyph advances
// by its left offset plus its columns plus 1, and a finished bitmap is 4 pixels wider and taller
// than its layout. The last test checks a generated sample folder through the file manager
// instead.
class UnicodeFontsTest : public TestSupport::FontFixture {
protected:
    // Pixels hold alpha in the top byte, then blue, green and red. White ink has alpha 0xFE, so
    // comparing it with a fully opaque white would fail.
    static constexpr std::uint32_t White = 0xFEFFFFFFu;
    static constexpr std::uint32_t Black = 0xFF010101u;

    // A glyph is given as left offset, top offset and rows of ink. A thus advances 0 + 7 + 1 = 8
    // and needs 2 + 3 = 5 rows. Space, z and the dot are absent, and several tests depend on that.
    static F::UnicodeFont Font0() {
        F::UnicodeFont font;
        font[u'A'] = {0, 2, {"#.....#", "#.....#", "#.....#"}};
        font[u'i'] = {0, 0, std::vector<std::string>(10, "#")};
        font[u'W'] = {1, 0, {std::string(127, '#')}};
        font[u'a'] = {0, 0, {"##", "##", "##", "##"}};
        font[u'o'] = {0, 1, {"#"}};
        return font;
    }
    // Unlike font 0 this one has a dot, advancing 1 + 1 = 2, so the dots test can compare a font
    // that draws an ellipsis with one that cannot.
    static F::UnicodeFont Font2() {
        F::UnicodeFont font;
        font[u'A'] = {0, 0, {"#######"}};
        font[u'.'] = {0, 0, {"#"}};
        font[u'a'] = {0, 0, {"#"}};
        return font;
    }
    // Font 1 gets no file, which the first test relies on. The files must be on disk before Open,
    // because the loader reads them from there.
    FontsLoader& OpenUnicode() {
        WriteHues();
        W::WriteFile(dir_ / "fonts.mul", F::AsciiFonts({F::BlockFont(4, 6)}));
        W::WriteFile(dir_ / "unifont.mul", F::UnicodeFontFile(Font0()));
        W::WriteFile(dir_ / "unifont2.mul", F::UnicodeFontFile(Font2()));
        return Open();
    }
    FontInfo Render(FontsLoader& fonts, std::u16string_view text, FontStyle flags, std::int32_t width = 0,
                    std::uint8_t font = 0) {
        return fonts.GeneratePixelsUnicode(font, text, 0xFFFF, 0, width, TEXT_ALIGN_TYPE::Left, flags);
    }
};

TEST_F(UnicodeFontsTest, OpensTheFilesThatExistAndSharesFontZeroForAMissingFontOne) {
    FontsLoader& fonts = OpenUnicode();
    EXPECT_TRUE(fonts.UnicodeFontExists(0));
    EXPECT_TRUE(fonts.UnicodeFontExists(1));
    EXPECT_TRUE(fonts.UnicodeFontExists(2));
    EXPECT_FALSE(fonts.UnicodeFontExists(3));
    EXPECT_FALSE(fonts.UnicodeFontExists(20));
    EXPECT_EQ(fonts.GetCharWidthUnicode(1, u'A'), 8);
    EXPECT_EQ(fonts.GetWidthUnicode(3, u"A"), 0);
    EXPECT_TRUE(Render(fonts, u"A", FontStyle::None, 0, 3).IsEmpty());
}

TEST_F(UnicodeFontsTest, MeasuresAdvancesInEightBitsButLaysOutInFull) {
    FontsLoader& fonts = OpenUnicode();
    EXPECT_EQ(fonts.GetWidthUnicode(0, u"AA"), 16);
    EXPECT_EQ(fonts.GetWidthUnicode(0, u"A A"), 24) << "a space without glyph measures 8";
    EXPECT_EQ(fonts.GetWidthUnicode(0, u"AA\nA\r"), 16) << "the widest run between line feeds";
    EXPECT_EQ(fonts.GetWidthUnicode(0, u"AzA"), 16) << "a missing glyph measures 0";
    // The full advance is 1 + 127 + 1 = 129, which wraps in a signed byte to 129 - 256 = -127. The
    // layout below still counts 129, so the two need not agree.
    EXPECT_EQ(fonts.GetCharWidthUnicode(0, u'W'), -127);
    EXPECT_EQ(fonts.GetCharWidthUnicode(0, u'\r'), 0);
    EXPECT_EQ(fonts.GetCharWidthUnicode(0, u' '), 8);
    const auto info =
        fonts.GetInfoUnicode(0, u"W", 1, TEXT_ALIGN_TYPE::Left, FontStyle::None, 1000, false, false);
    EXPECT_EQ(info->Width, 129);
    EXPECT_EQ(fonts.GetWidthExUnicode(0, u"AA", 100, TEXT_ALIGN_TYPE::Left, FontStyle::None), 20);
}

TEST_F(UnicodeFontsTest, LayoutSkipsMissingGlyphsAndSizesLines) {
    FontsLoader& fonts = OpenUnicode();
    struct Case {
        const char16_t* text;
        FontStyle flags;
        std::int32_t width;
        std::vector<std::int32_t> heights;
        std::vector<std::int32_t> widths;
    };
    // Tall lines add 4 rows to a line. An empty line between two feeds is 14 high and 1 wide; one
    // opened by a trailing feed stays at 14 even when tall. In the wrap case 16 + 8 + 16 exceeds
    // 20, and the space at the break is not counted in the first line's 16.
    const Case cases[] = {
        {u"AzA", FontStyle::None, 100, {5}, {16}},
        {u"AA", FontStyle::TallLines, 100, {9}, {16}},
        {u" ", FontStyle::None, 100, {5}, {8}},
        {u" ", FontStyle::TallLines, 100, {9}, {8}},
        {u"A\n\nA", FontStyle::None, 100, {5, 14, 5}, {8, 1, 8}},
        {u"A\n\nA", FontStyle::TallLines, 100, {9, 18, 9}, {8, 1, 8}},
        {u"A\n", FontStyle::TallLines, 100, {9, 14}, {8, 1}},
        {u"AA AA", FontStyle::None, 20, {5, 5}, {16, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        const std::u16string text(c.text);
        const auto info = fonts.GetInfoUnicode(0, text, static_cast<std::int32_t>(text.size()),
                                               TEXT_ALIGN_TYPE::Left, c.flags, c.width, false, false);
        std::vector<std::int32_t> heights, widths;
        for (const MultilinesFontInfo* line = info.get(); line; line = line->Next.get()) {
            heights.push_back(line->LineHeight);
            widths.push_back(line->Width);
        }
        EXPECT_EQ(heights, c.heights);
        EXPECT_EQ(widths, c.widths);
    }
}

TEST_F(UnicodeFontsTest, BoldAddsInkLeftOfEveryStrokeAndOneColumnOfAdvance) {
    FontsLoader& fonts = OpenUnicode();
    const FontInfo plain = Render(fonts, u"AA", FontStyle::None);
    ASSERT_EQ(plain.Width, 20);
    ASSERT_EQ(plain.Height, 9);
    EXPECT_EQ(Ink(plain)[2], ".#.....#.#.....#....");
    // Each stroke becomes two columns wide, and the second letter moves from column 9 to 10
    // because the advance grows from 8 to 9. The bitmap keeps the plain width of 20, so the growth
    // uses up spare columns.
    const FontInfo bold = Render(fonts, u"AA", FontStyle::Bold);
    EXPECT_EQ(Ink(bold)[1], std::string(20, '.'));
    for (int y = 2; y <= 4; ++y)
        EXPECT_EQ(Ink(bold)[static_cast<std::size_t>(y)], ".##....##.##....##..") << y;
    EXPECT_EQ(bold.At(1, 2), White);
    EXPECT_EQ(bold.LineCount, 1);
}

TEST_F(UnicodeFontsTest, ItalicShiftsTheTopRowMost) {
    FontsLoader& fonts = OpenUnicode();
    const FontInfo info = Render(fonts, u"i", FontStyle::Italic);
    const auto ink = Ink(info);
    // Upright ink would stand in column 1. The slant moves row 0 by 3 columns, row 1 by 2, row 4
    // by 1 and rows 7 and 9 not at all.
    EXPECT_EQ(ink[0], "....#.");
    EXPECT_EQ(ink[1], "...#..");
    EXPECT_EQ(ink[4], "..#...");
    EXPECT_EQ(ink[7], ".#....");
    EXPECT_EQ(ink[9], ".#....");
}

TEST_F(UnicodeFontsTest, OutlineRingsLightTextButNotNearBlackText) {
    FontsLoader& fonts = OpenUnicode();
    const FontInfo info = Render(fonts, u"o", FontStyle::Outline);
    ASSERT_EQ(info.Width, 6);
    ASSERT_EQ(info.Height, 6);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(info.At(x, y), x == 1 && y == 1 ? White : Black) << x << "," << y;
    }
    EXPECT_EQ(info.At(3, 1), 0u);

    // Black HTML text keeps its ink colour when bold and draws no outline.
    fonts.set_HtmlMode(true);
    // The start colour has alpha in its low byte, pixels in their high byte, so this value is
    // drawn as 0xFF010101. It stays set on the loader until changed back.
    fonts.set_StartColor(0x010101FF);
    const FontInfo black = Render(fonts, u"A", FontStyle::Bold | FontStyle::Outline);
    fonts.set_HtmlMode(false);
    fonts.set_StartColor(0xFFFFFFFF);
    int inked = 0;
    for (const std::uint32_t px : black.Pixels) {
        if (px != 0) {
            EXPECT_EQ(px, Black);
            ++inked;
        }
    }
    // Three rows with two strokes of two columns give 12. An outline in the same black would pass
    // the colour check above, so this count is what reveals one.
    EXPECT_EQ(inked, 12);
}

TEST_F(UnicodeFontsTest, UnderlineRunsBelowTheLetterA) {
    FontsLoader& fonts = OpenUnicode();
    const FontInfo info = Render(fonts, u"a", FontStyle::Underline);
    ASSERT_EQ(info.Width, 7);
    const auto ink = Ink(info);
    // The letter fills rows 0 to 3 and the line lies in row 4, one column longer than the advance:
    // 3 + 1 = 4 here, and 3 + 8 + 3 + 1 = 15 with the space.
    EXPECT_EQ(ink[3], ".##....");
    EXPECT_EQ(ink[4], "####...");
    const FontInfo spaced = Render(fonts, u"a a", FontStyle::Underline);
    EXPECT_EQ(Ink(spaced)[4], std::string(15, '#') + "...");
}

TEST_F(UnicodeFontsTest, HueColoursAndTheWhiteHue) {
    FontsLoader& fonts = OpenUnicode();
    EXPECT_EQ(Render(fonts, u"o", FontStyle::None).At(1, 1), White);
    const FontInfo hued =
        fonts.GeneratePixelsUnicode(0, u"o", 1, 10, 0, TEXT_ALIGN_TYPE::Left, FontStyle::None);
    EXPECT_EQ(hued.At(1, 1), Hues().GetPolygoneColor(10, 1) | 0xFF000000u);
    EXPECT_NE(hued.At(1, 1), White);
}

TEST_F(UnicodeFontsTest, DotsShrinkTheWidthOnlyWhenTheFontHasADot) {
    FontsLoader& fonts = OpenUnicode();
    // Without a dot glyph the three dots measure 0, so two letters fill the 16 pixels. In font 2
    // the dots take 3 * 2 = 6, and the remaining 10 hold one letter of 8.
    EXPECT_EQ(fonts.GetTextByWidthUnicode(0, u"AAAA", 16, true, TEXT_ALIGN_TYPE::Left, FontStyle::None),
              u"AA...");
    EXPECT_EQ(fonts.GetTextByWidthUnicode(2, u"AAAA", 16, true, TEXT_ALIGN_TYPE::Left, FontStyle::None),
              u"A...");
    EXPECT_EQ(fonts.GetTextByWidthUnicode(0, u"AzA\rA", 16, false, TEXT_ALIGN_TYPE::Left, FontStyle::None),
              u"AA")
        << "characters without width are left out";
    const FontInfo cut =
        fonts.GenerateUnicode(0, u"AAAA", 0xFFFF, 0, 16, TEXT_ALIGN_TYPE::Left, FontStyle::CutWithDots, 0);
    EXPECT_EQ(cut.Width, 20);
}

TEST_F(UnicodeFontsTest, AlignmentPlacesThePen) {
    FontsLoader& fonts = OpenUnicode();
    const FontInfo centre =
        fonts.GeneratePixelsUnicode(0, u"o", 0xFFFF, 0, 40, TEXT_ALIGN_TYPE::Center, FontStyle::None);
    // (44 - 8) / 2 - 2 / 2 = 17, then the glyph's first column one further.
    EXPECT_EQ(centre.At(18, 1), White);
    // The bitmap is 40 + 4 = 44 wide. Taking off 10 and the text's own 2 puts the pen at 32, and
    // the ink follows one column further.
    const FontInfo right =
        fonts.GeneratePixelsUnicode(0, u"o", 0xFFFF, 0, 40, TEXT_ALIGN_TYPE::Right, FontStyle::None);
    EXPECT_EQ(right.At(44 - 10 - 2 + 1, 1), White);
}

TEST_F(UnicodeFontsTest, SingleGlyphsForTheAtlas) {
    FontsLoader& fonts = OpenUnicode();
    // Bold widens the 7 columns to 8 and the advance from 8 to 9. The blank rows above the ink are
    // not stored but reported as OffsetY 2.
    const SingleGlyphInfo bold = fonts.RenderSingleGlyphUnicode(0, u'A', false, true, false, 0);
    EXPECT_EQ(bold.Width, 8);
    EXPECT_EQ(bold.Height, 3);
    EXPECT_EQ(bold.OffsetX, 0);
    EXPECT_EQ(bold.OffsetY, 2);
    EXPECT_EQ(bold.Advance, 9);
    EXPECT_EQ(bold.Pixels[0], White);
    EXPECT_EQ(bold.Pixels[1], White);
    EXPECT_EQ(bold.Pixels[2], 0u);
    // The ring adds a pixel on all sides, so the dot becomes 3 by 3 and its top offset drops from
    // 1 to 0. The ink differs slightly from the ring's black, which lets the pixel list tell them
    // apart.
    const SingleGlyphInfo ringed = fonts.RenderSingleGlyphUnicode(0, u'o', true, false, false, 0xFF000000u);
    EXPECT_EQ(ringed.Width, 3);
    EXPECT_EQ(ringed.Height, 3);
    EXPECT_EQ(ringed.OffsetY, 0);
    EXPECT_EQ(ringed.Pixels, (std::vector<std::uint32_t>{Black, Black, Black, Black, 0xFF000000u, Black,
                                                         Black, Black, Black}));
    const SingleGlyphInfo space = fonts.RenderSingleGlyphUnicode(0, u' ', true, true, true, 0);
    EXPECT_EQ(space.Advance, 8);
    EXPECT_TRUE(space.Pixels.empty());
    EXPECT_EQ(fonts.RenderSingleGlyphUnicode(0, u'z', false, false, false, 0).Advance, 0);
}

TEST_F(UnicodeFontsTest, CaretPositions) {
    FontsLoader& fonts = OpenUnicode();
    using P = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(fonts.GetCaretPosUnicode(0, u"AA", 1, 0, TEXT_ALIGN_TYPE::Left, FontStyle::None), P(8, 0));
    // The first line holds indexes 0 to 2, including the space, so index 3 starts the second line,
    // one line height of 5 further down.
    EXPECT_EQ(fonts.GetCaretPosUnicode(0, u"AA AA", 3, 20, TEXT_ALIGN_TYPE::Left, FontStyle::None), P(0, 5));
    EXPECT_EQ(fonts.GetCaretPosUnicode(0, u"", 0, 20, TEXT_ALIGN_TYPE::Right, FontStyle::None), P(20, 0));
}

TEST_F(UnicodeFontsTest, ABrokenGlyphOffsetIsLoggedAndMeasuresNothing) {
    WriteHues();
    W::WriteFile(dir_ / "fonts.mul", F::AsciiFonts({F::BlockFont(4, 6)}));
    auto bytes = F::UnicodeFontFile({{u'A', {0, 0, {"#", "#"}}}});
    bytes.resize(bytes.size() - 1);
    // The table holds four bytes per character, low byte first. Byte 3 is therefore the highest,
    // and 0x7F there makes the offset about two billion. A fails for another reason: its bitmap
    // lost the last byte.
    bytes[u'B' * 4 + 3] = 0x7F; // far past the end
    W::WriteFile(dir_ / "unifont.mul", bytes);
    FontsLoader& fonts = Open();
    EXPECT_EQ(fonts.GetCharWidthUnicode(0, u'A'), 0);
    EXPECT_EQ(fonts.GetCharWidthUnicode(0, u'B'), 0);
    EXPECT_TRUE(Render(fonts, u"AB", FontStyle::None).IsEmpty());
}

TEST_F(UnicodeFontsTest, AHugeWidthIsCapped) {
    FontsLoader& fonts = OpenUnicode();
    const FontInfo info = Render(fonts, u"A", FontStyle::None, 2'000'000'000);
    EXPECT_EQ(info.Width, FontsLoader::MaxTextureSize);
    EXPECT_EQ(info.Height, 9);
}

} // namespace

#include "support/SampleGameFolder.h"

namespace {

TEST(SampleFontsTest, TheSampleFolderCarriesReadableLatinFonts) {
    const auto dir = TestSupport::ScratchDir("samplefonts");
    TestSupport::SampleGameFolder::Write(dir);
    EOFileManager manager(TestSupport::SampleGameFolder::ClientVersion, dir, EOFilesOverrideMap(""));
    manager.get_Hues()->Load();
    auto& fonts = *manager.get_Fonts();
    fonts.Load();
    EXPECT_EQ(fonts.get_FontCount(), TestSupport::SampleGameFolder::AsciiFontCount);
    for (std::uint8_t font = 0; font < TestSupport::SampleGameFolder::UnicodeFontFiles; ++font) {
        SCOPED_TRACE(static_cast<int>(font));
        EXPECT_TRUE(fonts.UnicodeFontExists(font));
        for (const char16_t c : std::u16string(u"AZaz09ãçéÁŁ?")) {
            EXPECT_GT(fonts.GetCharWidthUnicode(font, c), 0) << static_cast<int>(c);
            if (font < TestSupport::SampleGameFolder::AsciiFontCount) {
                // Ł is U+0141, beyond the single-byte Latin-1 range, so the ASCII fonts are asked
                // for a plain L. The accented letters in the list lie within that range and are
                // looked up unchanged.
                EXPECT_GT(fonts.GetCharWidthASCII(font, c == u'Ł' ? u'L' : c), 0) << static_cast<int>(c);
            }
        }
    }
    // Distinct letters draw distinct pixels.
    const SingleGlyphInfo o = fonts.RenderSingleGlyphUnicode(0, u'O', false, false, false, 0);
    const SingleGlyphInfo l = fonts.RenderSingleGlyphUnicode(0, u'l', false, false, false, 0);
    EXPECT_NE(o.Pixels, l.Pixels);
    EXPECT_GT(o.Width, l.Width);
    const FontInfo text = fonts.GeneratePixelsUnicode(0, u"Vesmar Shard", 0xFFFF, 0, 0, TEXT_ALIGN_TYPE::Left,
                                                      FontStyle::Bold | FontStyle::Outline);
    // Twelve characters at 5 pixels make 60. Missing glyphs measure 0, so a font that lacked these
    // letters would fall well short.
    EXPECT_GT(text.Width, 60);
    EXPECT_GT(text.Height, 10);
    const FontInfo ascii =
        fonts.GeneratePixelsASCII(1, u"Vesmar Shard", 0, 0, TEXT_ALIGN_TYPE::Left, FontStyle::None);
    EXPECT_GT(ascii.Width, 60);
    manager.Dispose();
}

} // namespace
