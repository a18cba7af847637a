// The resizable window's frame and handle, the border strips as drawn, and the text-holding window's
// drawing while hidden.
#include <gtest/gtest.h>

#include "gumps/ResizableGump.h"
#include "gumps/TextContainerGump.h"
#include "gumps/controls/BorderControl.h"
#include "gumps/controls/ControlsFixture.h"
#include "ui/controls/Button.h"

namespace {

using Game::UI::Controls::BorderControl;
using Extent = ResizableGump::Size;

class ResizableGumpTest : public ControlsTest::ControlsFixture {
protected:
    // The art sizes are the base of the numbers below: border strips 4 thick in tiles 8 long, and
    // a handle of 10 x 10.
    void SetUp() override {
        ControlsFixture::SetUp();
        Gump(BorderControl::HorizontalArt, 8, 4);
        Gump(BorderControl::VerticalArt, 4, 8);
        Gump(ResizableGump::HandleNormal, 10, 10);
        Gump(ResizableGump::HandlePressed, 10, 10);
    }
    // The mouse state is shared between tests. A test that ends before ReleaseHandle would
    // otherwise leave the button down for the next one.
    void TearDown() override {
        Mouse::Current().LButtonPressed = false;
        ControlsFixture::TearDown();
    }

    std::shared_ptr<ResizableGump> Make(int w = 200, int h = 150, int minW = 100, int minH = 80) {
        auto window = ResizableGump::Create(world.Get(), w, h, minW, minH, 0, 0, 0);
        ui->Add(window);
        return window;
    }
    // A press on the handle at (100, 100), the pointer moved by (dx, dy), one frame.
    void DragHandle(ResizableGump& window, int dx, int dy) {
        // The press point and the pointer agree when the handle receives the press, so the drag
        // starts from zero. Only then does the pointer move, and the single Update turns the
        // distance into a new size.
        Mouse::Current().LButtonPressed = true;
        Mouse::Current().LClickPosition = {100, 100};
        Mouse::Current().Position = {100, 100};
        window.get_Handle()->InvokeMouseDown({100, 100}, MouseButtonType::Left);
        Mouse::Current().Position = {100 + dx, 100 + dy};
        window.Update();
    }
    void ReleaseHandle(ResizableGump& window) {
        // The handle gets its release while the button still counts as pressed, and no Update runs
        // in between.
        window.get_Handle()->InvokeMouseUp(Mouse::Current().Position, MouseButtonType::Left);
        Mouse::Current().LButtonPressed = false;
    }
};

TEST_F(ResizableGumpTest, TheHandleSitsTwoPixelsOutsideTheCornerAndTheFrameFollowsTheWindow) {
    const auto window = Make();
    // Window size less the handle's 10 plus 2: 200 - 10 + 2 = 192 and 150 - 10 + 2 = 142.
    EXPECT_EQ((Platform::Point{window->get_Handle()->X, window->get_Handle()->Y}),
              (Platform::Point{192, 142}));
    EXPECT_EQ(window->get_Border()->Width, 200);
    EXPECT_EQ(window->get_Border()->Height, 150);
    EXPECT_EQ(window->get_Children().front(), window->get_Border()) << "the frame is drawn behind the rest";
    EXPECT_FALSE(window->AcceptsMouse);
}

TEST_F(ResizableGumpTest, DraggingFollowsThePointerPerAxisDownToTheMinimumAndTheReleaseSettlesIt) {
    const auto window = Make();
    std::vector<Extent> before;
    // The callback is given the size from before the drag, so a listener has to read the new one
    // from the window.
    window->add_ResizeCompleted([&](ResizableGump&, Extent size) { before.push_back(size); });

    // The width would become 200 - 150 = 50 and is held at 100, while the height freely grows to
    // 150 + 30 = 180. Frame and handle follow in the same Update, the handle to 100 - 10 + 2 = 92.
    DragHandle(*window, -150, 30);
    EXPECT_EQ((Extent{window->Width, window->Height}), (Extent{100, 180}))
        << "width stops at its minimum only";
    EXPECT_EQ(window->get_Border()->Width, 100);
    EXPECT_EQ(window->get_Handle()->X, 92);

    ReleaseHandle(*window);
    EXPECT_EQ(window->get_LastSize(), (Extent{100, 180}));
    EXPECT_FALSE(window->get_IsResizing());
    EXPECT_EQ(before, (std::vector<Extent>{{200, 150}}));
    // One more frame after the release must not bring back the old size or go on following the
    // pointer.
    window->Update();
    EXPECT_EQ((Extent{window->Width, window->Height}), (Extent{100, 180}));
}

TEST_F(ResizableGumpTest, APressAndReleaseWithoutMovingStillCompletesWithTheUnchangedSize) {
    const auto window = Make();
    std::vector<Extent> before;
    window->add_ResizeCompleted([&](ResizableGump&, Extent size) { before.push_back(size); });
    // A drag of zero changes no size, yet listeners are still called once, so they cannot take the
    // call as a sign that the size differs.
    DragHandle(*window, 0, 0);
    ReleaseHandle(*window);
    EXPECT_EQ(before, (std::vector<Extent>{{200, 150}}));
    EXPECT_EQ((Extent{window->Width, window->Height}), (Extent{200, 150}));
}

TEST_F(ResizableGumpTest, ResizeWindowClampsToTheMinimumAndTakesEffectAtTheNextUpdate) {
    const auto window = Make();
    // The clamped size is returned at once, 50 raised to 100 and 300 kept, but the window itself
    // changes only in Update. Code that needs the new size in the same frame has to use the
    // returned value.
    EXPECT_EQ(window->ResizeWindow({50, 300}), (Extent{100, 300}));
    EXPECT_EQ((Extent{window->Width, window->Height}), (Extent{200, 150})) << "not before the update";
    window->Update();
    EXPECT_EQ((Extent{window->Width, window->Height}), (Extent{100, 300}));
    EXPECT_EQ(window->get_Handle()->Y, 292);
}

TEST_F(ResizableGumpTest, HidingTheBorderHidesTheHandleToo) {
    const auto window = Make();
    // The one switch governs both, since a handle left visible would float at the corner of a
    // window without a frame.
    window->set_ShowBorder(false);
    EXPECT_FALSE(window->get_Border()->IsVisible);
    EXPECT_FALSE(window->get_Handle()->IsVisible);
    window->set_ShowBorder(true);
    EXPECT_TRUE(window->get_Handle()->IsVisible);
}

TEST_F(ResizableGumpTest, TheBorderDrawsFourTiledStripsAndTheRightOneStartsLowerAndIsShorter) {
    struct Case {
        std::uint16_t hue;
        Platform::Vector3 vector;
    };
    for (const Case& c : {Case{0, {0, 0, 1}}, Case{33, {33, 1, 1}}}) {
        // A 16 x 16 frame with strips 4 thick, drawn at (10, 20): the bottom strip lies at 20 + 16
        // - 4 = 32 and the right one at 10 + 16 - 4 = 22. The right one starts at 20 + 4 / 2 = 22
        // and is 16 - 4 = 12 long, so it ends at 34.
        BorderControl border(0, 0, 16, 16, 4);
        border.Hue = c.hue;
        const std::vector<ControlTest::Drawn> drawn = DrawControl(border, 10, 20, 2);
        // Lengths are added up per strip, so the test does not depend on how many tiles make up a
        // side. rightStart begins far too large so that the first tile replaces it.
        float top = 0, bottom = 0, left = 0, right = 0, rightStart = 1e9f, rightEnd = 0;
        for (const ControlTest::Drawn& d : drawn) {
            EXPECT_EQ(d.hue, c.vector) << "hue " << c.hue;
            // The art's column separates horizontal from vertical pieces. After that y below 30
            // means the top strip and x below 20 the left one.
            if (d.column == ColumnOf(BorderControl::HorizontalArt)) {
                (d.y < 30 ? top : bottom) += d.w;
                EXPECT_TRUE(d.y == 20 || d.y == 32) << d.y;
            } else if (d.x < 20) {
                left += d.h;
            } else {
                EXPECT_EQ(d.x, 22);
                right += d.h;
                rightStart = std::min(rightStart, d.y);
                rightEnd = std::max(rightEnd, d.y + d.h);
            }
        }
        EXPECT_EQ(top, 16);
        EXPECT_EQ(bottom, 16);
        EXPECT_EQ(left, 16);
        EXPECT_EQ(right, 12) << "H - B";
        EXPECT_EQ(rightStart, 22) << "half the art's width lower";
        EXPECT_EQ(rightEnd, 34);
    }
}

TEST_F(ResizableGumpTest, AHiddenTextHoldingWindowStillQueuesItsTextsButNotItsChildren) {
    auto window = std::make_shared<TextContainerGump>(world.Get(), 0x40000001, 0);
    auto child = ControlTest::Make("child", nullptr, 0, 0, 10, 10);
    window->Add(child);
    for (const bool visible : {true, false}) {
        window->IsVisible = visible;
        ControlTest::RecordingRenderLists lists;
        float depth = 0;
        // Reset to -1 before each pass, so a depth of 0 or more can only come from the child being
        // queued in this pass.
        child->queuedDepth = -1;
        // The call reports success and adds the texts' one command in both passes; visibility
        // decides only about the children.
        EXPECT_TRUE(window->AddToRenderLists(lists, 5, 5, depth));
        EXPECT_EQ(lists.commands.size(), 1u) << "the texts' command";
        EXPECT_EQ(child->queuedDepth >= 0, visible);
    }
    EXPECT_FALSE(window->AcceptsMouse);
    EXPECT_FALSE(window->AcceptsKeyboard);
    window->Dispose();
    // The window object is still held here, so its text renderer can be inspected after Dispose,
    // when it must no longer be linked to a next one.
    EXPECT_EQ(window->get_TextRenderer().ChainNext, nullptr);
}

} // namespace
