// The production game scene's input through the production host and the window manager: Tab asks
// for war only while no control holds the keys, and a held item drops from the hold the actions use.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/ClientServices.h"
#include "app/GameContext.h"
#include "app/SessionPacketServices.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/GameActions.h"
#include "game/ItemHold.h"
#include "game/Land.h"
#include "game/SelectedObject.h"
#include "packets/PacketHandlers.h"
#include "scenes/GameScene.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"

namespace {

using Bytes = TestSupport::SendCapture::Bytes;

// Runs the production game scene against a test world and judges it by the packets that leave and
// by the state of the window manager. SetUp builds the services first, finds the session behind
// the packet handlers, enters the world and only then lets the session make the scene. Tests call
// the scene's handlers directly and read the captured packets, and taking them empties the
// capture. Profile, keyboard, windows and item hold are reached through globals, so TearDown has
// to undo what a test left in them.
struct GameSceneInputWiringTest : ::testing::Test {
    TestSupport::TestWorld world;
    GameServices services;
    SessionPacketServices* session = nullptr;
    std::unique_ptr<GameScene> scene;

    void SetUp() override {
        AppTest::ResetGlobals(TestSupport::ScratchDir("scene-input-wiring"));
        ProfileManager::Current = std::make_shared<Profile>();
        ProfileManager::Current->HoldDownKeyTab = true;
        Input::Keyboard::Current().Alt = Input::Keyboard::Current().Ctrl = Input::Keyboard::Current().Shift =
            false;
        // The world is passed as a function, so it is looked up when needed and not stored at this
        // point.
        services = ClientServices::Create(world.Net(), [this] { return &world.Get(); });
        session = dynamic_cast<SessionPacketServices*>(&PacketHandlers::Handler().SessionServices());
        ASSERT_NE(session, nullptr);
        world.EnterWorld(100, 100);
        scene = session->MakeGameScene(world.Get());
        scene->Camera.Bounds = {0, 0, 800, 600};
        // Throws away what entering the world and making the scene have sent, so that a test finds
        // only its own packets.
        world.Sent().Take();
    }
    void TearDown() override {
        // A test may have pointed this at an object on its own stack, which is gone by now. It
        // must be cleared before the scene is taken down.
        scene->Selected().MouseOverObject = nullptr;
        GameActions::Windows().get_ItemHold().Clear();
        // The scene goes before the world is cleared and before the services are released, since
        // it was made over both.
        scene.reset();
        world->Clear();
        services = GameServices();
        AppTest::ResetGlobals();
    }

    UIManager& Windows() { return *std::dynamic_pointer_cast<UIManager>(services.windows); }
    void PressTab() {
        Platform::Event tab;
        // Key code 9 is Tab. The event's type stays unset because the handlers are called directly
        // and nothing has to dispatch on it.
        tab.key = 9;
        scene->OnKeyDown(tab);
        scene->OnKeyUp(tab);
    }
    std::vector<Bytes> WarRequests() {
        std::vector<Bytes> war;
        // Takes all captured packets and drops those that don't begin with 0x72, so a second call
        // returns only what was sent since. The check for empty packets guards the access to the
        // first byte.
        for (const Bytes& packet : world.Sent().Take()) {
            if (!packet.empty() && packet[0] == 0x72)
                war.push_back(packet);
        }
        return war;
    }
};

TEST_F(GameSceneInputWiringTest, TabReachesTheWorldOnlyWhileNoControlHoldsTheKeys) {
    PressTab();
    // With HoldDownKeyTab set, the press asks for war (second byte 1) and the release for peace
    // (second byte 0), so one PressTab gives two packets.
    const std::vector<Bytes> warThenPeace = {{0x72, 0x01, 0x32, 0x00, 0x00}, {0x72, 0x00, 0x32, 0x00, 0x00}};
    EXPECT_EQ(WarRequests(), warThenPeace);

    auto field = std::make_shared<Game::UI::Controls::Control>();
    field->AcceptsKeyboard = true;
    Windows().set_KeyboardFocusControl(field);
    PressTab();
    EXPECT_TRUE(WarRequests().empty()) << "the focused control has the key";

    // In this test, focusing the chat line leaves no control with the focus, and so Tab works for
    // the world again.
    ClientGameSceneHost(*services.context).FocusChatLine();
    EXPECT_EQ(Windows().get_KeyboardFocusControl(), nullptr);
    PressTab();
    EXPECT_EQ(WarRequests(), warThenPeace);
}

TEST_F(GameSceneInputWiringTest, AHeldItemDroppedOnTheWorldReachesTheDropRequest) {
    // A window manager that sees the pointer over the world view.
    UIManager::Host over;
    over.PointerInClient = [] { return true; };
    over.Viewport = [] { return std::optional<Platform::Rectangle>(Platform::Rectangle{0, 0, 800, 600}); };
    auto windows = std::make_shared<UIManager>(std::move(over));
    // The scene now meets this manager as the current one, while the services still hold the one
    // made in SetUp.
    IUIManager::set_Current(windows);
    Mouse::Current().Position = {400, 300};

    Land land(world.Get());
    land.X = 101;
    land.Y = 100;
    land.Z = 5;
    scene->Selected().MouseOverObject = &land;
    ItemHold& hold = GameActions::Windows().get_ItemHold();
    hold.IsHeld = true;
    hold.Serial = 0x40000099;

    // While a window is dragged the release is the window's.
    auto dragged = std::make_shared<Game::UI::Controls::Control>();
    windows->DraggingControl = dragged;
    windows->IsDraggingControl = true;
    // The refused release must leave the hold untouched, because the second release below drops
    // the same item.
    EXPECT_FALSE(scene->OnMouseUp(1));
    EXPECT_TRUE(world.Sent().Take().empty());
    windows->IsDraggingControl = false;

    EXPECT_TRUE(scene->OnMouseUp(1));
    const std::vector<Bytes> sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    const Bytes& drop = sent[0];
    ASSERT_GE(drop.size(), 10u);
    EXPECT_EQ(drop[0], 0x08);
    // The nine bytes after the packet id are the serial 0x40000099, high byte first, then x 101
    // and y 100 in two bytes each and z 5 in one. Bytes after these are not checked.
    EXPECT_EQ(Bytes(drop.begin() + 1, drop.begin() + 10),
              (Bytes{0x40, 0x00, 0x00, 0x99, 0x00, 101, 0x00, 100, 5}));
    EXPECT_FALSE(hold.IsHeld);
}

TEST_F(GameSceneInputWiringTest, AClickOnTheWorldClosesThePopupItMisses) {
    struct Case {
        Platform::Point mouse;
        bool closes;
    };
    // The popup starts at 100 and is 50 wide and high, so it covers 100 to 149. The far edge is
    // exclusive: 149 still hits it, 150 misses, and so does 99 on the near side.
    const Case cases[] = {{{100, 100}, false}, {{149, 149}, false}, {{150, 120}, true}, {{99, 120}, true}};
    for (const Case& c : cases) {
        auto popup = std::make_shared<Game::UI::Controls::Control>();
        popup->X = popup->Y = 100;
        popup->Width = popup->Height = 50;
        Windows().ShowGamePopup(popup);
        Mouse::Current().Position = c.mouse;
        scene->OnMouseUp(1);
        EXPECT_EQ(Windows().get_PopupMenu() == nullptr, c.closes) << c.mouse.x << "," << c.mouse.y;
        EXPECT_EQ(popup->get_IsDisposed(), c.closes);
        // Clears a popup that stayed open, so the next case starts without one.
        Windows().ShowGamePopup(nullptr);
    }
}

// The window manager asks the actions' hold: a held item that was not dropped yet keeps windows
// from being dragged, and a released one lets them go.
TEST_F(GameSceneInputWiringTest, WindowsAreNotDraggedWhileTheHeldItemWaitsForItsDrop) {
    auto window = std::make_shared<Game::UI::Controls::Control>();
    window->CanMove = true;
    ItemHold& hold = GameActions::Windows().get_ItemHold();
    hold.IsHeld = true;
    Windows().AttemptDragControl(window, true);
    EXPECT_FALSE(Windows().IsDraggingControl);
    // IsHeld stays true here, so it is the sent drop alone that allows the drag.
    hold.DropSent = true;
    Windows().AttemptDragControl(window, true);
    EXPECT_TRUE(Windows().IsDraggingControl);
}

} // namespace
