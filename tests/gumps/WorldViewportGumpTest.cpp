// The world viewport window: its frame around the camera's bounds, the DPI-scaled sizes and their
// minimum, the grip and drag clamps, the size packet's version threshold, the lock and the frame-only
// hit test.
#include <gtest/gtest.h>

#include "config/FrameClock.h"
#include "game/ItemHold.h"
#include "gumps/SystemChatControl.h"
#include "gumps/WorldViewportGump.h"
#include "gumps/controls/BorderControl.h"
#include "gumps/controls/ControlsFixture.h"
#include "scenes/GameScene.h"
#include "scenes/NullGameSceneHost.h"
#include "support/TestFonts.h"
#include "ui/controls/Button.h"
#include "ui/controls/StbTextBox.h"

namespace {

using Point = Platform::Point;

// The fixture places the camera at (100, 50) with a view of 800 x 600 in a client area of 1024 x
// 768. Most expected numbers follow from these and from the frame's width of 5.
class WorldViewportGumpTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        Gump(2103, 16, 16);
        Gump(2104, 16, 16);
        ProfileManager::Current->ChatFont = 0;
        world.EnterWorld();
        scene = std::make_unique<GameScene>(world.Get(), host, hold);
        scene->Camera.Bounds = {100, 50, 800, 600};
        client = {0, 0, 1024, 768};
    }
    // The order matters: the window was created with a reference to the scene, so it is disposed
    // of and dropped, also by ui, before the scene goes. The mouse state is shared between tests
    // and has to be released by hand.
    void TearDown() override {
        if (viewport)
            viewport->Dispose();
        viewport.reset();
        ui->Clear();
        ui->Update();
        scene.reset();
        Mouse::Current().LButtonPressed = false;
        Mouse::Current().ButtonHeld = false;
        ControlsFixture::TearDown();
    }
    WorldViewportGump& Make() {
        WorldViewportGump::Host hooks;
        // The hooks read the fixture's fields when they are called, so a test can change scale or
        // version after the window exists.
        hooks.DpiScale = [this] { return scale; };
        hooks.ClientVersion = [this] { return version; };
        viewport = WorldViewportGump::Create(world.Get(), *scene, history, hooks);
        ui->Add(viewport, false);
        // Packets sent during the setup are taken out, so that SizePackets finds only what the
        // test causes.
        world.Sent().Take();
        return *viewport;
    }
    Point Camera() const { return {scene->Camera.Bounds.x, scene->Camera.Bounds.y}; }
    Point View() const { return {scene->Camera.Bounds.width, scene->Camera.Bounds.height}; }
    Point Size() const { return {viewport->Width, viewport->Height}; }
    // A press on the grip, the pointer moved by the offset, one frame, the release.
    void DragGrip(Point offset) {
        Mouse::Current().LButtonPressed = true;
        Mouse::Current().ButtonHeld = true;
        Mouse::Current().LClickPosition = {500, 500};
        Mouse::Current().Position = {500, 500};
        viewport->get_Grip()->InvokeMouseDown(Mouse::Current().Position, MouseButtonType::Left);
        // The resize is measured from the click position, so only the offset matters, not the 500.
        // Update has to run while the button is still held, as that is where the new size is
        // applied.
        Mouse::Current().Position = {500 + offset.x, 500 + offset.y};
        viewport->Update();
        viewport->get_Grip()->InvokeMouseUp(Mouse::Current().Position, MouseButtonType::Left);
        Mouse::Current().LButtonPressed = false;
        Mouse::Current().ButtonHeld = false;
    }
    // Picks the packets with id 0xBF whose bytes 3 and 4 hold the subcommand 5. The length is
    // tested first, which keeps the indexes in range. Take empties the queue, so packets of other
    // kinds are dropped and a second call finds only newer ones.
    std::vector<std::vector<std::uint8_t>> SizePackets() {
        std::vector<std::vector<std::uint8_t>> found;
        for (const auto& p : world.Sent().Take())
            if (p.size() >= 13 && p[0] == 0xBF && p[3] == 0 && p[4] == 5)
                found.push_back(p);
        return found;
    }

    TestSupport::TestFonts fonts{"world-viewport"};
    // These are declared before the scene and the window that refer to them, because members are
    // destroyed in reverse order.
    NullGameSceneHost host;
    ItemHold hold;
    MessageHistory history;
    std::unique_ptr<GameScene> scene;
    std::shared_ptr<WorldViewportGump> viewport;
    float scale = 1.0f;
    std::uint32_t version = 0x07003200;
};

TEST_F(WorldViewportGumpTest, TheFrameLiesFivePixelsAroundTheCameraAndHoldsTheChatLine) {
    WorldViewportGump& window = Make();
    // The frame starts 5 pixels left of and above the camera, 100 - 5 and 50 - 5, and adds 5 on
    // both sides, so 800 x 600 becomes 810 x 610.
    EXPECT_EQ((Point{window.X, window.Y}), (Point{95, 45}));
    EXPECT_EQ(Size(), (Point{810, 610}));
    EXPECT_EQ(window.Layer, 2);
    EXPECT_TRUE(window.CanMove);
    EXPECT_FALSE(window.CanCloseWithRightClick);
    EXPECT_EQ(window.get_Border()->Width, 810);
    // Half of the 16-pixel grip lies beyond the corner: 810 - 8 = 802 and 610 - 8 = 602.
    EXPECT_EQ((Point{window.get_Grip()->X, window.get_Grip()->Y}), (Point{802, 602}))
        << "centred on the corner";
    const auto chat = window.get_ChatLine();
    EXPECT_EQ((Point{chat->X, chat->Y}), (Point{5, 5}));
    EXPECT_EQ((Point{chat->Width, chat->Height}), (Point{800, 600}));
    EXPECT_EQ(ui->ChatLine.Get(), chat);
    EXPECT_TRUE(ui->HasWorldViewport());
    EXPECT_EQ(window.get_GumpType(), GumpType::None) << "never saved";
}

TEST_F(WorldViewportGumpTest, ResizeGameWindowTakesPhysicalPixelsAndKeepsTheMinimum) {
    struct Case {
        float scale;
        Point size, view;
    };
    // The size is divided by the scale before the minimum applies: 1600 / 2 = 800, and 1001 / 1.5
    // = 667.3 gives 667, while 100 x 100 is raised to 640 x 480.
    const Case cases[] = {
        {1.0f, {100, 100}, {640, 480}},
        {2.0f, {1600, 1200}, {800, 600}},
        {1.5f, {1001, 1001}, {667, 667}},
    };
    WorldViewportGump& window = Make();
    for (const Case& c : cases) {
        scale = c.scale;
        // Cleared for each case, or the flag set by an earlier one would satisfy the check below.
        scene->ViewportChanged = false;
        EXPECT_EQ(window.ResizeGameWindow(c.size), c.view);
        EXPECT_EQ(View(), c.view);
        EXPECT_EQ(Size(), (Point{c.view.x + 10, c.view.y + 10}));
        EXPECT_EQ(window.get_ChatLine()->Width, c.view.x);
        EXPECT_TRUE(scene->ViewportChanged);
    }
}

TEST_F(WorldViewportGumpTest, TheGripResizesLiveWithinTheMinimumAndTheClientAreaAndTellsTheServer) {
    struct Case {
        Platform::Rectangle client;
        Point offset, view;
    };
    // The view here is the size during the drag. It ends 5 pixels short of the client area, so 800
    // + 500 stops at 1024 - 5 = 1019. In the last case that limit, 595 x 395, is below the minimum
    // and wins until the release, which brings back 640 x 480.
    const Case cases[] = {
        {{0, 0, 1024, 768}, {50, 20}, {850, 620}},
        {{0, 0, 1024, 768}, {500, 500}, {1019, 763}},
        {{0, 0, 1024, 768}, {-500, -500}, {640, 480}},
        {{0, 0, 600, 400}, {-500, -500}, {595, 395}},
    };
    WorldViewportGump& window = Make();
    for (const Case& c : cases) {
        client = c.client;
        window.ResizeGameWindow({800, 600});
        // The resize above may have sent a packet of its own, and exactly one is expected from the
        // drag.
        world.Sent().Take();
        DragGrip(c.offset);
        EXPECT_EQ(View(), (Point{std::max(c.view.x, 640), std::max(c.view.y, 480)}))
            << "the release applies the minimum again";
        const auto packets = SizePackets();
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_FALSE(window.get_IsResizing());
    }

    // The version is compared as a number, and this one lies below the threshold for the packet.
    version = 0x01FFFFFF;
    DragGrip({10, 10});
    EXPECT_TRUE(SizePackets().empty()) << "older clients are not told";
}

TEST_F(WorldViewportGumpTest, APressAnywhereOnTheGripThroughTheWindowManagerResizesTheView) {
    // The grip (16 x 16) is centred on the frame's corner: only its top-left quarter lies inside.
    struct Case {
        const char* where;
        Point fromCentre;
    };
    // Offsets count from the grip's centre, so (7, 7) is pixel 15 of 16, the last one that belongs
    // to it.
    const Case cases[] = {
        {"the top-left quarter", {-4, -4}},
        {"the top-right quarter", {4, -4}},
        {"the bottom-left quarter", {-4, 4}},
        {"the bottom-right quarter", {4, 4}},
        {"the centre", {0, 0}},
        {"the far corner", {7, 7}},
    };
    WorldViewportGump& window = Make();
    for (const Case& c : cases) {
        window.ResizeGameWindow({800, 600});
        ui->Update();
        const auto& grip = *window.get_Grip();
        const Point at{window.X + grip.X + grip.Width / 2 + c.fromCentre.x,
                       window.Y + grip.Y + grip.Height / 2 + c.fromCentre.y};
        Mouse::Current().Position = Mouse::Current().LClickPosition = at;
        // This update finds the control under the pointer. For three of the quarters it has to
        // look beyond the window's own rectangle, or the press would miss the grip.
        ui->Update();
        EXPECT_TRUE(ui->MouseOverControl.Get() == window.get_Grip()) << c.where;
        Mouse::Current().LButtonPressed = Mouse::Current().ButtonHeld = true;
        ui->OnMouseButtonDown(int(MouseButtonType::Left));
        Mouse::Current().Position = {at.x + 40, at.y + 30};
        ui->OnMouseDragging();
        ui->Update();
        Mouse::Current().LButtonPressed = Mouse::Current().ButtonHeld = false;
        ui->OnMouseButtonUp(int(MouseButtonType::Left));
        ui->Update();
        EXPECT_EQ(View(), (Point{840, 630})) << c.where;
        EXPECT_FALSE(window.get_IsResizing()) << c.where;
    }
}

TEST_F(WorldViewportGumpTest, WhileDraggingTheViewFollowsTheGripFrameByFrame) {
    WorldViewportGump& window = Make();
    Mouse::Current().LButtonPressed = Mouse::Current().ButtonHeld = true;
    Mouse::Current().LClickPosition = Mouse::Current().Position = {500, 500};
    window.get_Grip()->InvokeMouseDown(Mouse::Current().Position, MouseButtonType::Left);
    Mouse::Current().Position = {400, 700};
    window.Update();
    // Checked before any release: 100 pixels to the left make the width 700, and 200 down would
    // make the height 800, which is held at 768 - 5 = 763.
    EXPECT_EQ(View(), (Point{700, 763}));
    EXPECT_EQ(Size(), (Point{710, 773}));
}

TEST_F(WorldViewportGumpTest, WithTheWindowLockedNeitherTheGripNorADragChangesAnything) {
    // The lock is set before the window is made, since CanMove is read right after that.
    ProfileManager::Current->GameWindowLock = true;
    WorldViewportGump& window = Make();
    EXPECT_FALSE(window.CanMove);
    DragGrip({100, 100});
    EXPECT_EQ(View(), (Point{800, 600}));
    EXPECT_TRUE(SizePackets().empty());
}

TEST_F(WorldViewportGumpTest, ADropKeepsTheWindowWithinFivePixelsOfTheClientAreaAndTheCameraFollows) {
    struct Case {
        Point dropped, placed;
    };
    // The first drop would put the right edge at 300 + 810 = 1110. It may reach 1024 + 5 = 1029,
    // so x becomes 1029 - 810 = 219. The other two are stopped at -5.
    const Case cases[] = {
        {{300, 100}, {219, 100}},
        {{100, -200}, {100, -5}},
        {{-50, 50}, {-5, 50}},
    };
    WorldViewportGump& window = Make();
    for (const Case& c : cases) {
        window.set_OwnPlace(c.dropped);
        window.OnDragEnd(0, 0);
        EXPECT_EQ((Point{window.X, window.Y}), c.placed);
        EXPECT_EQ(Camera(), (Point{c.placed.x + 5, c.placed.y + 5}));
        if (c.dropped.x == 300) {
            EXPECT_EQ(window.X + window.Width, 1029) << "the right edge 5 pixels outside";
        }
    }

    // The position is that of the frame, so the camera lands 5 further in on both axes.
    window.SetGameWindowPosition({20, 30});
    EXPECT_EQ(Camera(), (Point{25, 35}));
}

TEST_F(WorldViewportGumpTest, OnlyTheFrameAndTheActiveEntryBelongToTheWindow) {
    WorldViewportGump& window = Make();
    // Points are relative to the window. Past the 5-pixel frame a point must not count as the
    // window's, or clicks meant for the world would end here.
    EXPECT_TRUE(window.Contains(3, 300)) << "3 pixels inside the left edge";
    EXPECT_FALSE(window.Contains(6, 300)) << "6 pixels inside: the world";
    EXPECT_TRUE(window.Contains(400, 608));
    const std::int32_t entry = window.get_ChatLine()->get_TextBox()->Height;
    // The entry's height depends on the font, so the point is worked out from it. The same point
    // goes back to the world once the entry is inactive.
    EXPECT_TRUE(window.Contains(400, 610 - 10 - entry + 1)) << "the active entry";
    window.get_ChatLine()->set_IsActive(false);
    EXPECT_FALSE(window.Contains(400, 610 - 10 - entry + 1));
    window.Dispose();
    // This point lies on the frame, so it is the disposal alone that excludes it.
    EXPECT_FALSE(window.Contains(1, 1));
}

TEST_F(WorldViewportGumpTest, TheWindowManagerResizesTheViewToTheFullWindow) {
    Make();
    ui->ResizeWorldViewport(1024, 768);
    EXPECT_EQ(View(), (Point{1024, 768}));
    // The view fills the client area exactly, which pushes the frame 5 pixels outside it on each
    // side.
    EXPECT_EQ((Point{viewport->X, viewport->Y}), (Point{-5, -5}));
    EXPECT_EQ(Camera(), (Point{0, 0}));
}

} // namespace
