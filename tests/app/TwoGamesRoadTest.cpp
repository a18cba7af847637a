// Two games of the production program in one process, each over its own test shard on loopback: one
// after the other and side by side, each logs in, walks and speaks, keeps its own pointer and keys, and
// what one game installed never outlives it or reaches into the other; each reads and changes only its
// own settings, and what lies under the pointer in one game's world is that game's alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ProductionGameSupport.h"
#include "WorldViewRoad.h"
#include "config/CRVEnviroment.h"
#include "config/Settings.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/World.h"
#include "game/managers/AuraManager.h"
#include "login/LoginScene.h"
#include "network/EncryptionHelper.h"
#include "network/NetClient.h"
#include "network/NetClientExtPlugins.h"
#include "platform/Event.h"
#include "platform/GameWindow.h"
#include "render/RenderedText.h"
#include "scenes/GameScene.h"
#include "support/FakeMouseDevice.h"
#include "support/SampleGameFolder.h"
#include "support/TestLoginShard.h"
#include "support/WallClock.h"
#include "ui/InterfaceArt.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"

namespace {

using TestSupport::TestLoginShard;

TestLoginShard::Options Account(const char* character) {
    TestLoginShard::Options options;
    options.accounts = {{"tester", "s3cret", {TestLoginShard::Dressed(character, false)}}};
    return options;
}

constexpr std::uint32_t Coin = 0x4F000C01;

// A coin on the ground beside the character.
TestLoginShard::Options WithCoin(const char* character) {
    TestLoginShard::Options options = Account(character);
    options.worldPackets = {TestLoginShard::GroundItem(Coin, TestSupport::SampleGameFolder::GoldCoin,
                                                       TestSupport::SampleGameFolder::StartX,
                                                       TestSupport::SampleGameFolder::StartY + 2, 0)};
    return options;
}

// A neighbour beside the character.
TestLoginShard::Options WithNeighbour(const char* character) {
    TestLoginShard::Options options = Account(character);
    TestLoginShard::Mobile neighbour = TestLoginShard::SampleMobile();
    neighbour.name = "Cedric";
    options.mobiles = {neighbour};
    return options;
}

class TwoGamesRoad : public ::testing::Test {
protected:
    using Game = ProductionTest::Game;

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ProductionTest::PrepareFolder(TestSupport::ScratchDir("two-games-road"));
    }
    void TearDown() override {
        second.reset();
        first.reset();
        TestSupport::ScopedInputState::Reset();
        AppTest::ResetGlobals();
    }

    // A new game that logs into the shard by itself (the settings name the shard as the game starts).
    // With a frame rate, the game has a settings record of its own: the run's with that rate.
    static std::unique_ptr<Game> Start(const TestLoginShard& shard, std::int32_t ownFps = 0) {
        Settings& settings = *Settings::Current;
        settings.IP = "127.0.0.1";
        settings.Port = shard.LoginPort();
        settings.Username = "tester";
        settings.Password = "s3cret";
        settings.SaveAccount = false;
        settings.AutoLogin = true;
        // The test shard speaks without the login cipher.
        settings.Encryption = 0;
        CRVEnviroment::SkipLogin = true;
        CRVEnviroment::NoPing = true;
        LoginScene::Account.clear();
        LoginScene::RememberedSession.reset();
        if (ownFps == 0)
            return std::make_unique<Game>();
        auto own = std::make_shared<Settings>(settings);
        own->FPS = ownFps;
        return std::make_unique<Game>(std::make_shared<GameContext>(nullptr, nullptr, std::move(own)));
    }
    static World* InWorld(Game& game) {
        GameScene* scene = game.Context().CurrentGameScene();
        return scene && scene->IsLoaded() && scene->get_World().Player ? &scene->get_World() : nullptr;
    }
    // Frames of the games in turn, their clocks kept together (the frame clock is the process's).
    static bool FramesUntil(const std::vector<Game*>& games, const std::function<bool()>& done) {
        return TestSupport::FramesUntil(
            [&] {
                for (Game* game : games) {
                    for (Game* other : games)
                        game->clock->now = std::max(game->clock->now, other->clock->now);
                    game->Frame();
                }
                return done();
            },
            5000);
    }

    // The player asks for steps east until the shard has confirmed one.
    static bool WalkEast(const std::vector<Game*>& games, Game& game) {
        World* world = InWorld(game);
        if (!world)
            return false;
        const std::int32_t startX = world->Player->X;
        return FramesUntil(games, [&] {
            World* now = InWorld(game);
            if (!now)
                return false;
            if (now->Player->X > startX)
                return true;
            now->Player->Walk(2, false);
            return false;
        });
    }
    // The shard's game port heard the text as speech, with the keywords of the game's speech table.
    static bool HeardWithKeywords(const TestLoginShard& shard, const std::string& text) {
        for (const TestLoginShard::Packet& p : shard.Packets())
            if (p.server == TestLoginShard::Server::Game && p.bytes.size() > 12 && p.bytes[0] == 0xAD &&
                (p.bytes[3] & 0xC0) == 0xC0 &&
                std::search(p.bytes.begin(), p.bytes.end(), text.begin(), text.end()) != p.bytes.end())
                return true;
        return false;
    }
    static std::size_t Steps(const TestLoginShard& shard) {
        // A copy: the shard's thread goes on recording.
        const std::vector<TestLoginShard::Packet> packets = shard.Packets();
        return std::count_if(packets.begin(), packets.end(), [](const TestLoginShard::Packet& p) {
            return p.server == TestLoginShard::Server::Game && !p.bytes.empty() && p.bytes[0] == 0x02;
        });
    }
    // Logs in, walks a step and speaks a line with a keyword.
    static void Play(const std::vector<Game*>& games, Game& game, const TestLoginShard& shard,
                     const std::string& line) {
        ASSERT_TRUE(FramesUntil(games, [&] { return InWorld(game) != nullptr; })) << "into the world";
        ASSERT_TRUE(WalkEast(games, game)) << "a confirmed step";
        GameActions::Say(*InWorld(game), Utf::ToUtf16(line));
        ASSERT_TRUE(FramesUntil(games, [&] { return HeardWithKeywords(shard, line); })) << line;
    }

    static SelectedObject& Selected(Game& game) { return game.Context().CurrentGameScene()->Selected(); }
    // The pointer moved onto the object as its game drew it last, through the mouse device and the
    // window's motion event; frames of that game alone (its clock kept with the others') until its
    // world finds the object under it.
    bool Hover(const std::vector<Game*>& games, Game& game, GameObject& object) {
        return FramesUntil({&game}, [&] {
            for (Game* other : games)
                game.clock->now = std::max(game.clock->now, other->clock->now);
            const std::optional<Platform::Point> at = AppTest::ObjectInWindow(*game.controller, object);
            if (!at)
                return false;
            game.Context().MouseInput().set_Device(mouse);
            const Platform::Rectangle client = game.controller->get_ClientBounds();
            mouse->screen = {{0, 0}, client.width, client.height, client.width, client.height, 1.0f};
            mouse->inWindow = mouse->onDesktop = {float(at->x), float(at->y)};
            Platform::Event motion;
            motion.type = Platform::EventType::MouseMotion;
            game.controller->HandleSdlEvent(motion);
            return Selected(game).MouseOverObject == &object;
        });
    }
    // An event of the game's own window, through the event filter its loop feeds.
    static void Send(Game& game, std::uint32_t type, std::int32_t key = 0, std::uint16_t mod = 0) {
        Platform::Event event;
        event.type = type;
        event.windowId = game.controller->Window().Id();
        event.key = key;
        event.mod = mod;
        event.button = 1;
        game.controller->HandleSdlEvent(event);
    }
    // The pointer moves to that point of the game's window, as the game's mouse device reports it.
    static void PointAt(Game& game, TestSupport::FakeMouseDevice& device, Platform::Point at) {
        const Platform::Rectangle client = game.controller->get_ClientBounds();
        device.screen = {{0, 0}, client.width, client.height, client.width, client.height, 1.0f};
        device.inWindow = device.onDesktop = {float(at.x), float(at.y)};
        Send(game, Platform::EventType::MouseMotion);
    }
    static Platform::Point WorldCentre(Game& game, int dx) {
        const Platform::Rectangle view = game.Context().CurrentGameScene()->Camera.Bounds;
        return {view.x + view.width / 2 + dx, view.y + view.height / 2};
    }

    TestLoginShard shardA{Account("Ardan")};
    TestLoginShard shardB{Account("Brann")};
    std::shared_ptr<TestSupport::FakeMouseDevice> mouse = std::make_shared<TestSupport::FakeMouseDevice>();
    std::unique_ptr<Game> first;
    std::unique_ptr<Game> second;
};

TEST_F(TwoGamesRoad, AGameAfterAnEndedOneLogsInWalksAndSpeaksOverItsOwnShard) {
    first = Start(shardA);
    ASSERT_NO_FATAL_FAILURE(Play({first.get()}, *first, shardA, "guards one"));
    first.reset();
    EXPECT_EQ(RenderedText::GetServices().GlyphAtlas, nullptr) << "the ended game's texts left with it";

    second = Start(shardB);
    ASSERT_NO_FATAL_FAILURE(Play({second.get()}, *second, shardB, "guards two"));
    EXPECT_FALSE(HeardWithKeywords(shardA, "guards two"));
    EXPECT_FALSE(HeardWithKeywords(shardB, "guards one"));
    EXPECT_GE(Steps(shardB), 1u);
    EXPECT_TRUE(shardA.Faults().empty()) << shardA.Faults().front();
    EXPECT_TRUE(shardB.Faults().empty()) << shardB.Faults().front();
}

TEST_F(TwoGamesRoad, TwoGamesSideBySideEachKeepTheirOwnHooksAndOneOutlivesTheOther) {
    first = Start(shardA);
    ASSERT_TRUE(FramesUntil({first.get()}, [&] { return InWorld(*first) != nullptr; }));
    second = Start(shardB);
    const std::vector<Game*> both = {first.get(), second.get()};
    ASSERT_NO_FATAL_FAILURE(Play(both, *second, shardB, "guards bee"));
    ASSERT_NO_FATAL_FAILURE(Play(both, *first, shardA, "guards ay"));
    EXPECT_FALSE(HeardWithKeywords(shardA, "guards bee"));
    EXPECT_FALSE(HeardWithKeywords(shardB, "guards ay"));

    // Each connection has its own plug-in chain, each game its own window manager.
    const auto chainA = NetClientExt::GetPluginReceiveHook(first->Context().Connection());
    const auto chainB = NetClientExt::GetPluginReceiveHook(second->Context().Connection());
    EXPECT_TRUE(*chainA);
    EXPECT_TRUE(*chainB);
    EXPECT_NE(chainA.get(), chainB.get());
    EXPECT_NE(first->controller->Services().windows, second->controller->Services().windows);

    // The second game ends; the first keeps its chain, gets its texts and art back, and speaks on.
    second.reset();
    EXPECT_TRUE(*NetClientExt::GetPluginReceiveHook(first->Context().Connection()));
    EXPECT_EQ(RenderedText::GetServices().GlyphAtlas, first->controller->Container().GlyphAtlas.get());
    ASSERT_NE(InWorld(*first), nullptr);
    EXPECT_EQ(&InterfaceArt::Get(), &InWorld(*first)->Services().Textures());
    const std::size_t steps = Steps(shardA);
    ASSERT_TRUE(WalkEast({first.get()}, *first));
    EXPECT_GT(Steps(shardA), steps);
    GameActions::Say(*InWorld(*first), u"guards still");
    EXPECT_TRUE(FramesUntil({first.get()}, [&] { return HeardWithKeywords(shardA, "guards still"); }));
    EXPECT_FALSE(HeardWithKeywords(shardB, "guards still"));
    EXPECT_TRUE(shardA.Faults().empty()) << shardA.Faults().front();
}

// The older game ends while the newer one's context is current (it drew last): what the older one lets
// go is freed in its own context, and the newer one draws, walks and speaks on over its own objects.
TEST_F(TwoGamesRoad, TheOlderOfTwoGamesSideBySideEndsAndTheNewerDrawsWalksAndSpeaksOn) {
    first = Start(shardA);
    ASSERT_TRUE(FramesUntil({first.get()}, [&] { return InWorld(*first) != nullptr; }));
    second = Start(shardB);
    const std::vector<Game*> both = {first.get(), second.get()};
    ASSERT_NO_FATAL_FAILURE(Play(both, *first, shardA, "guards ay"));
    ASSERT_NO_FATAL_FAILURE(Play(both, *second, shardB, "guards bee"));

    first.reset();
    ASSERT_NE(InWorld(*second), nullptr);
    EXPECT_EQ(RenderedText::GetServices().GlyphAtlas, second->controller->Container().GlyphAtlas.get());
    EXPECT_EQ(&InterfaceArt::Get(), &InWorld(*second)->Services().Textures());
    const std::size_t steps = Steps(shardB);
    ASSERT_TRUE(WalkEast({second.get()}, *second));
    EXPECT_GT(Steps(shardB), steps);
    GameActions::Say(*InWorld(*second), u"guards alone");
    EXPECT_TRUE(FramesUntil({second.get()}, [&] { return HeardWithKeywords(shardB, "guards alone"); }));
    EXPECT_FALSE(HeardWithKeywords(shardA, "guards alone"));
    EXPECT_TRUE(shardA.Faults().empty()) << shardA.Faults().front();
    EXPECT_TRUE(shardB.Faults().empty()) << shardB.Faults().front();
}

TEST_F(TwoGamesRoad, TwoGamesSideBySideReadAndChangeOnlyTheirOwnSettings) {
    first = Start(shardA, 30);
    Settings& firstSettings = first->Context().GameSettings();
    ASSERT_NE(&firstSettings, Settings::Current.get());
    ASSERT_TRUE(FramesUntil({first.get()}, [&] { return InWorld(*first) != nullptr; }));

    // The second game waits on its login screen, over a record with another rate and the login cipher.
    Settings::Current->AutoLogin = false;
    const Settings runBefore = *Settings::Current;
    auto secondSettings = std::make_shared<Settings>(runBefore);
    secondSettings->FPS = 120;
    secondSettings->Encryption = 1;
    second = std::make_unique<Game>(std::make_shared<GameContext>(nullptr, nullptr, secondSettings));
    const std::vector<Game*> both = {first.get(), second.get()};
    ASSERT_TRUE(FramesUntil(both, [&] { return second->controller->CurrentScene() != nullptr; }));

    // Loading found the cipher of the client version and wrote it into the second game's record only.
    const EncryptionHelper* cipher = second->Context().Connection().Encryption();
    ASSERT_NE(cipher, nullptr);
    EXPECT_EQ(secondSettings->Encryption, static_cast<std::uint8_t>(cipher->Kind()));
    EXPECT_NE(secondSettings->Encryption, 1);
    EXPECT_EQ(firstSettings.Encryption, 0);
    EXPECT_EQ(Settings::Current->Encryption, runBefore.Encryption);

    // Each frame limiter and each world run at their own game's rate.
    EXPECT_FLOAT_EQ(first->controller->FrameIntervals[0], 1000.0f / 30);
    EXPECT_FLOAT_EQ(second->controller->FrameIntervals[0], 1000.0f / 120);
    EXPECT_EQ(InWorld(*first)->Services().HalfFrameInterval(), 33u / 2);

    // A new rate of the second game stays in its settings.
    second->controller->SetRefreshRate(500);
    EXPECT_EQ(secondSettings->FPS, 250);
    EXPECT_EQ(firstSettings.FPS, 30);
    EXPECT_EQ(Settings::Current->FPS, runBefore.FPS);
    EXPECT_FLOAT_EQ(first->controller->FrameIntervals[0], 1000.0f / 30);
    ASSERT_NO_FATAL_FAILURE(Play(both, *first, shardA, "guards own"));
    EXPECT_EQ(InWorld(*first)->Services().HalfFrameInterval(), 33u / 2);
    EXPECT_TRUE(shardA.Faults().empty()) << shardA.Faults().front();
}

class TwoGamesHoverRoad : public TwoGamesRoad {
protected:
    TestLoginShard shardC{WithCoin("Ardan")};
    TestLoginShard shardD{WithNeighbour("Brann")};
};

TEST_F(TwoGamesHoverRoad, HoveringAnItemOrAMobileInOneGamesWorldSelectsItThereAndLeavesTheOtherGameAlone) {
    first = Start(shardC);
    ASSERT_TRUE(
        FramesUntil({first.get()}, [&] { return InWorld(*first) && InWorld(*first)->FindItem(Coin); }));
    second = Start(shardD);
    const std::uint32_t neighbour = TestLoginShard::SampleMobile().serial;
    ASSERT_TRUE(FramesUntil({first.get(), second.get()},
                            [&] { return InWorld(*second) && InWorld(*second)->FindMobile(neighbour); }));
    ASSERT_NE(&Selected(*first), &Selected(*second)) << "a selection of each game's own";
    const std::vector<Game*> both = {first.get(), second.get()};

    // The first game's coin under its pointer.
    const BaseGameObject* otherBefore = Selected(*second).MouseOverObject;
    Item& coin = *InWorld(*first)->FindItem(Coin);
    ASSERT_TRUE(Hover(both, *first, coin)) << "the coin under the first game's pointer";
    EXPECT_EQ(Selected(*second).MouseOverObject, otherBefore) << "the second game's selection kept";
    EXPECT_NE(Selected(*second).MouseOverObject, &coin);

    // The second game's neighbour under its pointer; the first game still has its coin.
    Mobile& cedric = *InWorld(*second)->FindMobile(neighbour);
    ASSERT_TRUE(Hover(both, *second, cedric)) << "the neighbour under the second game's pointer";
    EXPECT_EQ(Selected(*first).MouseOverObject, &coin) << "the first game's selection kept";

    // The second game ends: its freed objects leave the first game's selection alone.
    second.reset();
    EXPECT_EQ(Selected(*first).MouseOverObject, &coin);

    // The pointer leaves the coin and comes back: the first game finds it under its pointer again.
    ASSERT_TRUE(FramesUntil({first.get()}, [&] {
        first->Context().MouseInput().set_Device(mouse);
        mouse->inWindow = mouse->onDesktop = {1.0f, 1.0f};
        Platform::Event motion;
        motion.type = Platform::EventType::MouseMotion;
        first->controller->HandleSdlEvent(motion);
        return Selected(*first).MouseOverObject != &coin;
    })) << "the pointer off the coin";
    EXPECT_TRUE(Hover({first.get()}, *first, coin)) << "the coin under the first game's pointer again";
    EXPECT_TRUE(shardC.Faults().empty()) << shardC.Faults().front();
    EXPECT_TRUE(shardD.Faults().empty()) << shardD.Faults().front();
}

TEST_F(TwoGamesRoad, TwoGamesSideBySideEachKeepTheirOwnPointerAndKeys) {
    first = Start(shardA);
    second = Start(shardB);
    const std::vector<Game*> both = {first.get(), second.get()};
    ASSERT_TRUE(FramesUntil(both, [&] { return InWorld(*first) && InWorld(*second); }))
        << "both in the world";
    Mouse& mouseA = first->Context().MouseInput();
    Mouse& mouseB = second->Context().MouseInput();
    const Input::Keyboard& keysA = first->Context().KeyboardInput();
    const Input::Keyboard& keysB = second->Context().KeyboardInput();
    ASSERT_NE(&mouseA, &mouseB);
    ASSERT_NE(&keysA, &keysB);
    // Each game's pointer is read through its own device: the window of its own controller.
    const auto deviceA = std::make_shared<TestSupport::FakeMouseDevice>();
    const auto deviceB = std::make_shared<TestSupport::FakeMouseDevice>();
    mouseA.set_Device(deviceA);
    mouseB.set_Device(deviceB);

    // The second game's pointer rests outside its window; the first one's hovers over its world.
    const Platform::Point restB{-40, -30};
    PointAt(*second, *deviceB, restB);
    const Platform::Point hoverA = WorldCentre(*first, 30);
    PointAt(*first, *deviceA, hoverA);
    EXPECT_EQ(&Mouse::Current(), &mouseA) << "the event's game reads its own pointer";
    ASSERT_TRUE(FramesUntil(both, [&] { return mouseA.Position == hoverA; }));
    EXPECT_EQ(mouseB.Position, restB) << "hovering in the first world left the second pointer";
    const auto windowsA = std::dynamic_pointer_cast<UIManager>(first->controller->Services().windows);
    const auto windowsB = std::dynamic_pointer_cast<UIManager>(second->controller->Services().windows);
    ASSERT_TRUE(windowsA && windowsB);
    // Each game's windows, after a frame of their own, find the pointer where their game has it.
    first->Frame();
    EXPECT_TRUE(windowsA->get_IsMouseOverWorld());
    second->Frame();
    EXPECT_FALSE(windowsB->get_IsMouseOverWorld());

    // A press in the first window is the first game's only.
    Send(*first, Platform::EventType::MouseButtonDown);
    EXPECT_TRUE(mouseA.LButtonPressed);
    EXPECT_FALSE(mouseB.LButtonPressed);
    EXPECT_EQ(mouseB.LastLeftButtonClickTime, 0u);
    Send(*first, Platform::EventType::MouseButtonUp);

    // Ctrl and Shift held in the first window: its world's aura mode sees them, the second's does not.
    constexpr std::int32_t LeftShift = 0x400000E1;
    constexpr std::int32_t LeftAlt = 0x400000E2;
    Send(*first, Platform::EventType::KeyDown, LeftShift, 0x0041);
    ASSERT_TRUE(FramesUntil(both, [] { return true; }));
    EXPECT_TRUE(keysA.Ctrl && keysA.Shift);
    EXPECT_EQ(keysA.LastKey, LeftShift);
    EXPECT_FALSE(keysB.Ctrl || keysB.Shift || keysB.Alt);
    EXPECT_EQ(keysB.LastKey, 0);
    ASSERT_TRUE(InWorld(*first)->AuraManager && InWorld(*second)->AuraManager);
    EXPECT_TRUE(InWorld(*first)->AuraManager->CtrlAndShiftHeld());
    EXPECT_FALSE(InWorld(*second)->AuraManager->CtrlAndShiftHeld());

    // Alt in the second window is the second game's; the first keeps its Ctrl and Shift.
    PointAt(*second, *deviceB, restB);
    Send(*second, Platform::EventType::KeyDown, LeftAlt, 0x0100);
    EXPECT_EQ(&Input::Keyboard::Current(), &keysB);
    ASSERT_TRUE(FramesUntil(both, [] { return true; }));
    EXPECT_TRUE(keysB.Alt);
    EXPECT_FALSE(keysB.Ctrl || keysB.Shift);
    EXPECT_TRUE(keysA.Ctrl && keysA.Shift && !keysA.Alt);
    EXPECT_EQ(mouseA.Position, hoverA);
    EXPECT_EQ(mouseB.Position, restB);

    Send(*first, Platform::EventType::KeyUp, LeftShift, 0);
    Send(*second, Platform::EventType::KeyUp, LeftAlt, 0);
    EXPECT_FALSE(keysA.Ctrl || keysA.Shift || keysB.Alt);
    EXPECT_TRUE(shardA.Faults().empty()) << shardA.Faults().front();
    EXPECT_TRUE(shardB.Faults().empty()) << shardB.Faults().front();
}

} // namespace
