// Rendered text over the game fonts loader: the pool, layout and re-layout, hue rules, alignment, line steps,
// underline, background, culling, hit tests and pixels drawn from the glyph atlas.
#include <gtest/gtest.h>

#include "TextFixture.h"
#include "render/PixelPicker.h"

using namespace Platform;

using RenderedTextTest = TextFixture;

// The pool is static and outlives a test, so each check compares with a count read shortly before
// rather than with a fixed number. This test itself leaves two more instances in the pool than it
// found, which is why the starting count is only bounded from below.
TEST_F(RenderedTextTest, ThePoolHandsOutTheLastReturnedInstanceAndTakesADestroyedOneBackOnce) {
    const std::size_t free = RenderedText::get_PoolCount();
    EXPECT_GE(free, std::size_t(RenderedText::InitialPoolSize) - texts_.size());
    RenderedText* a =
        RenderedText::Create(u"A", 0, 0, false, FontStyle::None, TEXT_ALIGN_TYPE::Left, 0, 30, false);
    EXPECT_EQ(RenderedText::get_PoolCount(), free - 1);
    EXPECT_FALSE(a->IsDestroyed);
    EXPECT_TRUE(a->get_HasContent());
    // The link is planted so that the reused instance can show, below, that Create starts with an
    // empty list.
    a->Links.push_back({u"x", 0, 0, 1, 1});
    a->Destroy();
    // The second call must change nothing. If it returned the instance again, the count would be
    // free + 1 and two later Create calls could share one object.
    a->Destroy();
    EXPECT_EQ(RenderedText::get_PoolCount(), free);
    EXPECT_TRUE(a->IsDestroyed);
    EXPECT_FALSE(a->get_HasContent()) << "a destroyed text has no content";

    RenderedText* b = Text(u"AA");
    // From here a and b are the same object, so a stale pointer to a destroyed text would see the
    // new owner's state.
    EXPECT_EQ(b, a);
    EXPECT_FALSE(b->IsDestroyed);
    EXPECT_TRUE(b->Links.empty());
    // Two glyphs of 4 pixels and the ASCII margin of 4 make 12.
    EXPECT_EQ(b->Width, 12);

    // An empty pool makes new instances; all of them come back.
    std::vector<RenderedText*> all;
    // Read after b was taken, so b is not in this count. Taking two more than the pool holds
    // forces two fresh instances, and these join the pool when destroyed, which makes it grow to
    // before + 2.
    const std::size_t before = RenderedText::get_PoolCount();
    for (std::size_t i = 0; i < before + 2; ++i)
        all.push_back(
            RenderedText::Create(u"", 0, 0, false, FontStyle::None, TEXT_ALIGN_TYPE::Left, 0, 30, false));
    EXPECT_EQ(RenderedText::get_PoolCount(), 0u);
    for (RenderedText* t : all)
        t->Destroy();
    EXPECT_EQ(RenderedText::get_PoolCount(), before + 2);
}

TEST_F(RenderedTextTest, SettingTheSameTextKeepsTheLayoutAndAnEmptyTextClearsIt) {
    RenderedText* t = Text(u"AA A");
    const MultilinesFontInfo* lines = t->get_Lines();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(t->Width, 20) << "16 pixels of glyphs and the ASCII margin of 4";
    EXPECT_EQ(t->Height, 6);
    EXPECT_EQ(t->LinesCount, 1);
    t->set_Text(u"AA A");
    // The unchanged pointer shows that an equal string returns early and does not lay the text out
    // again.
    EXPECT_EQ(t->get_Lines(), lines);
    t->set_Text(u"AAAA A");
    EXPECT_NE(t->get_Lines(), nullptr);
    // Five glyphs and one space at 4 pixels each give 24, plus the margin of 4. The new width is
    // what proves the second layout here.
    EXPECT_EQ(t->Width, 28);
    t->set_Text(u"");
    EXPECT_EQ(t->get_Lines(), nullptr);
    EXPECT_FALSE(t->get_HasContent());
    EXPECT_EQ(t->Width, 0);
    EXPECT_EQ(t->Height, 0);
}

// The pool hands back the same instance, which last held the same string. The shortcut for equal
// text must therefore not carry over from one life of an instance to the next, or the old font and
// width would stay in the layout.
TEST_F(RenderedTextTest, CreateLaysOutAgainWithTheNewFontAndWidthEvenForTheSameString) {
    RenderedText* first =
        RenderedText::Create(u"AAAA", 0, 0, false, FontStyle::None, TEXT_ALIGN_TYPE::Left, 0, 30, false);
    // A line's own width has no margin: four glyphs of 4 pixels are 16, where the text's Width
    // would add 4 more.
    ASSERT_EQ(first->get_Lines()->Width, 16);
    first->Destroy();
    RenderedText* again = Text(u"AAAA", 1, false, FontStyle::None, TEXT_ALIGN_TYPE::Left, 12);
    // Without this the test would prove nothing, since a different instance has no earlier layout
    // to keep.
    ASSERT_EQ(again, first);
    ASSERT_NE(again->get_Lines(), nullptr);
    EXPECT_EQ(again->get_Lines()->Width, 10) << "two 5-pixel glyphs of font 1 fit 12 pixels";
    EXPECT_EQ(again->get_Lines()->Count(), 2);
}

TEST_F(RenderedTextTest, TheDefaultFontFollowsTheClientVersion) {
    RenderedText* t = Text(u"A");
    // The first two versions are neighbours and pin the boundary: 0x03000564 is the lowest one
    // that takes font 1, and one less takes font 0.
    for (const auto& [version, font] : {std::pair{0x03000564u, 1}, {0x03000563u, 0}, {0x07003200u, 1}}) {
        auto services = RenderedText::GetServices();
        services.ClientVersion = version;
        RenderedText::SetServices(services);
        // The font is set anew for each version, and get_Font then gives the number that was
        // chosen, not the DefaultFont marker.
        t->set_Font(RenderedText::DefaultFont);
        EXPECT_EQ(t->get_Font(), font) << std::hex << version;
    }
    // A font named outright passes through unchanged, whatever the version.
    t->set_Font(7);
    EXPECT_EQ(t->get_Font(), 7);
}

// The vector holds the hue less one, the shader mode and the alpha. Hue 34 becomes 33, with mode 3
// for Unicode, 1 for ASCII fonts 5 and 8, and 2 for ASCII font 2. Hue 1 lowers to 0 and then takes
// mode 0 as well, so it gives the same vector as hue 0.
TEST_F(RenderedTextTest, HueVectorsLowerTheHueAndPickTheModeByFamilyAndFont) {
    const struct {
        bool unicode;
        std::uint8_t font;
        std::int32_t hue;
        Vector3 vector;
    } cases[] = {
        {false, 0, 0, {0, 0, 0.5f}},   {false, 0, 1, {0, 0, 0.5f}},   {false, 5, 34, {33, 1, 0.5f}},
        {false, 8, 34, {33, 1, 0.5f}}, {false, 2, 34, {33, 2, 0.5f}}, {true, 0, 34, {33, 3, 0.5f}},
        {true, 0, 1, {0, 0, 0.5f}},
    };
    for (const auto& c : cases) {
        RenderedText* t = Text(u"A", c.font, c.unicode);
        EXPECT_EQ(t->GetHueVector(c.hue, 0.5f), c.vector) << c.unicode << " " << int(c.font) << " " << c.hue;
    }
    // An ASCII text that keeps a mask draws hue 0 in its own hue.
    RenderedText* masked = Text(u"A", 2, false, FontStyle::None, TEXT_ALIGN_TYPE::Left, 0, 40, false, true);
    // The text was created in hue 40, so asking for hue 0 gives 40 - 1 = 39, and font 2 gives mode
    // 2.
    EXPECT_EQ(masked->GetHueVector(0, 1), (Vector3{39, 2, 1}));
}

TEST_F(RenderedTextTest, LinesStartByTheirAlignmentAndCentreDiffersByFamily) {
    // ASCII "A\nAAA" is 24 wide (12 + 4, then widened to the widest line's box); Unicode 22 wide,
    // its glyphs one pixel right of the pen.
    const struct {
        bool unicode;
        TEXT_ALIGN_TYPE align;
        std::int32_t width;
        // The x of the first glyph on each line. ASCII centring halves the free space, (24 - 4) >>
        // 1 = 10 and (24 - 12) >> 1 = 6. Right alignment takes off 10 more, giving 10 and 2.
        // Unicode centring gives 1 + 7 - 3 = 5 for the short line, while the widest line stays at
        // 1.
        std::int32_t first, second;
    } cases[] = {
        {false, TEXT_ALIGN_TYPE::Left, -1, 0, 0},
        {false, TEXT_ALIGN_TYPE::Center, 24, (24 - 4) >> 1, (24 - 12) >> 1},
        {false, TEXT_ALIGN_TYPE::Right, 24, 24 - 4 - 10, 24 - 12 - 10},
        {true, TEXT_ALIGN_TYPE::Center, 22, 1 + (22 - 8) / 2 - 6 / 2, 1 + 0},
        {true, TEXT_ALIGN_TYPE::Right, 22, 1 + 22 - 6 - 10, 1 + 0},
    };
    for (const auto& c : cases) {
        RenderedText* t = Text(u"A\nAAA", 0, c.unicode, FontStyle::None, c.align);
        // A width of -1 marks the row whose width is not checked.
        if (c.width >= 0) {
            EXPECT_EQ(t->Width, c.width);
        }
        batcher_->Begin();
        // After the batcher come x, y, depth and alpha; the last five arguments are the scale and
        // the source x, y, width and height. A source of 100 by 100 covers the whole text, so no
        // glyph is culled.
        ASSERT_TRUE(t->DrawGlyphs(*batcher_, 0, 0, 0, 1, 0, 1, 0, 0, 100, 100));
        const auto sprites = Queued();
        // The line break queues no sprite, so sprite 0 is the first line and sprite 1 opens the
        // second.
        ASSERT_EQ(sprites.size(), 4u);
        EXPECT_EQ(sprites[0].x, c.first) << c.unicode << int(c.align);
        EXPECT_EQ(sprites[1].x, c.second) << c.unicode << int(c.align);
        batcher_->End();
    }
}

TEST_F(RenderedTextTest, IndentedLeftLinesStartAtTheirIndent) {
    RenderedText* t = Text(u"AAAA AAAA", 0, false, FontStyle::Indentation, TEXT_ALIGN_TYPE::Left, 20);
    ASSERT_GT(t->LinesCount, 1);
    ASSERT_EQ(t->get_Lines()->Next->Indent, 14);
    t->DrawGlyphs(*batcher_, 0, 0, 0, 1, 0, 1, 0, 0, 100, 100);
    // The first line fills sprites 0 to 3 and the space after it draws nothing, so sprite 4 is the
    // first glyph of the indented line.
    EXPECT_EQ(Queued()[4].x, 14);
    RenderedText* plain = Text(u"AAAA AAAA", 0, false, FontStyle::None, TEXT_ALIGN_TYPE::Left, 20);
    plain->DrawGlyphs(*batcher_, 0, 0, 0, 1, 0, 1, 0, 0, 100, 100);
    EXPECT_EQ(Queued()[t->get_Lines()->CharCount - 1 + 4].x, 0);
}

TEST_F(RenderedTextTest, LinesStepByTheirHeightAndSevenLessInAsciiFontSix) {
    // Both lines hold the same letter, so the difference in y is exactly the line step. For ASCII
    // font 6 it is 6 - 7 = -1, which puts the second line one pixel above the first.
    for (const auto& [font, unicode, step] : {std::tuple{0, false, 6}, {6, false, 6 - 7}, {0, true, 7}}) {
        RenderedText* t = Text(u"A\nA", std::uint8_t(font), unicode);
        t->DrawGlyphs(*batcher_, 0, 10, 0, 1, 0, 1, 0, 0, 100, 100);
        const auto sprites = Queued();
        ASSERT_EQ(sprites.size(), 2u);
        EXPECT_EQ(sprites[1].y - sprites[0].y, step) << font << unicode;
        batcher_->End();
        batcher_->Begin();
    }
}

TEST_F(RenderedTextTest, SpacesAdvanceUndrawnAndGlyphsOverlappingTheSourceAreDrawnWhole) {
    RenderedText* t = Text(u"AA A");
    t->DrawGlyphs(*batcher_, 0, 0, 0, 1, 0, 1, 0, 0, 100, 100);
    // The space has no sprite but still moves the pen by 4, from 8 to 12.
    EXPECT_EQ(Queued(), (std::vector<Rectangle>{{0, 0, 4, 6}, {4, 0, 4, 6}, {12, 0, 4, 6}}));
    batcher_->End();

    // Source x 5 to 10: only the second glyph (4 to 7) overlaps; it is drawn whole, left of the corner.
    batcher_->Begin();
    // The second glyph lands at 30 + 4 - 5 = 29. The first ends before source x 5, and the third
    // starts at 12, past the source's end at 11.
    t->DrawGlyphs(*batcher_, 30, 2, 0.5f, 1, 0, 1, 5, 0, 6, 6);
    EXPECT_EQ(Queued(), (std::vector<Rectangle>{{29, 2, 4, 6}}));
    EXPECT_EQ(batcher_->QueuedSprites()[0].vertices[0].position.z, 0.5f);
    batcher_->End();

    // A source below the text draws nothing, yet reports a draw.
    batcher_->Begin();
    // The text is 6 high and the source starts at row 6, so every glyph is culled. The result
    // tells that the text could be drawn, not that something was queued, so a caller can't use it
    // as a visibility test.
    EXPECT_TRUE(t->DrawGlyphs(*batcher_, 0, 0, 0, 1, 0, 1, 0, 6, 100, 10));
    EXPECT_EQ(batcher_->QueuedCount(), 0u);
}

TEST_F(RenderedTextTest, ScaleMultipliesPositionsAndSizesTruncatingTowardZero) {
    RenderedText* t = Text(u"AA A");
    // The source offset is scaled and truncated by itself, 3 * 1.5 = 4.5 to 4, before it is taken
    // from x. Truncating the difference 10 - 4.5 instead would start the text at 5.
    t->DrawGlyphs(*batcher_, 10, 0, 0, 1, 0, 1.5f, 3, 0, 100, 100);
    // Origin 10 - trunc(4.5) = 6; glyphs at 6 + trunc(0, 6, 18), 6 wide.
    EXPECT_EQ(Queued(), (std::vector<Rectangle>{{6, 0, 6, 9}, {12, 0, 6, 9}, {24, 0, 6, 9}}));
}

TEST_F(RenderedTextTest, UnderlineSitsBelowTheLetterAAsWideAsTheLineAndIsCulledByTheSource) {
    RenderedText* t = Text(u"Aa", 0, true, FontStyle::Underline);
    // 'a' lies 2 below the line top and is 5 high: the line under it is at y 7, 11 wide.
    t->DrawGlyphs(*batcher_, 0, 0, 0, 0.5f, 0, 1, 0, 0, 100, 8);
    auto sprites = Queued();
    // The underline is queued after the two glyphs, so it is sprite 2.
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[2], (Rectangle{0, 7, 11, 1}));
    // The line has no hue of its own and carries just the alpha; its colour comes from the
    // one-colour texture, here white.
    EXPECT_EQ(batcher_->QueuedSprites()[2].vertices[0].hue, (Vector3{0, 0, 0.5f}));
    EXPECT_EQ(batcher_->QueuedTextures()[2], SolidColorTextureCache::GetTexture(0xFFFFFFFFu));
    batcher_->End();
    batcher_->Begin();
    // A source 7 high covers rows 0 to 6. The underline at row 7 falls out while both glyphs stay;
    // the height of 8 above just included it.
    t->DrawGlyphs(*batcher_, 0, 0, 0, 1, 0, 1, 0, 0, 100, 7);
    EXPECT_EQ(Queued().size(), 2u);
}

TEST_F(RenderedTextTest, AnHtmlBackgroundIsOneRectangleUnderTheWholeTextUnclipped) {
    // The text is created empty because HtmlBackground has to be set before the markup is laid
    // out. With the markup passed to Create, the layout would run before the flag is on.
    RenderedText* t =
        RenderedText::Create(u"", 0xFFFF, 0, true, FontStyle::None, TEXT_ALIGN_TYPE::Left, 0, 30, true);
    texts_.push_back(t);
    t->HtmlBackground = true;
    t->set_Text(u"<body bgcolor=\"#FF0000\">A</body>");
    ASSERT_NE(t->BackgroundColor, 0u);
    // The source is a single pixel at (2, 3). The rectangle moves by that offset, to 20 - 2 = 18
    // and 20 - 3 = 17, but keeps the full size of the text.
    t->DrawGlyphs(*batcher_, 20, 20, 0, 0.75f, 0, 1, 2, 3, 1, 1);
    const auto sprites = Queued();
    // Just the first sprite matters: the background must come before the glyphs, or it would cover
    // them.
    ASSERT_GE(sprites.size(), 1u);
    EXPECT_EQ(sprites[0], (Rectangle{18, 17, t->Width, t->Height}));
    EXPECT_EQ(batcher_->QueuedTextures()[0], SolidColorTextureCache::GetTexture(t->BackgroundColor));
    EXPECT_EQ(batcher_->QueuedSprites()[0].vertices[0].hue, (Vector3{0, 0, 0.75f}));
}

TEST_F(RenderedTextTest, HitTestsUseTheRectangleOrTheKeptMask) {
    RenderedText* plain = Text(u"o");
    // The point (1, 4) is the hole of the o. It hits here because a text without a mask is tested
    // as a plain rectangle.
    EXPECT_TRUE(plain->PixelCheck(1, 4));
    // The right edge is exclusive: valid x values run from 0 to Width - 1.
    EXPECT_FALSE(plain->PixelCheck(plain->Width, 0));
    EXPECT_FALSE(plain->PixelCheck(0, -1));
    EXPECT_FALSE(Text(u"  ")->PixelCheck(0, 0)) << "white space never hits";

    // An ASCII text keeps its mask under hue 0x7FFF and is tested there in any hue.
    RenderedText* masked =
        Text(u"o", 0, false, FontStyle::None, TEXT_ALIGN_TYPE::Left, 0, 0x7FFF, false, true);
    // The hue changes after the mask was stored. The hits below show that the lookup does not
    // follow the new hue 33 for an ASCII text.
    masked->set_Hue(33);
    for (RenderedText* t : {masked}) {
        EXPECT_TRUE(t->PixelCheck(0, 2)) << "the ring of the o";
        EXPECT_FALSE(t->PixelCheck(1, 4)) << "its hole";
        EXPECT_FALSE(t->PixelCheck(0, 0)) << "above the glyph";
    }
    // One created in another hue has no mask under 0x7FFF.
    EXPECT_FALSE(
        Text(u"oo", 0, false, FontStyle::None, TEXT_ALIGN_TYPE::Left, 0, 12, false, true)->PixelCheck(0, 2));

    RenderedText* unicode = Text(u"o", 0, true, FontStyle::None, TEXT_ALIGN_TYPE::Left, 0, 3, false, true);
    // A Unicode text finds its mask under its own hue, 3 here. Its glyph starts one pixel right of
    // the pen, so the ring is at x 1 and the hole at x 2.
    EXPECT_TRUE(unicode->PixelCheck(1, 2));
    EXPECT_FALSE(unicode->PixelCheck(2, 3));
}

TEST_F(RenderedTextTest, ADifferentHueOrCellRegeneratesAndAnEqualOneDoesNot) {
    PixelPicker& picker = RenderedText::get_Picker();
    RenderedText* t = Text(u"ooo", 0, true, FontStyle::None, TEXT_ALIGN_TYPE::Left, 0, 3, false, true);
    // Counted once the text exists, so its own mask under hue 3 is already included.
    const std::size_t masks = picker.get_Count();
    t->set_Hue(3);
    t->set_Cell(30);
    EXPECT_EQ(picker.get_Count(), masks);
    t->set_Hue(4);
    EXPECT_EQ(picker.get_Count(), masks + 1) << "a mask under the new hue";
    // The lookup has moved on to the mask stored under hue 4.
    EXPECT_TRUE(t->PixelCheck(1, 2));
    // The cell is not part of the mask's key. The text is laid out again, but the picker already
    // has an entry for this text and hue and adds none.
    t->set_Cell(20);
    EXPECT_EQ(t->get_Cell(), 20);
    EXPECT_EQ(picker.get_Count(), masks + 1) << "the same key keeps its first mask";
}

TEST_F(RenderedTextTest, LayoutQuestionsOfTheTextBox) {
    RenderedText* t = Text(u"A\nAAA", 0, false, FontStyle::None, TEXT_ALIGN_TYPE::Center);
    EXPECT_EQ(t->GetCharWidthAtIndex(0), 4);
    EXPECT_EQ(t->GetCharWidthAtIndex(1), Fonts().GetCharWidthASCII(0, u'\n')) << "past the stored characters";
    EXPECT_EQ(t->GetCharWidthAtIndex(2), 4);
    // The string has five characters, so index 5 is past its end and has no width.
    EXPECT_EQ(t->GetCharWidthAtIndex(5), 0);
    // Index 3 lies in the second line, and the row describes that line with its three characters.
    // Index 9 lies in no line: the two x values stay, and height and count are zero.
    EXPECT_EQ(t->GetLayoutRow(3), (TextEditRow{10, 10, 6, 0, 6, 3}));
    EXPECT_EQ(t->GetLayoutRow(9), (TextEditRow{10, 10, 0, 0, 0, 0}));
    // Left alignment gives x values 0 and 16, three glyphs of 4 and the margin; right alignment
    // gives the same two swapped.
    EXPECT_EQ(Text(u"AAA")->GetLayoutRow(0), (TextEditRow{0, 16, 6, 0, 6, 3}));
    EXPECT_EQ(Text(u"AAA", 0, false, FontStyle::None, TEXT_ALIGN_TYPE::Right)->GetLayoutRow(0),
              (TextEditRow{16, 0, 6, 0, 6, 3}));
    EXPECT_EQ(Text(u"")->GetLayoutRow(0), TextEditRow{});
    const auto [x, y] =
        Fonts().GetCaretPosASCII(0, u"A\nAAA", 3, 0, TEXT_ALIGN_TYPE::Center, FontStyle::None);
    // The expected point comes from the font loader, so this checks that both agree on the caret,
    // not where it is.
    EXPECT_EQ(t->GetCaretPosition(3), (Point{x, y}));
    EXPECT_EQ(t->GetCharWidth(u'A'), 4);
}

TEST_F(RenderedTextTest, TheDrawOverloadsClipAndClampAndNothingDrawsWithoutContentOrAtlas) {
    RenderedText* t = Text(u"AA A");
    EXPECT_FALSE(t->Draw(*batcher_, 10, 10, 0, 0, 0, 100, 100, 11, 0, 0)) << "offset beyond the clip";
    // A negative offset is refused too once its size exceeds the clip of 10.
    EXPECT_FALSE(t->Draw(*batcher_, 10, 10, 0, 0, 0, 100, 100, 0, -11, 0));
    EXPECT_EQ(batcher_->QueuedCount(), 0u);
    // The source is (4, 0) and min(100, 10 - 4) wide: only the second glyph.
    EXPECT_TRUE(t->Draw(*batcher_, 10, 10, 50, 0, 0, 100, 100, 4, 0, 0));
    // The source spans 4 to 10, so the glyph at 4 is drawn at the destination's x, 50, and the one
    // at 12 is culled.
    EXPECT_EQ(Queued(), (std::vector<Rectangle>{{50, 0, 4, 6}}));
    EXPECT_TRUE(t->Draw(*batcher_, 0, 0, 0, 0, 0, 100, 100, -5));
    EXPECT_EQ(batcher_->QueuedSprites().back().vertices[0].hue, NoHue) << "a negative hue draws unhued";
    EXPECT_TRUE(t->Draw(*batcher_, 0, 0, 0, 0, 0, 100, 100, 34));
    EXPECT_EQ(batcher_->QueuedSprites().back().vertices[0].hue, (Vector3{33, 2, 1}));
    batcher_->End();

    EXPECT_FALSE(Text(u"A", 50)->get_HasContent()) << "a font the loader lacks";
    EXPECT_FALSE(Text(u"A", 50)->Draw(*batcher_, 0, 0, 0, 0, 0, 100, 100, 0));
    auto services = RenderedText::GetServices();
    services.GlyphAtlas = nullptr;
    RenderedText::SetServices(services);
    // This text still has content; the missing atlas alone stops the drawing.
    EXPECT_FALSE(t->DrawGlyphs(*batcher_, 0, 0, 0, 1, 0, 1, 0, 0, 100, 100));
}

TEST_F(RenderedTextTest, AsciiGlyphsArePaintedFromTheAtlasAndUnicodeOnesInTheHueColour) {
    Target(32, 32);
    RenderedText* ascii = Text(u"A");
    RenderedText* hued = Text(u"A", 0, true, FontStyle::None, TEXT_ALIGN_TYPE::Left, 0, 1);
    batcher_->Begin();
    ascii->DrawGlyphs(*batcher_, 2, 3, 0, 1, 0, 1, 0, 0, 100, 100);
    hued->DrawGlyphs(*batcher_, 10, 20, 0, 1, 0, 1, 0, 0, 100, 100);
    batcher_->End();

    const FontGlyphAtlas::Entry& a = atlas_->GetEntry(0, u'A', false, false, false, false);
    std::vector<uint32_t> texel(1);
    a.Texture->GetData({a.Rect.x, a.Rect.y, 1, 1}, texel);
    ASSERT_NE(texel[0], 0u);
    // Drawn at (2, 3) and 4 by 6 in size, the glyph covers x 2 to 5 and y 3 to 8. The two points
    // are its opposite corners.
    EXPECT_TRUE(Near(Color::FromPacked(texel[0]), Pixels()[std::size_t(3 * 32 + 2)]));
    EXPECT_TRUE(Near(Color::FromPacked(texel[0]), Pixels()[std::size_t(8 * 32 + 5)]));
    // The first column right of the glyph must stay untouched.
    EXPECT_EQ(Pixel(6, 3), Color::Transparent());

    // Cell 30 of hue 1, drawn into the glyph; the glyph starts one pixel right of the pen.
    const Color red = Color::FromPacked(0xFF000000u | Hues().GetPolygoneColor(30, 1));
    EXPECT_TRUE(Near(red, Pixels()[std::size_t(20 * 32 + 11)]));
    // The glyph is 5 by 7: from (11, 20), its last pixel is at (15, 26).
    EXPECT_TRUE(Near(red, Pixels()[std::size_t(26 * 32 + 15)]));
    // The pen's own column stays empty.
    EXPECT_EQ(Pixel(10, 20), Color::Transparent());
}

TEST_F(RenderedTextTest, HtmlCharactersCarryTheirOwnColour) {
    Target(32, 32);
    RenderedText* t = Text(u"<basefont color=\"#00FF00\">A", 0, true, FontStyle::None, TEXT_ALIGN_TYPE::Left,
                           0, 0xFFFF, true);
    ASSERT_TRUE(t->get_HasContent());
    batcher_->Begin();
    t->DrawGlyphs(*batcher_, 0, 0, 0, 1, 0, 1, 0, 0, 100, 100);
    batcher_->End();
    const Color c = Pixel(2, 2);
    EXPECT_GT(c.g, 200);
    EXPECT_LT(c.r, 40);
    EXPECT_EQ(c.a, 255);
}

TEST_F(RenderedTextTest, TheGlyphAtlasRendersEachKeyAndColourOnce) {
    // The character takes 16 bits above the four flag bits, so the font starts at bit 20. This key
    // is 0x300000 | 0x410 | 0xD = 0x30041D; a narrower shift would let two characters or fonts
    // share an entry.
    EXPECT_EQ(FontGlyphAtlas::Key(3, u'A', true, true, false, true), 3u << 20 | 0x41u << 4 | 8 | 4 | 1);
    const FontGlyphAtlas::Entry& plain = atlas_->GetEntry(0, u'B', true, false, false, false);
    const std::size_t count = atlas_->get_Count();
    // Colour 0 means uncoloured: the plain entry comes back and neither count rises.
    const FontGlyphAtlas::Entry same = atlas_->GetColoredEntry(0, u'B', true, false, false, false, 0);
    EXPECT_EQ(same.Rect, plain.Rect);
    EXPECT_EQ(atlas_->get_Count(), count);
    EXPECT_EQ(atlas_->get_ColoredCount(), 0u);
    const auto red = atlas_->GetColoredEntry(0, u'B', true, false, false, false, 0xFF0000FFu);
    const auto again = atlas_->GetColoredEntry(0, u'B', true, false, false, false, 0xFF0000FFu);
    EXPECT_EQ(atlas_->get_ColoredCount(), 1u);
    EXPECT_EQ(red.Rect, again.Rect);
    // A coloured glyph has its own place in the atlas, so the plain one is not repainted.
    EXPECT_NE(red.Rect, plain.Rect);
    // A border adds a pixel round the glyph; bold one column.
    const auto& bordered = atlas_->GetEntry(0, u'B', true, true, true, false);
    // Bold widens the glyph but leaves its height alone: 7 by 9 from a glyph of 4 by 7.
    EXPECT_EQ(bordered.Width, 4 + 2 + 1);
    EXPECT_EQ(bordered.Height, 7 + 2);
    // A character the font lacks has no texture.
    const auto& missing = atlas_->GetEntry(0, u'Z', true, false, false, false);
    // A missing character still yields an entry, so callers must check Texture before drawing.
    EXPECT_EQ(missing.Texture, nullptr);
    EXPECT_EQ(missing.Width, 0);
    EXPECT_EQ(missing.Rect, Rectangle{});
    atlas_->Dispose();
    EXPECT_EQ(atlas_->get_Count(), 0u);
    EXPECT_EQ(atlas_->get_Atlas().get_PagesCount(), 0u);
}
