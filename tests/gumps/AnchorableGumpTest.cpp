// Anchorable windows through the window manager: the snap candidate and side, taken cells, moving a
// group with and without Alt, the lock icon, closing a group and its end, and gumps.xml.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/Profile.h"
#include "gumps/AnchorableGump.h"
#include "gumps/GumpTestSupport.h"
#include "support/TestPaths.h"
#include "ui/GumpKinds.h"
#include "ui/GumpLayoutFile.h"

using namespace GumpFixtures;

namespace {

// The two numbers just have to differ: they end up in AnchorKind, and the tests use them to show
// that a window of one kind does not snap to a window of the other.
constexpr int ButtonKind = 1;
constexpr int HealthBarKind = 2;

// A 44 x 44 window of one cell, saved as a macro button.
class Cell : public AnchorableGump {
public:
    Cell(::World& world, int kind, int x, int y) : AnchorableGump(world) {
        AnchorKind = kind;
        X = x;
        Y = y;
        Width = Height = 44;
        // The matrix cell is as large as the window, so neighbours in a row lie 44 pixels apart:
        // 200, 244, 288.
        set_GroupMatrixWidth(44);
        set_GroupMatrixHeight(44);
        CanMove = true;
        WantsUpdateSize = false;
    }
    // This type decides under which number the window is saved. The round trip at the end
    // registers its factory under 7, and the two have to match for ReadGumps to build the windows
    // again.
    GumpType get_GumpType() const override { return GumpType::MacroButton; }
};

class AnchorableGumpTest : public WindowsFixture {
protected:
    AnchorManager& anchors() { return ui->get_AnchorManager(); }
    // The window goes into the shared manager, so mouse input can reach it, but it belongs to no
    // group until it is dropped on another one.
    std::shared_ptr<Cell> Open(int x, int y, int kind = ButtonKind) {
        auto window = std::make_shared<Cell>(world, kind, x, y);
        ui->Add(window);
        return window;
    }
    // Two windows side by side in one group: a at (200, 100), b right of it.
    std::pair<std::shared_ptr<Cell>, std::shared_ptr<Cell>> Pair() {
        auto a = Open(200, 100);
        auto b = Open(244, 100);
        // The dropped window comes first, the one it joins second. b already lies at 200 + 44 =
        // 244, so joining does not have to move it.
        anchors().DropControl(b, a);
        return {a, b};
    }
    bool Grouped(const Control& a, const Control& b) {
        // Two windows without a group both give null, which would compare equal, so the group is
        // tested for null first.
        const auto group = anchors().Get(&a);
        return group && group == anchors().Get(&b);
    }
    // Counts what the window queues for drawing. A cell at rest queues nothing, so a count of 1
    // means the snap preview or the lock.
    int Queued(AnchorableGump& window) {
        CountingLists lists;
        float depth = 0;
        window.AddToRenderLists(lists, window.X, window.Y, depth);
        return lists.added;
    }
};

} // namespace

TEST_F(AnchorableGumpTest, ADraggedWindowPreviewsAndSnapsBesideTheClosestOfItsKind) {
    auto target = Open(200, 100);
    auto far = Open(600, 400);
    auto dragged = Open(400, 100);
    // Pressed 10 pixels inside both edges, so during the drag the window's corner stays 10 left of
    // and 10 above the pointer.
    Press(410, 110);
    DragTo(240, 115); // the window now lies at (230, 105), over the target
    EXPECT_EQ(dragged->DropCandidate.lock(), target);
    EXPECT_EQ(Queued(*dragged), 1); // the snap preview
    Release();
    // The window was 30 to the right of the target and only 5 below it, so it takes the right
    // side: x becomes 200 + 44 and y goes back to the target's 100.
    EXPECT_EQ((Platform::Point{dragged->X, dragged->Y}), (Platform::Point{244, 100}));
    EXPECT_TRUE(Grouped(*dragged, *target));
    EXPECT_EQ(anchors().Get(far.get()), nullptr);
    // The release ends the preview: the candidate is cleared, and with it the one queued item.
    EXPECT_EQ(dragged->DropCandidate.lock(), nullptr);
    EXPECT_EQ(Queued(*dragged), 0);
}

TEST_F(AnchorableGumpTest, AHealthBarReleasedOverAButtonStaysWhereItWasDropped) {
    auto button = Open(200, 100, ButtonKind);
    auto bar = Open(400, 100, HealthBarKind);
    Drag(410, 110, 240, 115);
    // The pointer takes the same path as in the snapping test, moving the window by (-170, 5) from
    // (400, 100). With a different kind below it, nothing corrects that place.
    EXPECT_EQ((Platform::Point{bar->X, bar->Y}), (Platform::Point{230, 105}));
    EXPECT_EQ(anchors().Get(bar.get()), nullptr);
    EXPECT_EQ(anchors().Get(button.get()), nullptr);
}

TEST_F(AnchorableGumpTest, ATakenTargetCellLeavesTheWindowUnanchoredWhereItWasDropped) {
    auto top = Open(200, 100);
    auto below = Open(200, 144);
    anchors().DropControl(below, top);
    auto dropped = Open(500, 130);
    // Closest is the lower window; the side is above it, which the upper one holds.
    Drag(510, 140, 215, 140);
    // The move is 215 - 510 = -295, so x is 205. That lies 14 above the lower window but 30 below
    // the upper one, and since the cell above the lower window is taken, the drop neither snaps
    // nor joins.
    EXPECT_EQ((Platform::Point{dropped->X, dropped->Y}), (Platform::Point{205, 130}));
    EXPECT_EQ(anchors().Get(dropped.get()), nullptr);
    EXPECT_TRUE(Grouped(*top, *below));
}

TEST_F(AnchorableGumpTest, AltDuringAMoveDetachesUnlessTheProfileAsksAltToMove) {
    struct Case {
        bool holdAltToMove, alt, groupFollows;
    };
    // When the profile asks for Alt to move, Alt is part of an ordinary move and the group
    // follows. When it does not, Alt takes the dragged window out of the group, and a drag without
    // Alt moves both.
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{false, false, true}}) {
        ProfileManager::Current = std::make_shared<Profile>();
        ProfileManager::Current->HoldAltToMoveGumps = c.holdAltToMove;
        auto [a, b] = Pair();
        Input::Keyboard::Current().Alt = c.alt;
        Drag(210, 110, 110, 130);
        // The keyboard state is shared and outlives the drag, so Alt is let go by hand before the
        // next case.
        Input::Keyboard::Current().Alt = false;
        // The pointer moves by (-100, 20), which takes a from (200, 100) to (100, 120). If b
        // follows, it goes from (244, 100) to (144, 120).
        EXPECT_EQ((Platform::Point{a->X, a->Y}), (Platform::Point{100, 120}));
        const Platform::Point wantB = c.groupFollows ? Platform::Point{144, 120} : Platform::Point{244, 100};
        EXPECT_EQ((Platform::Point{b->X, b->Y}), wantB) << c.holdAltToMove << c.alt;
        EXPECT_EQ(Grouped(*a, *b), c.groupFollows);
        // The next case opens its pair at the same coordinates, so these windows must be gone by
        // then or the press could land on one of them.
        ui->Clear();
        ui->Update();
    }
}

TEST_F(AnchorableGumpTest, PressingAGroupedWindowRaisesTheWholeGroup) {
    auto [a, b] = Pair();
    auto other = Open(500, 500);
    Press(210, 110);
    Release();
    const auto& order = ui->get_Gumps();
    ASSERT_EQ(order.size(), 3u);
    // Three windows are listed and the ungrouped one is last, so a and b are both ahead of it
    // although the pointer touched only a.
    EXPECT_EQ(order.back(), other);
}

TEST_F(AnchorableGumpTest, TheLockShowsUnderAltForAGroupAndItsCornerDetaches) {
    auto [a, b] = Pair();
    auto lone = Open(500, 500);
    // The lock needs two things at once: a grouped window without Alt has none, and neither has a
    // lone window with Alt.
    EXPECT_FALSE(a->get_ShowLock());
    Input::Keyboard::Current().Alt = true;
    EXPECT_TRUE(a->get_ShowLock());
    EXPECT_FALSE(lone->get_ShowLock());
    EXPECT_EQ(Queued(*a), 1);

    // The 16 x 12 lock sits at the top-right: x 28..43, y 0..12 inclusive.
    struct Case {
        int x, y;
        MouseButtonType button;
        bool hasArt, detaches;
    };
    // The first two points are opposite corners of the lock and still count. The next three miss
    // it by one pixel on the left, below and on the right. The last two lie inside, but fail for
    // the wrong button and for missing art.
    const Case cases[] = {
        {28, 0, MouseButtonType::Left, true, true},   {43, 12, MouseButtonType::Left, true, true},
        {27, 5, MouseButtonType::Left, true, false},  {30, 13, MouseButtonType::Left, true, false},
        {44, 5, MouseButtonType::Left, true, false},  {30, 5, MouseButtonType::Right, true, false},
        {30, 5, MouseButtonType::Left, false, false},
    };
    for (const Case& c : cases) {
        // A case that detaches breaks up the pair, so it is joined again before the next one;
        // otherwise a later case could not show that the group stays.
        if (!Grouped(*a, *b))
            anchors().DropControl(b, a);
        services.textures.hasLock = c.hasArt;
        // The handler takes coordinates relative to the window, so (28, 0) is (228, 100) on
        // screen. Alt is still held from above.
        a->OnMouseUp(c.x, c.y, c.button);
        EXPECT_EQ(Grouped(*a, *b), !c.detaches) << c.x << "," << c.y;
    }
}

TEST_F(AnchorableGumpTest, AltRightClickClosesTheGroupAndAPlainOneOnlyTheWindow) {
    for (const bool alt : {true, false}) {
        auto a = Open(200, 100);
        auto b = Open(244, 100);
        auto c = Open(288, 100);
        // b joins a and c joins b, which puts the three in one group. The clicked window is at the
        // end of the row, so b and c are still neighbours once it is gone.
        anchors().DropControl(b, a);
        anchors().DropControl(c, b);
        Input::Keyboard::Current().Alt = alt;
        Press(210, 110, MouseButtonType::Right);
        Release(MouseButtonType::Right);
        Input::Keyboard::Current().Alt = false;
        EXPECT_TRUE(a->get_IsDisposed());
        EXPECT_EQ(b->get_IsDisposed(), alt);
        EXPECT_EQ(c->get_IsDisposed(), alt);
        if (!alt) {
            // Two are left, still one group.
            EXPECT_TRUE(Grouped(*b, *c));
        }
        ui->Clear();
        ui->Update();
    }
}

TEST_F(AnchorableGumpTest, ClosingOneOfTwoEndsTheGroup) {
    auto [a, b] = Pair();
    a->Dispose();
    // A group does not live on with a single member: b loses its group as soon as a is disposed.
    EXPECT_EQ(anchors().Get(b.get()), nullptr);
    // Without Alt the lock would be hidden in any case, so Alt is held to show that the missing
    // group is the reason.
    Input::Keyboard::Current().Alt = true;
    EXPECT_FALSE(b->get_ShowLock());
}

TEST_F(AnchorableGumpTest, AGroupComesBackFromGumpsXml) {
    ProfileManager::CharacterFolder = TestSupport::ScratchDir("AnchorableGump-RoundTrip");
    auto [a, b] = Pair();
    // The factory below builds identical windows, so the serials are what tells left from right
    // after reading.
    a->LocalSerial = 11;
    b->LocalSerial = 22;
    GumpLayoutFile::SaveGumps(*ui, world);

    GumpKinds kinds;
    // Windows are created at (0, 0), so the place (244, 100) checked at the end can only come from
    // the file or from rebuilding the group.
    kinds.Register(7, {[](World& w) { return std::make_shared<Cell>(w, ButtonKind, 0, 0); }, true, {}});
    // A second manager starts without groups, so the group found in it must have been built while
    // reading.
    UIManager fresh;
    const auto windows = GumpLayoutFile::ReadGumps(fresh, world, kinds);
    ProfileManager::CharacterFolder.clear();

    ASSERT_EQ(windows.size(), 2u);
    const auto group = fresh.get_AnchorManager().Get(windows[0].get());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->get_Width(), 2);
    EXPECT_EQ(group->At(0, 0)->LocalSerial, 11u);
    EXPECT_EQ(group->At(1, 0)->LocalSerial, 22u);
    EXPECT_EQ((Platform::Point{group->At(1, 0)->X, group->At(1, 0)->Y}), (Platform::Point{244, 100}));
}
