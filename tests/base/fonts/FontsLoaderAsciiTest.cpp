// ASCII fonts: loading fonts.mul, the accent fallback, measuring, layout, cutting, rendering and the caret.
#include "base/FontFixture.h"
#include "base/art/ExpandColor15.h"
#include "base/fonts/AsciiFontFallback.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::FontDataWriter;

// Works on a small generated fonts.mul in which a glyph's width tells which glyph was used: in
// font 0, 'e' is 3 wide, 'A' 6, code 198 is 7, code 233 is 8 and code 215 is 9, while the rest are
// 4. Fonts 1 to 8 are uniform, so layout results there are plain multiples of 4 by 6.
class AsciiFontsTest : public TestSupport::FontFixture {
protected:
    // Nine fonts of 4 x 6 grey blocks with a blank space; font 0 has a few glyphs of its own.
    static std::vector<F::AsciiFont> TinyFonts() {
        F::AsciiFont font = F::BlockFont(4, 6, Grey);
        // Glyphs are stored from code 32 on, so index 0 is the space. Clearing its pixels makes it
        // invisible but leaves its width of 4.
        font[0].pixels.assign(font[0].pixels.size(), 0);
        std::vector<F::AsciiFont> fonts(9, font);
        F::AsciiFont& first = fonts[0];
        // The one glyph in a colour that is not grey, needed to see a partial hue leave it alone.
        first['x' - 32] = F::AsciiFromRows({"####", "####", "####", "####", "####", "####"}, Orange);
        first['A' - 32] = F::BlockFont(6, 6, Grey)[0];
        first['e' - 32] = F::BlockFont(3, 6, Grey)[0];
        // Code 233 gets a width of its own, 8, so that drawing it as 'e', 3 wide, can be told from
        // drawing its stored glyph.
        first[233 - 32] = F::BlockFont(8, 6, Grey)[0];
        first[198 - 32] = F::BlockFont(7, 6, Grey)[0];
        first[215 - 32] = F::BlockFont(9, 6, Grey)[0];
        return fonts;
    }
    FontsLoader& OpenTiny() {
        WriteHues();
        W::WriteFile(dir_ / "fonts.mul", F::AsciiFonts(TinyFonts()));
        return Open();
    }
    // The pixel a grey glyph should produce: the colour after partial hueing, with the alpha byte
    // set to opaque.
    std::uint32_t GreyPixel(std::uint16_t hue = 0) const {
        return Hues().GetPartialHueColor(Grey, hue) | 0xFF000000u;
    }

    struct Line {
        // The order matters, as the expected layouts below are written as bare lists: first
        // character, count, width, height.
        std::int32_t firstChar, charCount, width, lineHeight;
        bool operator==(const Line&) const = default;
    };
    // Flattens the linked lines into a list that can be compared at once. A null layout gives an
    // empty list.
    static std::vector<Line> Lines(const MultilinesFontInfo* info) {
        std::vector<Line> lines;
        for (; info != nullptr; info = info->Next.get())
            lines.push_back({info->FirstChar, info->CharCount, info->Width, info->LineHeight});
        return lines;
    }
};

TEST_F(AsciiFontsTest, CountsOnlyTheFontsTheFileHoldsWhole) {
    const auto two = F::AsciiFonts({F::BlockFont(4, 6), F::BlockFont(4, 6)});
    // Both fonts are built alike, so half of the bytes is exactly one font.
    const std::size_t oneFont = two.size() / 2;
    struct Case {
        const char* name;
        std::size_t bytes;
        std::int32_t fonts;
    };
    // Pixels cut short cost the whole font, but a font that stops right after its first byte still
    // counts, with empty glyphs. Three stray bytes are thus three more fonts, 1 + 3 = 4.
    const Case cases[] = {
        {"two whole fonts", two.size(), 2},
        {"pixels of the second font cut short", two.size() - 10, 1},
        {"three stray bytes after a font count as three empty fonts", oneFont + 3, 4},
        {"only a header byte", 1, 1},
    };
    WriteHues();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        W::WriteFile(dir_ / "fonts.mul",
                     W::Bytes(two.begin(), two.begin() + static_cast<std::ptrdiff_t>(c.bytes)));
        FontsLoader& fonts = Open();
        EXPECT_EQ(fonts.get_FontCount(), c.fonts);
        // Two characters of 4 make 8. The one-byte file has a font without glyph data, so its text
        // measures 0.
        EXPECT_EQ(fonts.GetWidthASCII(0, u"ab"), c.bytes > 1 ? 8 : 0);
    }
}

TEST_F(AsciiFontsTest, AnEmptyFileHasNoFontsButKeepsTheUnicodeFonts) {
    WriteHues();
    W::WriteFile(dir_ / "fonts.mul", {});
    // A Unicode font with a single glyph, to show that loading goes on after the empty ASCII file.
    W::WriteFile(dir_ / "unifont.mul", F::UnicodeFontFile({{u'A', {0, 0, {"#"}}}}));
    TestSupport::LogCapture log;
    FontsLoader& fonts = Open();
    EXPECT_EQ(fonts.get_FontCount(), 0);
    EXPECT_TRUE(fonts.UnicodeFontExists(0));
    EXPECT_EQ(log.Texts("Warning").size(), 1u);
    // With no fonts loaded even font 0 is out of range, and measuring and rendering must answer
    // with 0 and an empty result.
    EXPECT_EQ(fonts.GetWidthASCII(0, u"A"), 0);
    EXPECT_TRUE(fonts.GeneratePixelsASCII(0, u"A", 0, 0, TEXT_ALIGN_TYPE::Left, FontStyle::None).IsEmpty());
}

TEST_F(AsciiFontsTest, AMissingFontsFileFailsWithItsPath) {
    WriteHues();
    manager_ = std::make_unique<EOFileManager>(0x07003200, dir_, EOFilesOverrideMap(""));
    auto* fonts = manager_->get_Fonts();
    ASSERT_NE(fonts, nullptr);
    try {
        // Load is called directly, so that the test can catch its exception and compare the
        // message, which is the bare path.
        fonts->Load();
        FAIL() << "expected a file-not-found error";
    } catch (const EOFileLoader::FileNotFoundError& e) {
        EXPECT_EQ(std::string(e.what()), (dir_ / "fonts.mul").string());
    }
}

TEST_F(AsciiFontsTest, AccentedLettersTakeTheirBaseLetterWhileOthersKeepTheirOwn) {
    FontsLoader& fonts = OpenTiny();
    EXPECT_EQ(fonts.GetCharWidthASCII(0, 233), 3) << "e acute is drawn as e";
    // The same glyph data and not merely the same width, so the letter really is replaced by its
    // base letter.
    EXPECT_EQ(fonts.GetAsciiGlyph(0, 233).Data, fonts.GetAsciiGlyph(0, u'e').Data);
    EXPECT_EQ(fonts.GetCharWidthASCII(0, 198), 7) << "AE keeps its glyph";
    EXPECT_EQ(fonts.GetCharWidthASCII(0, 215), 9) << "the multiplication sign keeps its glyph";
    for (std::uint8_t font = 1; font < 9; ++font)
        EXPECT_EQ(fonts.GetAsciiGlyph(font, 0xC9).Width, fonts.GetAsciiGlyph(font, u'E').Width);
    // Every entry of the table names a base letter or none.
    EXPECT_EQ(AsciiFontFallback::Table()[255 - 192], u'y');
    EXPECT_EQ(AsciiFontFallback::Table()[222 - 192], 0);
}

TEST_F(AsciiFontsTest, CodeUnitsAboveLatin1MeasureByTheirLowByteButNotAsOneCharacter) {
    FontsLoader& fonts = OpenTiny();
    // The low byte of U+0141 is 0x41, the letter 'A', which is 6 wide in font 0. Measured as a
    // single character, the same code unit gives 0.
    EXPECT_EQ(fonts.GetWidthASCII(0, u"\u0141"), 6);
    EXPECT_EQ(fonts.GetCharWidthASCII(0, u'\u0141'), 0);
    EXPECT_EQ(fonts.GetCharWidthASCII(0, u'\r'), 0);
    EXPECT_EQ(fonts.GetCharWidthASCII(0, u'\t'), 4) << "control characters measure as the space";
    // The file holds fonts 0 to 8, so 9 is the first number past the end.
    EXPECT_EQ(fonts.GetCharWidthASCII(9, u'a'), 0) << "no such font";
}

TEST_F(AsciiFontsTest, VerticalOffsetsFollowTheFontTable) {
    struct Case {
        std::uint8_t font;
        char16_t c;
        std::int32_t offset;
    };
    // The offsets come from a static function and need no loaded file, so fonts 10 and 12 get an
    // answer too. The last case, 0x0161, has the low byte of 'a' and gets the same 2.
    const Case cases[] = {{0, 184, 1},  {4, 184, 1},   {12, 184, 1},  {0, u'a', 2},
                          {1, u'a', 0}, {4, u'7', -1}, {0, u'7', 1},  {0, u'Q', 0},
                          {3, 0xC9, 0}, {5, 168, 0},   {10, u'a', 2}, {0, 0x0161, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(FontsLoader::GetFontOffsetY(c.font, c.c), c.offset) << int(c.font) << " " << int(c.c);
}

TEST_F(AsciiFontsTest, LayoutWrapsCutsAndBreaksLines) {
    FontsLoader& fonts = OpenTiny();
    struct Case {
        const char* name;
        std::uint8_t font;
        const char* text;
        std::int32_t width;
        FontStyle flags;
        std::vector<Line> lines;
    };
    // At width 16, "ab cd" would need 20, so it breaks at the space: the first line counts 2
    // characters without the space, and the next starts at index 3. At width 10 a long word breaks
    // after two letters, because a third would reach 12. An empty last line has width 1 and height
    // 14, which font 4 raises to 20.
    const Case cases[] = {
        {"wraps after the space", 1, "ab cd", 16, FontStyle::None, {{0, 2, 8, 6}, {3, 2, 8, 6}}},
        {"breaks a long word", 1, "abcdef", 10, FontStyle::None, {{0, 2, 8, 6}, {2, 2, 8, 6}, {4, 2, 8, 6}}},
        {"line feed ends a line; a final one gives an empty line",
         1,
         "ab\n",
         50,
         FontStyle::None,
         {{0, 2, 8, 6}, {3, 0, 1, 14}}},
        {"font 4 lines grow by 2, or 6 when empty",
         4,
         "ab\n",
         50,
         FontStyle::None,
         {{0, 2, 8, 8}, {3, 0, 1, 20}}},
        {"cut at width keeps the overflowing character",
         1,
         "abc def",
         10,
         FontStyle::CutAtWidth,
         {{0, 3, 12, 6}}},
        {"cut with dots keeps one line", 1, "ab\ncd ef", 10, FontStyle::CutWithDots, {{0, 2, 8, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string text = U(c.text);
        const auto info = fonts.GetInfoASCII(c.font, text, static_cast<std::int32_t>(text.size()),
                                             TEXT_ALIGN_TYPE::Left, c.flags, c.width, false, false);
        EXPECT_EQ(Lines(info.get()), c.lines);
    }
    // A font beyond the loaded ones gives no layout at all, so callers have to allow for null.
    EXPECT_EQ(fonts.GetInfoASCII(9, u"ab", 2, TEXT_ALIGN_TYPE::Left, FontStyle::None, 10, false, false),
              nullptr);
}

TEST_F(AsciiFontsTest, WrappedLeftLinesAreIndentedWithIndentation) {
    FontsLoader& fonts = OpenTiny();
    const auto info = fonts.GetInfoASCII(1, u"ab cd", 5, TEXT_ALIGN_TYPE::Left, FontStyle::Indentation,
                                         40 - 22, false, false);
    // The next lines read the second line of the layout, so the wrap must have happened.
    ASSERT_NE(info->Next, nullptr);
    EXPECT_EQ(info->Indent, 0);
    // Only the line made by wrapping is moved in, by 14; the first line of the text stays at 0.
    EXPECT_EQ(info->Next->Indent, 14);
    const FontInfo pixels =
        fonts.GeneratePixelsASCII(1, u"ab cd", 0, 18, TEXT_ALIGN_TYPE::Left, FontStyle::Indentation);
    // Row 6 is the top of the second line. Column 13 is still blank and column 14 has ink, which
    // matches the indent of 14.
    EXPECT_EQ(pixels.At(13, 6), 0u);
    EXPECT_NE(pixels.At(14, 6), 0u);
}

TEST_F(AsciiFontsTest, RendersGlyphPixelsAtTheAlignedPositions) {
    FontsLoader& fonts = OpenTiny();
    const FontInfo two = fonts.GeneratePixelsASCII(1, u"a b", 0, 0, TEXT_ALIGN_TYPE::Left, FontStyle::None);
    // The buffer is 4 columns wider than the text: three characters of 4 make 12, and 12 + 4 = 16.
    // The same 4 columns are added when a width is given.
    ASSERT_EQ(two.Width, 16);
    ASSERT_EQ(two.Height, 6);
    EXPECT_EQ(two.LineCount, 1);
    for (const std::string& row : Ink(two))
        EXPECT_EQ(row, "####....####....");
    EXPECT_EQ(two.At(0, 0), GreyPixel());
    EXPECT_TRUE(two.Links.empty());
    EXPECT_EQ(two.BackgroundColor, 0u);

    const FontInfo centred =
        fonts.GeneratePixelsASCII(1, u"a", 0, 20, TEXT_ALIGN_TYPE::Center, FontStyle::None);
    // A width of 20 gives a buffer of 24, and (24 - 4) / 2 places the glyph at column 10.
    EXPECT_EQ(Ink(centred)[0], std::string(10, '.') + "####" + std::string(10, '.'));
    // A right-aligned line wider than the width less 6 starts at x = 0.
    const FontInfo right =
        fonts.GeneratePixelsASCII(1, u"ab", 0, 10, TEXT_ALIGN_TYPE::Right, FontStyle::None);
    // 10 - 6 - 8 would be -4, so the start is held at 0 and the whole text stays visible.
    EXPECT_EQ(Ink(right)[0], "########......");
    const FontInfo rightRoom =
        fonts.GeneratePixelsASCII(1, u"a", 0, 20, TEXT_ALIGN_TYPE::Right, FontStyle::None);
    // With room to spare the same sum is 20 - 6 - 4 = 10, which happens to be the centred position
    // as well.
    EXPECT_EQ(Ink(rightRoom)[0], std::string(10, '.') + "####" + std::string(10, '.'));
}

TEST_F(AsciiFontsTest, Font6DrawsLinesSevenPixelsCloserInAFullHeightBuffer) {
    FontsLoader& fonts = OpenTiny();
    const FontInfo info = fonts.GeneratePixelsASCII(6, u"a\nb", 0, 4, TEXT_ALIGN_TYPE::Left, FontStyle::None);
    // The height is still the sum of two lines of 6, although the closer spacing leaves the bottom
    // rows unused.
    ASSERT_EQ(info.Height, 12);
    EXPECT_EQ(info.LineCount, 2);
    const auto ink = Ink(info);
    // Font 6 lowers lower-case letters by 2: line one covers rows 2-7, line two rows 1-6.
    EXPECT_EQ(ink[0], "........");
    // The second line starts at 6 - 7 = -1, and the letter offset of 2 brings it to row 1.
    // Together the two lines cover rows 1 to 7 without a gap.
    for (int y = 1; y <= 7; ++y)
        EXPECT_EQ(ink[static_cast<std::size_t>(y)], "####....") << y;
    for (int y = 8; y < 12; ++y)
        EXPECT_EQ(ink[static_cast<std::size_t>(y)], "........") << y;
}

TEST_F(AsciiFontsTest, PartialHueRecoloursGreysOnlyExceptInFonts5And8) {
    FontsLoader& fonts = OpenTiny();
    const FontInfo partial =
        fonts.GeneratePixelsASCII(0, u"ax", 1, 0, TEXT_ALIGN_TYPE::Left, FontStyle::None);
    // Font 0 lowers both letters by 2 rows.
    EXPECT_EQ(partial.At(0, 2), Hues().GetPartialHueColor(Grey, 1) | 0xFF000000u);
    // Shows that hue 1 changes grey at all; otherwise the check above would pass with hueing
    // switched off.
    EXPECT_NE(partial.At(0, 2), Hues().GetPartialHueColor(Grey, 0) | 0xFF000000u);
    // The 'x' begins at column 4, after the 'a'. Its orange is no grey, so a partial hue leaves it
    // unchanged.
    EXPECT_EQ(partial.At(4, 2), ExpandColor15(Orange) | 0xFF000000u);
    for (const std::uint8_t font : {5, 8}) {
        const FontInfo full =
            fonts.GeneratePixelsASCII(font, u"a", 1, 0, TEXT_ALIGN_TYPE::Left, FontStyle::None);
        // Fonts 5 and 8 go through the full hue lookup. Their letters are not lowered, so the ink
        // is already in row 0.
        EXPECT_EQ(full.At(0, 0), Hues().GetColor(Grey, 1) | 0xFF000000u);
    }
    const SingleGlyphInfo glyph = fonts.RenderSingleGlyphASCII(0, u'x', 1);
    ASSERT_EQ(glyph.Pixels.size(), 24u);
    EXPECT_EQ(glyph.Pixels[0], ExpandColor15(Orange) | 0xFF000000u);
    // The offset is reported beside the pixels and not drawn into them: the first pixel has ink
    // although OffsetY is 2, and the caller has to apply it.
    EXPECT_EQ(glyph.OffsetY, 2);
    EXPECT_EQ(glyph.Advance, 4);
    const SingleGlyphInfo space = fonts.RenderSingleGlyphASCII(0, u' ', 1);
    // A space still returns a full 4 by 6 picture of transparent pixels, whereas the missing font
    // below returns none and does not advance.
    EXPECT_EQ(space.Pixels, std::vector<std::uint32_t>(24, 0u));
    const SingleGlyphInfo none = fonts.RenderSingleGlyphASCII(9, u'x', 1);
    EXPECT_TRUE(none.Pixels.empty());
    EXPECT_EQ(none.Advance, 0);
}

TEST_F(AsciiFontsTest, CutStylesRenderThePrefixThatFits) {
    FontsLoader& fonts = OpenTiny();
    // Three dots take 12 of the 20 pixels, which leaves 8, or two letters. Without dots five
    // letters fill the 20 exactly, and an exact fit is allowed.
    EXPECT_EQ(fonts.GetTextByWidthASCII(1, u"abcdefgh", 20, true, TEXT_ALIGN_TYPE::Left, FontStyle::None),
              u"ab...");
    EXPECT_EQ(fonts.GetTextByWidthASCII(1, u"abcdefgh", 20, false, TEXT_ALIGN_TYPE::Left, FontStyle::None),
              u"abcde");
    const FontInfo dots =
        fonts.GenerateASCII(1, u"abcdefgh", 0, 20, TEXT_ALIGN_TYPE::Left, FontStyle::CutWithDots, 0);
    EXPECT_EQ(dots.Width, 24);
    EXPECT_EQ(Ink(dots)[0], std::string(20, '#') + "....");
    const FontInfo fits =
        fonts.GenerateASCII(1, u"ab", 0, 20, TEXT_ALIGN_TYPE::Left, FontStyle::CutWithDots, 0);
    // Text that already fits gets no dots; the remaining 16 columns of the 24-wide buffer stay
    // blank.
    EXPECT_EQ(Ink(fits)[0], std::string(8, '#') + std::string(16, '.'));
    // A cut style with a width of 0 leaves no room for even one character, so the result is empty.
    EXPECT_TRUE(
        fonts.GenerateASCII(1, u"ab", 0, 0, TEXT_ALIGN_TYPE::Left, FontStyle::CutAtWidth, 0).IsEmpty());
    // Fill height sums the height of the growing cut each round and appends
    // the next piece before it tests the total: 6, then 6 + 12.
    const FontInfo filled =
        fonts.GenerateASCII(1, u"abcdefghijklmnop", 0, 16, TEXT_ALIGN_TYPE::Left, FontStyle::FillHeight, 12);
    // The total of 18 passes the requested 12 by one line, because the third line is added before
    // the test. Each line holds four letters, 16 / 4, so twelve of the sixteen are drawn.
    EXPECT_EQ(filled.Height, 18);
    EXPECT_EQ(filled.LineCount, 3);
}

TEST_F(AsciiFontsTest, CaretPositionsFollowTheLayout) {
    FontsLoader& fonts = OpenTiny();
    using P = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(fonts.GetCaretPosASCII(1, u"ab cd", 0, 16, TEXT_ALIGN_TYPE::Left, FontStyle::None), P(0, 0));
    EXPECT_EQ(fonts.GetCaretPosASCII(1, u"ab cd", 1, 16, TEXT_ALIGN_TYPE::Left, FontStyle::None), P(4, 0));
    // Index 3 is the 'c', which the wrap moved to the second line, so the caret goes to x 0 and y
    // 6.
    EXPECT_EQ(fonts.GetCaretPosASCII(1, u"ab cd", 3, 16, TEXT_ALIGN_TYPE::Left, FontStyle::None), P(0, 6));
    EXPECT_EQ(fonts.GetCaretPosASCII(1, u"ab cd", 4, 16, TEXT_ALIGN_TYPE::Left, FontStyle::None), P(4, 6));
    // Empty text has no line to follow, so the alignment alone places the caret: half of 16 when
    // centred. The missing font below is handled the same way, at the full 16 for right alignment.
    EXPECT_EQ(fonts.GetCaretPosASCII(1, u"", 0, 16, TEXT_ALIGN_TYPE::Center, FontStyle::None), P(8, 0));
    EXPECT_EQ(fonts.GetCaretPosASCII(9, u"ab", 0, 16, TEXT_ALIGN_TYPE::Right, FontStyle::None), P(16, 0));
}

TEST_F(AsciiFontsTest, MeasuresWidthsAndHeights) {
    FontsLoader& fonts = OpenTiny();
    EXPECT_EQ(fonts.GetWidthASCII(1, u"a\nb"), 12) << "line feeds measure as the space";
    // The widest line after wrapping, 8, and not the 20 that the text would take on one line.
    EXPECT_EQ(fonts.GetWidthExASCII(1, u"ab cd", 16, TEXT_ALIGN_TYPE::Left, FontStyle::None), 8);
    EXPECT_EQ(fonts.GetHeightASCII(1, u"ab cd", 16, TEXT_ALIGN_TYPE::Left, FontStyle::None), 12);
    fonts.set_HtmlMode(true);
    // In HTML mode each of the two lines counts 18 instead of 6.
    EXPECT_EQ(fonts.GetHeightASCII(1, u"ab cd", 16, TEXT_ALIGN_TYPE::Left, FontStyle::None), 36);
    // Switched off again, so that the empty text below is measured in the plain mode.
    fonts.set_HtmlMode(false);
    EXPECT_EQ(fonts.GetHeightASCII(1, u"", 16, TEXT_ALIGN_TYPE::Left, FontStyle::None), 0);
}

TEST_F(AsciiFontsTest, AHugeWidthIsCappedInTheBuffer) {
    FontsLoader& fonts = OpenTiny();
    const FontInfo info =
        fonts.GeneratePixelsASCII(1, u"ab", 0, 1'000'000'000, TEXT_ALIGN_TYPE::Right, FontStyle::None);
    // Without the cap, six rows of a billion pixels at 4 bytes each would ask for about 24 GB.
    EXPECT_EQ(info.Width, FontsLoader::MaxTextureSize);
    // The buffer has to agree with the reported width, or code that steps through the rows would
    // run past its end.
    EXPECT_EQ(info.Pixels.size(), static_cast<std::size_t>(FontsLoader::MaxTextureSize) * 6);
}

} // namespace
