// Sprite fonts: the XNB reader on the embedded fonts and on broken files, DXT3, measuring and drawing
// strings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BatcherFixture.h"
#include "render/Fonts.h"
#include "render/FrameRenderer.h"
#include "render/SpriteFont.h"

using namespace Platform;

namespace {

// A sprite font file built field by field, so that a test can break any of them.
struct XnbFont {
    std::uint8_t version = 5;
    std::int32_t format = 0;
    std::int32_t width = 4;
    std::int32_t height = 4;
    // Four bytes for each of the 4 by 4 pixels. The size isn't derived from width and height, so a
    // test that changes one has to set the others to match, or leaves them apart on purpose.
    std::vector<std::uint8_t> data = std::vector<std::uint8_t>(4 * 4 * 4, 0xFF);
    std::vector<Rectangle> glyphs;
    std::vector<Rectangle> cropping;
    std::u16string characters;
    std::int32_t lineSpacing = 14;
    float spacing = 0;
    std::vector<Vector3> kerning;
    std::optional<char16_t> defaultCharacter;

    // A glyph of the whole sheet for each character, with one kerning triple and cell height.
    static XnbFont With(std::u16string chars, Vector3 k, std::int32_t cellHeight = 14) {
        // Index i means the same character in all four lists; tests change one entry or drop one
        // to break that.
        XnbFont f;
        for (char16_t c : chars) {
            f.characters.push_back(c);
            f.glyphs.push_back({0, 0, 4, 4});
            // The default cell height equals the default line spacing of 14, so a cell affects a
            // measured height only when a test makes it taller.
            f.cropping.push_back({0, 0, 4, cellHeight});
            f.kerning.push_back(k);
        }
        return f;
    }

    // Writes the fields in the order the reader expects them. Counts come from the lists
    // themselves, so a file with wrong counts has to be made by patching the bytes afterwards.
    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out = {'X', 'N', 'B', 'w', version, 0};
        // Little-endian, lowest byte first: 14 becomes 0E 00 00 00. The value is shifted as
        // unsigned, so a negative one keeps its bit pattern.
        auto i32 = [&](std::int32_t v) {
            for (int i = 0; i < 4; ++i)
                out.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
        };
        // The float's bits are copied unchanged, not converted to an integer value.
        auto f32 = [&](float v) {
            std::int32_t u;
            std::memcpy(&u, &v, 4);
            i32(u);
        };
        // Characters take one to three bytes: U+00E9 becomes C3 A9 and U+20AC becomes E2 82 AC.
        auto utf8 = [&](char16_t c) {
            if (c < 0x80) {
                out.push_back(std::uint8_t(c));
            } else if (c < 0x800) {
                out.push_back(std::uint8_t(0xC0 | c >> 6));
                out.push_back(std::uint8_t(0x80 | (c & 0x3F)));
            } else {
                out.push_back(std::uint8_t(0xE0 | c >> 12));
                out.push_back(std::uint8_t(0x80 | (c >> 6 & 0x3F)));
                out.push_back(std::uint8_t(0x80 | (c & 0x3F)));
            }
        };
        // The file size field. It stays 0, and the tests that load such a file show that the
        // reader does not depend on it.
        i32(0);
        out.push_back(2); // two readers
        for (const char* name : {"SpriteFontReader", "Texture2DReader"}) {
            // A single length byte is enough for names shorter than 128 characters.
            out.push_back(std::uint8_t(std::strlen(name)));
            out.insert(out.end(), name, name + std::strlen(name));
            i32(0);
        }
        // No shared resources, then the type ids of the font and of its texture. Ids count from 1
        // in the order of the readers above.
        out.insert(out.end(), {0, 1, 2});
        i32(format);
        i32(width);
        i32(height);
        // One mip level, followed by the byte count of its data.
        i32(1);
        i32(std::int32_t(data.size()));
        out.insert(out.end(), data.begin(), data.end());
        for (const auto* list : {&glyphs, &cropping}) {
            // Each list opens with a one-byte type id before its count. Tests that compute offsets
            // into the file have to include it.
            out.push_back(3);
            i32(std::int32_t(list->size()));
            for (const Rectangle& r : *list) {
                i32(r.x);
                i32(r.y);
                i32(r.width);
                i32(r.height);
            }
        }
        out.push_back(5);
        // This counts characters, not bytes; the two differ as soon as one lies outside ASCII.
        i32(std::int32_t(characters.size()));
        for (char16_t c : characters)
            utf8(c);
        i32(lineSpacing);
        f32(spacing);
        out.push_back(7);
        i32(std::int32_t(kerning.size()));
        for (const Vector3& k : kerning) {
            f32(k.x);
            f32(k.y);
            f32(k.z);
        }
        // The flag byte is written in either case, the character only if there is one.
        out.push_back(defaultCharacter ? 1 : 0);
        if (defaultCharacter)
            utf8(*defaultCharacter);
        return out;
    }
};

// One DXT3 block: alpha nibbles (pixel 0 first), c0, c1 and the 2-bit indices.
std::vector<std::uint8_t> Block(const std::array<int, 16>& alphas, std::uint16_t c0, std::uint16_t c1,
                                std::uint32_t indices) {
    std::vector<std::uint8_t> b(16);
    // Two pixels share a byte, the even one in the low nibble. Pixel 5 with alpha 15 sets byte 2
    // to F0.
    for (int p = 0; p < 16; ++p)
        b[std::size_t(p / 2)] |= std::uint8_t(alphas[std::size_t(p)] << ((p & 1) * 4));
    b[8] = std::uint8_t(c0);
    b[9] = std::uint8_t(c0 >> 8);
    b[10] = std::uint8_t(c1);
    b[11] = std::uint8_t(c1 >> 8);
    // Stored lowest byte first, so pixel 0 has the lowest two bits of indices and each byte holds
    // one row of four pixels.
    for (int i = 0; i < 4; ++i)
        b[std::size_t(12 + i)] = std::uint8_t(indices >> (8 * i));
    return b;
}

std::array<int, 16> Opaque() {
    std::array<int, 16> a;
    a.fill(15);
    return a;
}

std::array<std::uint8_t, 4> PixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

using Rgba = std::array<std::uint8_t, 4>;

} // namespace

class SpriteFontTest : public BatcherFixture {
protected:
    // Passes through the file bytes, so every font made here also exercises the reader.
    std::unique_ptr<SpriteFont> Make(const XnbFont& f) { return SpriteFont::Create(Device(), f.Bytes()); }
};

TEST_F(SpriteFontTest, TheEightEmbeddedFontsLoadWithTheirSheetsLineSpacingsAndCharacters) {
    const struct {
        int width, height, lineSpacing;
    } table[8] = {{64, 128, 14}, {128, 128, 15}, {128, 64, 15},  {128, 128, 16},
                  {128, 64, 22}, {128, 64, 17},  {128, 128, 17}, {128, 128, 14}};
    for (std::size_t i = 0; i < Fonts::Count; ++i) {
        const auto bytes = Fonts::EmbeddedFile(i);
        // Stops the test before the header bytes are read from a file that is too short.
        ASSERT_GT(bytes.size(), 16u) << i;
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "XNBw") << i;
        EXPECT_EQ(bytes[4], 5) << i;
        std::uint32_t size = 0;
        // The size field follows four letters, the version and the flags, hence offset 6.
        std::memcpy(&size, bytes.data() + 6, 4);
        EXPECT_EQ(size, bytes.size()) << i;

        auto font = SpriteFont::Create(Device(), bytes);
        EXPECT_EQ(font->get_Texture().Width(), table[i].width) << i;
        EXPECT_EQ(font->get_Texture().Height(), table[i].height) << i;
        EXPECT_EQ(font->get_LineSpacing(), table[i].lineSpacing) << i;
        EXPECT_EQ(font->get_Spacing(), 0.0f) << i;
        EXPECT_FALSE(font->get_DefaultCharacter()) << i;
        // The printable ASCII characters, 32 to 126. Index 0 is therefore the space, which the
        // width check on glyph 0 relies on.
        ASSERT_EQ(font->get_CharacterMap().size(), 95u) << i;
        for (std::size_t c = 0; c < 95; ++c)
            EXPECT_EQ(font->get_CharacterMap()[c], char16_t(32 + c)) << i;

        // Every glyph lies in the sheet; a letter's rectangle holds ink, the space has none.
        const std::vector<uint32_t> sheet = Read(font->get_Texture());
        for (const Rectangle& g : font->get_GlyphData()) {
            EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.Right() <= table[i].width && g.Bottom() <= table[i].height)
                << i;
        }
        const Rectangle a = font->get_GlyphData()[*font->GlyphIndex(u'A')];
        // Counts the pixels of the letter that are at least half opaque, so an empty or misplaced
        // rectangle fails.
        int ink = 0;
        for (int y = a.y; y < a.Bottom(); ++y)
            for (int x = a.x; x < a.Right(); ++x)
                ink += Color::FromPacked(sheet[std::size_t(y * table[i].width + x)]).a >= 128;
        EXPECT_GT(ink, 4) << i;
        EXPECT_EQ(font->get_GlyphData()[0].width, 0) << i;
        // Premultiplied white: transparent pixels are black, and no channel exceeds the alpha by more
        // than half a step of the block's four colours.
        int bright = 0;
        for (uint32_t p : sheet) {
            const Color c = Color::FromPacked(p);
            // The four colours of a block from black to white are 85 apart; half of that, rounded
            // up, is 43.
            bright += (c.a == 0 && c.r != 0) || c.r > c.a + 43;
        }
        EXPECT_EQ(bright, 0) << i;
    }
}

TEST_F(SpriteFontTest, FontsHoldsTheEightInOrderUntilDisposed) {
    Fonts::Initialize(Device());
    for (std::size_t i = 0; i < Fonts::Count; ++i)
        ASSERT_NE(Fonts::Get(i), nullptr) << i;
    // An index past the last font gives null and does not throw.
    EXPECT_EQ(Fonts::Get(8), nullptr);
    EXPECT_EQ(Fonts::Get(1)->get_LineSpacing(), 15);
    EXPECT_EQ(Fonts::Get(4)->get_LineSpacing(), 22);
    Fonts::Dispose();
    EXPECT_EQ(Fonts::Get(0), nullptr);

    // The frame renderer loads them at start and lets them go with its device.
    {
        // The fonts are static, so only the end of this inner scope, which destroys the renderer,
        // can clear them.
        FrameRenderer renderer;
        renderer.InitializeFonts(Device());
        EXPECT_NE(Fonts::Get(7), nullptr);
    }
    EXPECT_EQ(Fonts::Get(7), nullptr);
}

TEST_F(SpriteFontTest, MeasuringAddsBearingsAndCountsALineSpacingPerFinishedLine) {
    auto font = Make(XnbFont::With(u"AB?", {1, 5, 1}));
    const struct {
        std::u16string text;
        Vector2 size;
    } cases[] = {
        {u"", {0, 0}},         {u"AB", {14, 14}}, {u"A\nB", {7, 28}}, {u"AB\nA", {14, 28}},
        {u"A\r\rB", {14, 14}}, {u"\n", {0, 28}},  {u"AZ", {14, 14}}, // Z is drawn as '?'
    };
    // Each glyph advances 1 + 5 + 1 = 7. The width is that of the widest line, and a line break
    // adds 14 even with nothing after it, so a lone break is 28 high. An empty string measures 0,
    // not one line, and a carriage return adds nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(font->MeasureString(c.text), c.size) << std::string(c.text.begin(), c.text.end());
    }
}

TEST_F(SpriteFontTest, TheFirstGlyphOfALineTakesItsBearingAsAMagnitudeAndSpacingGoesBetweenGlyphs) {
    XnbFont f = XnbFont::With(u"j", {-2, 4, 1});
    f.spacing = 3;
    auto font = Make(f);
    // |-2| + 4 + 1, then -2 + 3 + 4 + 1.
    EXPECT_EQ(font->MeasureString(u"j").x, 7);
    // Only the first glyph turns its bearing positive, for 7. The second keeps -2 and adds 6,
    // making 13.
    EXPECT_EQ(font->MeasureString(u"jj").x, 13);
}

TEST_F(SpriteFontTest, OnlyTheLastLineGrowsForATallerGlyphCell) {
    XnbFont f = XnbFont::With(u"AT", {0, 4, 0});
    f.cropping[1].height = 20;
    auto font = Make(f);
    // A finished line counts 14 whatever its cells, so the tall T adds nothing here: 14 + 14. As
    // the last line it counts its full 20: 14 + 20 = 34.
    EXPECT_EQ(font->MeasureString(u"T\nA").y, 28);
    EXPECT_EQ(font->MeasureString(u"A\nT").y, 34);
}

TEST_F(SpriteFontTest, AMissingCharacterTakesTheDefaultThenQuestionMarkAndIsSkippedWithNeither) {
    XnbFont withDefault = XnbFont::With(u"A*?", {0, 4, 0});
    withDefault.kerning[1] = {0, 9, 0};
    withDefault.defaultCharacter = u'*';
    // The font also has a question mark with an advance of 4; 9 shows that the default comes
    // first.
    EXPECT_EQ(Make(withDefault)->MeasureString(u"Z").x, 9);

    XnbFont question = XnbFont::With(u"A?", {0, 4, 0});
    question.kerning[1] = {0, 6, 0};
    EXPECT_EQ(Make(question)->MeasureString(u"Z").x, 6);

    auto bare = Make(XnbFont::With(u"A", {0, 4, 0}));
    // The skipped character leaves no gap: two glyphs of 4 make 8.
    EXPECT_EQ(bare->MeasureString(u"AZA"), (Vector2{8, 14}));
    EXPECT_FALSE(bare->GlyphIndex(u'Z'));
    batcher_->DrawString(*bare, u"ZZ", 0, 0, Vector3{0, 0, 1}, 0);
    EXPECT_EQ(batcher_->QueuedCount(), 0u);
}

TEST_F(SpriteFontTest, ReadsSixteenBitUtf8CharactersAndTheDefaultCharacter) {
    XnbFont f = XnbFont::With(u"a\u00E9\u20AC", {0, 4, 0});
    f.defaultCharacter = u'\u20AC';
    auto font = Make(f);
    EXPECT_EQ(font->get_CharacterMap(), (std::vector<char16_t>{u'a', u'\u00E9', u'\u20AC'}));
    EXPECT_EQ(font->get_DefaultCharacter(), u'\u20AC');
    // An unknown character gives the index of the default, which is the third entry here.
    EXPECT_EQ(font->GlyphIndex(u'x'), 2u);
}

TEST_F(SpriteFontTest, ARawSheetIsTakenAsRgbaBytes) {
    XnbFont f = XnbFont::With(u"A", {0, 4, 0});
    f.width = 2;
    f.height = 1;
    f.data = {10, 20, 30, 40, 50, 60, 70, 80};
    auto font = Make(f);
    // Each pixel is four bytes in the order red, green, blue, alpha, with no change of order or
    // scaling on the way.
    EXPECT_EQ(Read(font->get_Texture()), (std::vector<uint32_t>{Color(10, 20, 30, 40).PackedValue(),
                                                                Color(50, 60, 70, 80).PackedValue()}));
}

TEST_F(SpriteFontTest, FileErrorsAreReportedAsTheirKind) {
    XnbFont v3 = XnbFont::With(u"A", {0, 4, 0});
    v3.version = 3;
    EXPECT_THROW(Make(v3), SpriteFont::InvalidVersionError);
    // Versions 4 and 5 are accepted; 3 and 6 are the nearest ones on either side.
    v3.version = 4;
    EXPECT_NO_THROW(Make(v3));
    try {
        v3.version = 6;
        Make(v3);
        // Reached only if nothing was thrown.
        FAIL();
    } catch (const SpriteFont::InvalidVersionError& e) {
        EXPECT_STREQ(e.what(), "Invalid XNB version");
    }

    XnbFont differ = XnbFont::With(u"AB", {0, 4, 0});
    // Two characters with one kerning triple: the lists must have equal lengths, since one index
    // is used for all of them.
    differ.kerning.pop_back();
    EXPECT_THROW(Make(differ), SpriteFont::FormatError);

    XnbFont shortSheet = XnbFont::With(u"A", {0, 4, 0});
    // The file states 63 bytes and holds 63, so the data does not run out. What fails is the
    // comparison with the 64 that 4 by 4 pixels need, which is why this is a format error.
    shortSheet.data.resize(63);
    EXPECT_THROW(Make(shortSheet), SpriteFont::FormatError);
    shortSheet.format = 5;
    shortSheet.data.assign(16, 0);
    // Blocks are 4 pixels wide, so a width of 5 rounds up to two blocks or 32 bytes, and only 16
    // are given.
    shortSheet.width = 5;
    EXPECT_THROW(Make(shortSheet), SpriteFont::FormatError) << "5 x 4 needs two blocks";

    XnbFont huge = XnbFont::With(u"A", {0, 4, 0});
    huge.width = 20000;
    huge.data.clear();
    EXPECT_THROW(Make(huge), SpriteFont::FormatError);
}

TEST_F(SpriteFontTest, EveryCutOfAFileAndEveryCountPastItsDataIsAnEndOfDataError) {
    // The two-byte character, used in the list and as the default, makes some cuts fall inside a
    // character.
    XnbFont f = XnbFont::With(u"A\u00E9", {1, 4, 1});
    f.defaultCharacter = u'\u00E9';
    const std::vector<std::uint8_t> whole = f.Bytes();
    ASSERT_NO_THROW(SpriteFont::Create(Device(), whole));
    // Starts with an empty file and ends one byte short of the whole.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(n));
        EXPECT_THROW(SpriteFont::Create(Device(), cut), SpriteFont::EndOfDataError) << n;
    }

    // The glyph count sits right after the sheet and its list type id.
    const std::size_t glyphCount =
        whole.size() - (4 + 32 + (1 + 4 + 32) + (1 + 4 + 3) + 8 + (1 + 4 + 24) + 3);
    // The offset was counted back from the end, 121 bytes for this font, so it holds only while f
    // keeps its contents. A count of 3 is one too many and makes the reader take later fields for
    // a rectangle; the huge count, at 16 bytes each, would not fit in 32 bits.
    for (std::uint32_t count : {3u, 0x7FFFFFFFu}) {
        std::vector<std::uint8_t> bad = whole;
        std::memcpy(bad.data() + glyphCount, &count, 4);
        EXPECT_THROW(SpriteFont::Create(Device(), bad), SpriteFont::EndOfDataError) << count;
    }
    std::vector<std::uint8_t> negative = whole;
    const std::uint32_t minusOne = 0xFFFFFFFFu;
    std::memcpy(negative.data() + glyphCount, &minusOne, 4);
    // A negative count can't be met by more data, so it is a format error and not an end of data.
    EXPECT_THROW(SpriteFont::Create(Device(), negative), SpriteFont::FormatError);
}

TEST(SpriteFontDxt3Test, Rgb565WidensEachChannelByTheRoundingFormula) {
    const struct {
        std::uint16_t color;
        std::uint8_t r, g, b;
    } cases[] = {{0xF800, 255, 0, 0}, {0x07E0, 0, 255, 0},     {0x001F, 0, 0, 255}, {0xFFFF, 255, 255, 255},
                 {0x0000, 0, 0, 0},   {0x8410, 132, 130, 132}, {0x0821, 8, 4, 8}};
    // 0x8410 holds 16, 32 and 16: 16 * 255 / 31 is 131.6 and becomes 132, while 32 * 255 / 63 is
    // 129.5 and becomes 130. Green has six bits, so its steps are finer.
    for (const auto& c : cases) {
        std::uint8_t r, g, b;
        SpriteFont::ConvertRgb565ToRgb888(c.color, r, g, b);
        EXPECT_EQ((Rgba{r, g, b, 0}), (Rgba{c.r, c.g, c.b, 0})) << std::hex << c.color;
    }
}

TEST(SpriteFontDxt3Test, AnOpaqueBlockOfIndexZeroIsSixteenPixelsOfTheFirstColour) {
    const auto rgba = SpriteFont::DecompressDxt3(Block(Opaque(), 0xF800, 0x001F, 0), 4, 4);
    ASSERT_EQ(rgba.size(), 64u);
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(PixelAt(rgba, 4, p % 4, p / 4), (Rgba{255, 0, 0, 255})) << p;
}

TEST(SpriteFontDxt3Test, IndicesPickTheColoursAndTheThirdsAlwaysAndAlphasAreNibblesTimesSeventeen) {
    std::array<int, 16> alphas;
    for (int p = 0; p < 16; ++p)
        alphas[std::size_t(p)] = p;
    // Row 0: indices 0, 1, 2, 3; every other pixel index 3. c0 < c1 still interpolates.
    const std::uint32_t indices = 0b11100100u | 0xFFFFFF00u;
    const auto rgba = SpriteFont::DecompressDxt3(Block(alphas, 0x001F, 0xF800, indices), 4, 4);
    // Pixel 0 takes the first colour, blue, and pixel 1 the second. Index 2 is two thirds of the
    // first and one third of the second, 170 blue and 85 red; index 3 is the reverse. DXT1 would
    // read c0 < c1 as a three-colour block, which DXT3 must not do.
    EXPECT_EQ(PixelAt(rgba, 4, 0, 0), (Rgba{0, 0, 255, 0}));
    EXPECT_EQ(PixelAt(rgba, 4, 1, 0), (Rgba{255, 0, 0, 17}));
    EXPECT_EQ(PixelAt(rgba, 4, 2, 0), (Rgba{85, 0, 170, 34}));
    EXPECT_EQ(PixelAt(rgba, 4, 3, 0), (Rgba{170, 0, 85, 51}));
    // The last pixel has alpha 15, and 15 * 17 = 255.
    EXPECT_EQ(PixelAt(rgba, 4, 3, 3), (Rgba{170, 0, 85, 255}));
}

TEST(SpriteFontDxt3Test, ASixBySixSheetUsesFourBlocksAndDropsTheirPixelsOutsideIt) {
    std::vector<std::uint8_t> data;
    const std::uint16_t colors[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    for (std::uint16_t c : colors) {
        const auto b = Block(Opaque(), c, 0, 0);
        data.insert(data.end(), b.begin(), b.end());
    }
    const auto rgba = SpriteFont::DecompressDxt3(data, 6, 6);
    ASSERT_EQ(rgba.size(), 6u * 6u * 4u);
    // Blocks run row by row, two across. These points lie in blocks 0, 1, 2 and 3 in turn, so a
    // swapped order or a wrong row length shows as a wrong colour.
    EXPECT_EQ(PixelAt(rgba, 6, 3, 3), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(rgba, 6, 4, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(rgba, 6, 0, 5), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(rgba, 6, 5, 5), (Rgba{255, 255, 255, 255}));
    // The missing byte holds only indices of row 7, outside the sheet, yet whole blocks are
    // required.
    EXPECT_THROW(SpriteFont::DecompressDxt3(std::span(data).first(63), 6, 6), SpriteFont::EndOfDataError);
}

TEST_F(SpriteFontTest, DrawStringPlacesGlyphsByCroppingAndBearingsAndSkipsCarriageReturns) {
    XnbFont f = XnbFont::With(u"AB", {1, 5, 1});
    f.cropping[1] = {2, 3, 4, 14};
    f.glyphs[1] = {1, 1, 2, 3};
    f.spacing = 0.5f;
    auto font = Make(f);
    batcher_->DrawString(*font, u"AB\r\nB", 10, 20, Vector3{4, 1, 0.5f}, 3);
    // The carriage return and the line break queue nothing.
    ASSERT_EQ(batcher_->QueuedCount(), 3u);
    const auto sprites = batcher_->QueuedSprites();
    // A: |1| + cropping 0; B: 1 + 0.5 + 7 (A's 1 + 5 + 1), + cropping (2, 3); the next line's B one line
    // lower.
    EXPECT_EQ(sprites[0].vertices[0].position, (Vector3{11, 20, 3}));
    // Cropping moves the glyph itself but not the pen: x is 10 + 8.5 + 2 = 20.5 and y is 20 + 3 =
    // 23.
    EXPECT_EQ(sprites[1].vertices[0].position, (Vector3{10 + 2 + 8.5f, 23, 3}));
    // Vertex 3 is the corner opposite vertex 0, so it adds the glyph's 2 by 3 size.
    EXPECT_EQ(sprites[1].vertices[3].position, (Vector3{10 + 2 + 8.5f + 2, 26, 3}));
    // A new line starts like the first: 10 + 1 + 2 = 13 across and 20 + 14 + 3 = 37 down, with no
    // spacing added.
    EXPECT_EQ(sprites[2].vertices[0].position, (Vector3{13, 37, 3}));
    // The glyph starts at pixel (1, 1) of a 4 by 4 sheet, hence a quarter each way.
    EXPECT_EQ(sprites[2].vertices[0].textureCoordinate, (Vector3{0.25f, 0.25f, 0}));
    EXPECT_EQ(sprites[2].vertices[0].hue, (Vector3{4, 1, 0.5f}));
    batcher_->DrawString(*font, u"", Vector2{0, 0}, Vector3{0, 0, 1}, 0);
    EXPECT_EQ(batcher_->QueuedCount(), 3u);
}

TEST_F(SpriteFontTest, DrawStringPutsTheSheetsPixelsOnTheTarget) {
    auto font = SpriteFont::Create(Device(), Fonts::EmbeddedFile(1));
    const std::size_t a = *font->GlyphIndex(u'A');
    const Rectangle glyph = font->get_GlyphData()[a];
    const Rectangle cell = font->get_CroppingData()[a];
    // The magnitude, as for any glyph that opens a line.
    const float left = std::abs(font->get_Kerning()[a].x);
    const std::vector<uint32_t> sheet = Read(font->get_Texture());

    Target(32, 32);
    batcher_->Begin();
    batcher_->DrawString(*font, u"A", 4, 2, Vector3{0, 0, 1}, 0);
    batcher_->End();
    const std::vector<uint32_t> pixels = Pixels();
    // Where the glyph's first pixel must land: the drawing position plus cropping, plus the
    // bearing across.
    const int ox = 4 + cell.x + int(left), oy = 2 + cell.y;
    int compared = 0;
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            Color texel = Color::FromPacked(sheet[std::size_t((glyph.y + y) * 128 + glyph.x + x)]);
            if (texel.a == 0)
                texel = Color::Transparent(); // the effect drops pixels without alpha
            EXPECT_TRUE(Near(texel, pixels[std::size_t((oy + y) * 32 + ox + x)])) << x << "," << y;
            compared += texel.a > 0;
        }
    }
    // Guards against a comparison of nothing but transparent pixels, which a blank target would
    // also pass.
    EXPECT_GT(compared, 10);
    EXPECT_EQ(pixels[std::size_t(oy * 32 + ox - 1)], 0u) << "nothing left of the glyph";
}
