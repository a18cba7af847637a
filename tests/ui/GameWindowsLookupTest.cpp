// The actions' window calls over a registry of open windows, the window manager and a camera.
#include "ui/GameWindowsLookup.h"
#include "ui/IFoldableWindow.h"

#include <gtest/gtest.h>

#include <memory>

#include "render/Camera.h"
#include "support/StubWindowRegistry.h"
#include "ui/TestWindow.h"
#include "ui/UIManager.h"

namespace {

using Kind = IGameWindows::Kind;

// The lookup gets its registry, window manager and camera through callbacks. It is the last
// member, so it is built after the objects they point to and destroyed before them.
class GameWindowsLookupTest : public ::testing::Test {
protected:
    GameWindowsLookupTest() : lookup([this] { return &registry; }, nullptr) {
        lookup.set_Manager([this] { return &ui; });
        lookup.set_Camera([this] { return &camera; });
    }

    TestSupport::StubWindowRegistry registry;
    // The window manager reads this rectangle through its host on each call. It stays empty until
    // a test gives it a size, which lets a window sit far outside at first.
    Platform::Rectangle client{};
    UIManager ui{[this] {
        UIManager::Host host;
        host.ClientBounds = [this] { return client; };
        return host;
    }()};
    // The zoom tests show the upper limit 2.5 and the step 0.1: one step in from the starting zoom
    // gives 0.9, and SetZoom(7.0f) stops at 2.5.
    Camera camera{0.5f, 2.5f, 0.1f};
    GameWindowsLookup lookup;
};

TEST_F(GameWindowsLookupTest, FindsAndClosesWindowsOfAKindWhateverTheirSerial) {
    EXPECT_EQ(lookup.FirstOpen(Kind::Spellbook), std::nullopt);
    registry.Open(WindowKind::Spellbook, 0x40000005);
    registry.Open(WindowKind::GridLoot, 0x40000001);
    registry.Open(WindowKind::GridLoot, 0x40000002);
    // The container shares its serial with a loot window, so the checks after DisposeAll prove
    // that windows are matched by kind and not by serial alone.
    registry.Open(WindowKind::Container, 0x40000001);
    EXPECT_EQ(lookup.FirstOpen(Kind::Spellbook), 0x40000005u);
    EXPECT_TRUE(lookup.IsOpen(Kind::GridLoot, 0x40000002));

    lookup.DisposeAll(Kind::GridLoot);
    EXPECT_FALSE(lookup.IsOpen(Kind::GridLoot, 0x40000001));
    EXPECT_FALSE(lookup.IsOpen(Kind::GridLoot, 0x40000002));
    EXPECT_TRUE(lookup.IsOpen(Kind::Container, 0x40000001));
    EXPECT_TRUE(lookup.IsOpen(Kind::Spellbook, 0x40000005));
}

TEST_F(GameWindowsLookupTest, ClosingEveryWindowKeepsTheOnesTheirOwnersKeep) {
    auto kept = std::make_shared<ControlTest::TestWindow>();
    auto closed = std::make_shared<ControlTest::TestWindow>();
    auto chat = std::make_shared<ControlTest::TestWindow>();
    ui.Add(kept);
    ui.Add(closed);
    ui.Add(chat);
    ui.ChatLine = chat;
    // The callback decides by identity and spares only kept. The chat window is not covered by it
    // and survives because it is the manager's ChatLine.
    lookup.Later.KeptOnCloseAll = [&kept](const Game::UI::Controls::Control& window) {
        return &window == kept.get();
    };
    lookup.CloseAllGumps();
    EXPECT_FALSE(kept->get_IsDisposed());
    EXPECT_TRUE(closed->get_IsDisposed());
    EXPECT_FALSE(chat->get_IsDisposed());
}

TEST_F(GameWindowsLookupTest, ZoomStepsMoveTheCameraWithinItsLimits) {
    // Zooming in shows less of the world: a smaller zoom value.
    lookup.ZoomIn();
    EXPECT_FLOAT_EQ(camera.get_Zoom(), 0.9f);
    lookup.ZoomOut();
    lookup.ZoomOut();
    EXPECT_FLOAT_EQ(camera.get_Zoom(), 1.1f);
    lookup.SetZoom(7.0f);
    EXPECT_FLOAT_EQ(camera.get_Zoom(), 2.5f);
}

TEST_F(GameWindowsLookupTest, WithoutItsSourcesNothingHappens) {
    // Both constructor callbacks are null and no manager or camera is set, so each call has to
    // check its source before using it. Queries answer with nothing or zero.
    GameWindowsLookup bare(nullptr, nullptr);
    bare.DisposeAll(Kind::GridLoot);
    bare.CloseAllGumps();
    bare.ZoomIn();
    bare.CloseAllHealthBars(1);
    bare.PasteIntoChat(u"x");
    bare.RequestQuitGame();
    bare.UseCounterBarSlot(u"1");
    EXPECT_EQ(bare.FirstOpen(Kind::Buff), std::nullopt);
    EXPECT_EQ(bare.ScreenPosition(Kind::Status, 0).X, 0);
}

} // namespace

namespace {

// A window that folds, as the container window does.
class FoldingWindow : public ControlTest::TestWindow, public IFoldableWindow {
public:
    bool get_IsMinimized() const override { return folded; }
    void set_IsMinimized(bool value) override { folded = value; }
    bool folded = false;
};

// The lookup reaches a window as a plain Control, so folding works only if that control also
// implements IFoldableWindow, as FoldingWindow does.
TEST_F(GameWindowsLookupTest, FoldingRaisingAndPullingInReachTheRealWindowOfTheKindAndSerial) {
    auto back = std::make_shared<FoldingWindow>();
    auto front = std::make_shared<ControlTest::TestWindow>();
    back->Width = back->Height = 100;
    back->set_OwnPlace({5000, 5000});
    ui.Add(back);
    ui.Add(front);
    ui.Update();
    // Only this pair of kind and serial finds a window; the neighbouring serial 0x40000002 gets
    // null and must read as not minimized.
    lookup.set_Windows([&](WindowKind kind, std::uint32_t serial) -> std::shared_ptr<Game::UI::Controls::Control> {
        return kind == WindowKind::Container && serial == 0x40000001 ? back : nullptr;
    });
    back->folded = true;
    EXPECT_TRUE(lookup.IsMinimized(Kind::Container, 0x40000001));
    EXPECT_FALSE(lookup.IsMinimized(Kind::Container, 0x40000002));
    lookup.SetMinimized(Kind::Container, 0x40000001, false);
    EXPECT_FALSE(back->folded);

    lookup.BringOnTop(Kind::Container, 0x40000001);
    // The front of the list is the topmost window.
    EXPECT_EQ(ui.get_Gumps().front(), back);
    // Shown inside the client area, as a resize would, while it keeps its own place.
    client = {0, 0, 800, 600};
    // The window is 100 by 100, so the furthest place inside the client is 800 - 100 = 700 and 600
    // - 100 = 500. Only X and Y change; OwnPlace keeps (5000, 5000).
    lookup.SetInScreen(Kind::Container, 0x40000001);
    EXPECT_EQ((Platform::Point{back->X, back->Y}), (Platform::Point{700, 500}));
    EXPECT_EQ(back->get_OwnPlace(), (Platform::Point{5000, 5000}));

    // A window the kind has none of, or one already closed, is left alone.
    back->Dispose();
    // The flag is set directly, past the lookup, so it would turn false if SetMinimized still
    // reached the disposed window.
    back->folded = true;
    lookup.SetMinimized(Kind::Container, 0x40000001, false);
    EXPECT_TRUE(back->folded);
}

} // namespace
