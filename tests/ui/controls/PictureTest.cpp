// Pictures, the nine-piece frame and the expandable scroll.
#include <gtest/gtest.h>

#include "ControlArtFixture.h"
#include "ui/Mouse.h"
#include "ui/controls/Button.h"
#include "ui/controls/ExpandableScroll.h"
#include "ui/controls/GumpPicTiled.h"
#include "ui/controls/ResizePic.h"
#include "ui/controls/StaticPic.h"

using namespace Game::UI::Controls;

namespace {

using PictureTest = ControlTest::ControlArtFixture;

TEST_F(PictureTest, ATiledPictureFoldsAPointBackIntoOneTileOfItsMask) {
    Gump(40, 10, 10);
    GumpPicTiled tiled(40);
    // Two and a half tiles of 10, so the last tile is cut.
    tiled.Width = 25;
    // Forget earlier lookups, so that the list holds only what the next Contains asks for.
    art_.gumpPicks.clear();
    EXPECT_TRUE(tiled.Contains(23, 4));
    ASSERT_EQ(art_.gumpPicks.size(), 1u);
    // 23 is in the third tile, and 23 mod 10 is 3, so the mask is asked at 3, 4.
    EXPECT_EQ(art_.gumpPicks[0], std::make_tuple(40u, 3, 4));
    EXPECT_FALSE(tiled.Contains(27, 4)) << "past the width";
    const std::vector<ControlTest::Drawn> drawn = DrawControl(tiled, 0, 0);
    ASSERT_EQ(drawn.size(), 3u);
    // The tiles are 10, 10 and 5 wide and add up to the width of 25.
    EXPECT_EQ(drawn[2].w, 5);
}

TEST_F(PictureTest, AStaticPictureDrawsItsItemArtAtFullOpacityWithThePartialMode) {
    Static(0x0EED, 8, 6);
    // The top bit of 0x8021 asks for the partial mode, and the low part 0x21 is the hue.
    StaticPic pic(0x0EED, 0x8021);
    pic.Alpha = 0.5f;
    const std::vector<ControlTest::Drawn> drawn = DrawControl(pic, 3, 4);
    ASSERT_EQ(drawn.size(), 1u);
    // The hue goes out one lower, 0x21 to 0x20, with mode 2 for partial. The last value is the
    // opacity: it stays 1 although Alpha was set to 0.5.
    EXPECT_EQ(drawn[0].hue, (Platform::Vector3{0x20, 2, 1}));
    EXPECT_EQ(drawn[0].w, 8);
    EXPECT_TRUE(pic.Contains(7, 5));
    EXPECT_FALSE(pic.Contains(8, 5));
}

// Frames are built from consecutive arts starting at Base. How many of them a test registers
// decides the PieceCount of a frame made afterwards.
class FrameTest : public ControlTest::ControlArtFixture {
protected:
    static constexpr std::uint16_t Base = 3000;
    // Arts base to base + count - 1, each size x size.
    void Pieces(int count, int size) {
        for (int i = 0; i < count; ++i)
            Gump(Base + i, size, size);
    }
    // Draws the frame's pieces directly at 0, 0 and returns what was queued, so positions in the
    // result are relative to the frame's own corner.
    std::vector<ControlTest::Drawn> Internal(ResizePic& frame) {
        frame.DrawInternal(*batcher_, 0, 0, {0, 0, 1}, 1);
        return Queued();
    }
};

TEST_F(FrameTest, PiecesDrawInOrderWithTheirOffsetsAndTiledEdges) {
    Pieces(9, 10);
    ResizePic frame(Base);
    EXPECT_EQ(frame.PieceCount, 9);
    frame.Width = 30;
    frame.Height = 30;
    const std::vector<ControlTest::Drawn> drawn = Internal(frame);
    // Each piece is one tile here: the edges and centre are 10 x 10.
    const int expected[9][3] = {{0, 0, 0},  {1, 10, 0},  {2, 20, 0},  {3, 0, 10}, {5, 20, 10},
                                {6, 0, 20}, {7, 10, 20}, {8, 20, 20}, {4, 10, 10}};
    ASSERT_EQ(drawn.size(), 9u);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(drawn[k].column, ColumnOf(Base + expected[k][0])) << k;
        EXPECT_EQ(drawn[k].x, expected[k][1]) << k;
        EXPECT_EQ(drawn[k].y, expected[k][2]) << k;
    }
}

TEST_F(FrameTest, APieceAboveThePieceCountIsNotDrawnEvenWhenItsArtExists) {
    // With arts 0 to 4 only, the count is 5. There is no bottom row, so the left edge runs 30 - 10
    // = 20 pixels and takes two tiles. Art 4, the centre, exists but stays undrawn.
    Pieces(5, 10);
    ResizePic five(Base);
    five.Width = five.Height = 30;
    EXPECT_EQ(five.PieceCount, 5);
    EXPECT_EQ(Internal(five).size(), 5u) << "top-left, top, top-right, left (2 tiles); no centre";
    Gump(Base + 5, 10, 10);
    Gump(Base + 6, 10, 10);
    Gump(Base + 7, 10, 10);
    // Only the bottom-right art is absent now. The right and bottom edges have no corner to stop
    // at and fill 20 pixels each, two tiles. The sum is 1 top-left, 1 top, 1 top-right, 1 left, 2
    // right, 1 bottom-left, 2 bottom and 2 centre, which is 11.
    ResizePic eight(Base);
    eight.Width = eight.Height = 30;
    EXPECT_EQ(eight.PieceCount, 8);
    const std::vector<ControlTest::Drawn> drawn = Internal(eight);
    EXPECT_EQ(drawn.size(), 11u) << "all but the bottom-right, the right, bottom and centre in 2 tiles";
    EXPECT_EQ(drawn.back().column, ColumnOf(Base + 4)) << "the centre";
}

TEST_F(FrameTest, EdgesOfNegativeExtentDrawNothingAndAreNotHitTested) {
    Pieces(9, 20);
    ResizePic frame(Base);
    // Corners of 20 need 40 pixels, so the space between them is 30 - 20 - 20 = -10 in both
    // directions.
    frame.Width = frame.Height = 30;
    EXPECT_EQ(Internal(frame).size(), 4u) << "the corners only";
    art_.gumpPicks.clear();
    EXPECT_TRUE(frame.Contains(15, 15));
    // The point 15, 15 is within the top-left corner. Whatever else was asked on the way must be a
    // corner too, as an edge with a negative extent has no tile to fold a point into.
    for (const auto& [id, x, y] : art_.gumpPicks)
        EXPECT_TRUE(id == Base || id == Base + 2u || id == Base + 6u || id == Base + 8u) << id;
}

TEST_F(FrameTest, TheFrameHitsItsPiecesFoldedIntoTheirTiles) {
    Gump(Base, 10, 10);
    // The last argument limits the part of the art that can be hit. The top piece is solid in its
    // first column only, and pieces 2 to 8 nowhere, so a hit can come only from the top-left
    // corner or that column.
    Gump(Base + 1, 4, 10, Platform::Rectangle{0, 0, 1, 10});
    for (int i = 2; i < 9; ++i)
        Gump(Base + i, 10, 10, Platform::Rectangle{0, 0, 0, 0});
    ResizePic frame(Base);
    frame.Width = 40;
    frame.Height = 30;
    EXPECT_TRUE(frame.Contains(5, 5));
    // The top edge starts at 10 and its tile is 4 wide: 18 - 10 = 8 folds to column 0, a hit, and
    // 19 - 10 = 9 folds to column 1, a miss.
    EXPECT_TRUE(frame.Contains(18, 5)) << "the top's third tile, column 0";
    EXPECT_FALSE(frame.Contains(19, 5));
}

TEST_F(PictureTest, DraggingTheExpanderAboveTheMinimumHoldsTheScrollAtItUntilTheMouseComesBack) {
    for (int i = 0; i < 4; ++i)
        Gump(500 + i, 100, 40);
    Gump(0x082E, 20, 10);
    Gump(0x082F, 20, 10);
    const std::shared_ptr<ExpandableScroll> scroll = ExpandableScroll::Create(0, 0, 300, 500);
    // Children 0 to 3 are the four pieces of the scroll and child 4 is the expander that is
    // dragged.
    ASSERT_EQ(scroll->get_Children().size(), 5u);
    const std::shared_ptr<Control> expander = scroll->get_Children()[4];
    // The drag starts at y 300 with a height of 300, so further down a mouse y and the height it
    // asks for are the same number.
    Mouse::Current().Position = {50, 300};
    Mouse::Current().LButtonPressed = true;
    expander->InvokeMouseDown(Mouse::Current().Position, MouseButtonType::Left);
    // Moves only the mouse and lets Update do the resizing, because the scroll follows the mouse
    // position per update and not per event.
    const auto dragTo = [&](int y) {
        Mouse::Current().Position.y = y;
        scroll->Update();
        return scroll->ScrollHeight;
    };
    EXPECT_EQ(dragTo(290), 290);
    // The mouse asks for 250, but the height stops at the minimum of 274.
    EXPECT_EQ(dragTo(250), 274);
    // Moving back down by 20 must not grow the scroll yet. The height is measured from the start
    // of the drag and not from the clamped state, so it stays at 274 until the mouse has passed y
    // 274.
    EXPECT_EQ(dragTo(270), 274) << "still above the clamp point";
    EXPECT_EQ(dragTo(272), 274);
    EXPECT_EQ(dragTo(284), 284);
    // The bottom piece is 40 tall and the expander below it 10, so its top is at 284 - 50 = 234.
    EXPECT_EQ(scroll->get_Children()[3]->Y, 284 - 40 - 10) << "the bottom follows";
    expander->InvokeMouseUp(Mouse::Current().Position, MouseButtonType::Left);
    // After the release the mouse no longer changes the height.
    EXPECT_EQ(dragTo(400), 284);
    // The mouse state is shared by the whole process, so put it back for the tests that follow.
    Mouse::Current().LButtonPressed = false;
    Mouse::Current().Position = {};
    EXPECT_TRUE(ExpandableScroll::Create(0, 0, 300, 600)->get_IsDisposed()) << "missing art";
}

} // namespace
