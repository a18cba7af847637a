// Window anchoring: snapping direction and position, growing the grid, detaching, moving and
// closing a group.
#include <gtest/gtest.h>

#include "ui/TestWindow.h"
#include "ui/UIManager.h"

using ControlTest::TestWindow;
using Control = Game::UI::Controls::Control;

namespace {

// `anchors` refers to the manager inside `ui`, so `ui` must stay declared first.
struct Anchors {
    UIManager ui;
    AnchorManager& anchors = ui.get_AnchorManager();

    // `across` 2 gives a window 88 pixels wide that fills two cells of 44. Windows of different
    // `type` are of different kinds.
    std::shared_ptr<TestWindow> Open(int x, int y, int across = 1, int type = 1) {
        auto window = std::make_shared<TestWindow>(x, y, 44 * across, 44);
        window->across = across;
        window->anchorType = type;
        ui.Add(window);
        return window;
    }
};

} // namespace

TEST(AnchorManager, WindowsOfAnotherKindNeverSnap) {
    Anchors a;
    // The windows share 34 pixels of width, from 100 to 134, so it is the differing type that
    // keeps them apart. A refused snap shows as the dropped window's own position coming back.
    auto bar = a.Open(100, 100, 1, 2);
    auto button = a.Open(90, 100, 1, 1);
    EXPECT_EQ(a.anchors.GetCandidateDropLocation(bar, button), (Platform::Point{100, 100}));
    a.anchors.DropControl(bar, button);
    EXPECT_EQ(a.anchors.Get(bar.get()), nullptr);
    EXPECT_EQ(a.anchors.Get(button.get()), nullptr);
    EXPECT_EQ(a.anchors.ClosestOverlappingControl(bar), nullptr);
    EXPECT_EQ(a.anchors.ClosestOverlappingControl(button), nullptr);
}

TEST(AnchorManager, AWindowDroppedLeftOfALoneOneGrowsTheGridToTheLeft) {
    Anchors a;
    auto target = a.Open(200, 100);
    // The offset from the target is -30 across and 5 down, so the left side wins: x becomes 200 -
    // 44 = 156 and y takes the target's 100. The dropped window then gets column 0 and the target
    // shifts to column 1.
    auto dropped = a.Open(170, 105);
    EXPECT_EQ(a.anchors.ClosestOverlappingControl(dropped), target);
    EXPECT_EQ(a.anchors.GetCandidateDropLocation(dropped, target), (Platform::Point{200 - 44, 100}));
    a.anchors.DropControl(dropped, target);
    const auto group = a.anchors.Get(dropped.get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group, a.anchors.Get(target.get()));
    EXPECT_EQ(group->get_Width(), 2);
    EXPECT_EQ(group->get_Height(), 1);
    EXPECT_EQ(group->At(0, 0), dropped);
    EXPECT_EQ(group->At(1, 0), target);
    // Once grouped, the window snaps nowhere else.
    EXPECT_EQ(a.anchors.GetCandidateDropLocation(dropped, target), (Platform::Point{170, 105}));
}

TEST(AnchorManager, TheLargerShareOfOffsetPicksTheSideAndTiesGoVertical) {
    struct Case {
        int dx, dy;
        Platform::Point step;
        bool referenceIsWindow;
    };
    // Both windows are the same size, so the offsets compare directly: -30 against -13 goes left,
    // 13 against 13 is a tie and goes down, and no offset at all goes up. The reference is the
    // window for a step left or up and the target for a step right or down.
    const Case cases[] = {
        {-30, -13, {-1, 0}, true}, {30, 13, {1, 0}, false},  {13, 13, {0, 1}, false},
        {-13, -13, {0, -1}, true}, {13, -30, {0, -1}, true}, {0, 0, {0, -1}, true},
    };
    for (const Case& c : cases) {
        TestWindow target(100, 100, 44, 44);
        TestWindow window(100 + c.dx, 100 + c.dy, 44, 44);
        const AnchorManager::Direction d = AnchorManager::GetAnchorDirection(window, target);
        EXPECT_EQ(d.Step, c.step) << c.dx << "," << c.dy;
        EXPECT_EQ(d.Reference, c.referenceIsWindow ? static_cast<const Control*>(&window) : &target);
    }
}

TEST(AnchorManager, DetachingLeavesTwoAndDissolvesAPair) {
    Anchors a;
    auto first = a.Open(100, 100);
    auto second = a.Open(150, 100);
    auto third = a.Open(200, 100);
    a.anchors.DropControl(second, first);
    a.anchors.DropControl(third, second);
    const auto group = a.anchors.Get(first.get());
    ASSERT_EQ(group->Members().size(), 3u);
    EXPECT_EQ(group->At(2, 0), third);

    // Taking out the middle one empties cell 1 without closing the gap, since the outer two still
    // make a group.
    a.anchors.DetachControl(second.get());
    EXPECT_EQ(a.anchors.Get(second.get()), nullptr);
    EXPECT_EQ(a.anchors.Get(first.get()), group) << "the two left stay grouped though apart";
    EXPECT_EQ(a.anchors.Get(third.get()), group);
    EXPECT_EQ(group->At(1, 0), nullptr);

    // This would leave the third alone, and a group of one is not kept, so it loses its group too.
    a.anchors.DetachControl(first.get());
    EXPECT_EQ(a.anchors.Get(first.get()), nullptr);
    EXPECT_EQ(a.anchors.Get(third.get()), nullptr);
    EXPECT_TRUE(group->Members().empty());
    a.anchors.DetachControl(first.get()); // no group: nothing
}

TEST(AnchorManager, MovingOneMemberMovesEveryOtherOnceAlsoWhenItCoversSeveralCells) {
    Anchors a;
    auto wide = a.Open(100, 100, 2);
    auto right = a.Open(190, 100);
    auto below = a.Open(100, 150);
    a.anchors.DropControl(right, wide);
    a.anchors.DropControl(below, wide);
    const auto group = a.anchors.Get(wide.get());
    ASSERT_EQ(group->Members().size(), 3u);
    EXPECT_EQ(group->At(1, 0), wide);
    EXPECT_EQ(group->At(2, 0), right);
    EXPECT_EQ(group->At(0, 1), below);

    // The caller moves the dragged window itself and UpdateLocation moves the rest: `right` ends
    // at 190 + 10 = 200, not 210. `wide` sits in two cells and must still end at 110, not 120.
    right->X += 10;
    group->UpdateLocation(right.get(), 10, 0);
    EXPECT_EQ(wide->X, 110);
    EXPECT_EQ(below->X, 110);
    EXPECT_EQ(right->X, 200);

    group->MakeTopMost(a.ui);
    a.anchors.DisposeAllControls(below.get());
    EXPECT_TRUE(wide->get_IsDisposed() && right->get_IsDisposed() && below->get_IsDisposed());
    EXPECT_EQ(a.anchors.Get(wide.get()), nullptr);
}

TEST(AnchorManager, ATakenCellRefusesTheDrop) {
    Anchors a;
    auto first = a.Open(100, 100);
    auto second = a.Open(150, 100);
    // A snap to the right of `first` would give x 144, so the 150 expected below is the third
    // window's own position.
    auto third = a.Open(150, 100);
    a.anchors.DropControl(second, first);
    // Right of the first again: the cell holds the second.
    EXPECT_EQ(a.anchors.GetCandidateDropLocation(third, first), (Platform::Point{150, 100}));
    a.anchors.DropControl(third, first);
    EXPECT_EQ(a.anchors.Get(third.get()), nullptr);
    EXPECT_EQ(a.anchors.Get(first.get())->At(1, 0), second);
}
