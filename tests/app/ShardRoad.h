// The road over the local test shard, driven a step a frame: the production program logs into the
// shard on loopback by itself, and each step of the test looks at (or acts in) the running game
// until it answers true. The game's clock runs 16 times as fast as its frames wait.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/Client.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/GameControllerSupport.h"
#include "config/FrameClock.h"
#include "game/SelectedObject.h"
#include "game/World.h"
#include "gumps/TopBarGump.h"
#include "login/LoginScene.h"
#include "platform/Event.h"
#include "scenes/GameScene.h"
#include "support/FakeMouseDevice.h"
#include "support/SampleGameFolder.h"
#include "support/TestLoginShard.h"
#include "support/WallClock.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/VesmarBarButton.h"

namespace AppTest {

// One step a frame until it answers true; the run ends after the last or when a step overstays: after
// 3000 frames and the wall clock's limit both. A step may wait for the shard's thread or another
// process, which a busy machine starves, or for the game's clock, which the frames move.
class Road {
public:
    using Step = std::function<bool(GameController&)>;
    void Then(std::string name, Step step) { steps_.push_back({std::move(name), std::move(step)}); }

    void Drive(GameController& game) {
        game.EnqueueAction(0, [this, &game] { Tick(game); });
    }
    std::string Failed;
    std::vector<std::string> Done;

private:
    void Tick(GameController& game) {
        if (next_ < steps_.size()) {
            if (steps_[next_].second(game)) {
                Done.push_back(steps_[next_].first);
                ++next_;
                deadline_.reset();
            } else if (!deadline_) {
                deadline_.emplace(3000);
            } else if (deadline_->Passed()) {
                Failed = "stuck at: " + steps_[next_].first;
                game.Exit();
                return;
            }
        }
        if (next_ == steps_.size()) {
            game.Exit();
            return;
        }
        game.EnqueueAction(0, [this, &game] { Tick(game); });
    }

    std::vector<std::pair<std::string, Step>> steps_;
    std::size_t next_ = 0;
    // Set at the step's first look.
    std::optional<TestSupport::FrameDeadline> deadline_;
};

// The account "tester" / "s3cret" over the shard of the options, the sample game folder and the
// auto-login settings; Client::Run(nullptr) then runs the road.
class ShardRoadTest : public ::testing::Test {
public:
    // The shard's one account, with the character given.
    static TestSupport::TestLoginShard::Options Account(TestSupport::TestLoginShard::Character character) {
        TestSupport::TestLoginShard::Options options;
        options.accounts = {{"tester", "s3cret", {std::move(character)}}};
        return options;
    }
    // The account with "Ardan" beside the shard's sample vendor.
    static TestSupport::TestLoginShard::Options AccountBesideVendor() {
        TestSupport::TestLoginShard::Options options =
            Account(TestSupport::TestLoginShard::Dressed("Ardan", false));
        options.vendor = TestSupport::TestLoginShard::SampleVendor();
        return options;
    }
    // The account with the character wearing the sample backpack, which the shard serves.
    static TestSupport::TestLoginShard::Options
    AccountWithBackpack(TestSupport::TestLoginShard::Character character) {
        const TestSupport::TestLoginShard::Container backpack = TestSupport::TestLoginShard::SampleBackpack();
        character.equipment.push_back(TestSupport::TestLoginShard::BackpackOf(backpack));
        TestSupport::TestLoginShard::Options options = Account(std::move(character));
        options.containers = {backpack};
        return options;
    }

protected:
    using Bytes = std::vector<std::uint8_t>;

    ShardRoadTest(std::string scratch, TestSupport::TestLoginShard::Options options)
        : scratch_(std::move(scratch)), shard(std::move(options)) {}

    void SetUp() override {
        folder = TestSupport::ScratchDir(scratch_);
        AppTest::ResetGlobals(folder);
        TestSupport::SampleGameFolder::Write(folder / "game");
        Settings& settings = *Settings::Current;
        settings.EldmoorOnlineDirectory = (folder / "game").string();
        settings.IP = "127.0.0.1";
        settings.Port = shard.LoginPort();
        settings.Username = "tester";
        settings.Password = "s3cret";
        settings.SaveAccount = false;
        settings.AutoLogin = true;
        settings.Encryption = 0;
        CRVEnviroment::SkipLogin = true;
        CRVEnviroment::NoPing = true;
        // The road ends the run; its steps' limits bound it.
        ::setenv("VESMAR_FRAMES", "1000000000", 1);
        Client::Hooks().Clock = clock;
        Client::Hooks().Started = [this](GameController& game) {
            // Each frame's wait moves the game's clock 16 times as far, and gives the shard's thread a
            // moment.
            game.Sleep = [this](int ms) {
                clock->now += std::int64_t(ms) * 16 * Platform::GameTime::TicksPerMillisecond;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            };
            road.Drive(game);
        };
    }
    void TearDown() override {
        Mouse::Current().set_Device(nullptr);
        ::unsetenv("VESMAR_FRAMES");
        Client::Hooks() = {};
        AppTest::ResetGlobals();
    }

    // The road's last steps: the character leaves the world, as a logout does, and the run ends in
    // the login scene (the windows are written to gumps.xml on the way).
    void LeaveWorld() {
        road.Then("the character leaves the world", [](GameController& game) {
            game.SetScene(game.Services().scenes->CreateLoginScene());
            return true;
        });
        road.Then("the login scene, out of the world", [](GameController& game) {
            if (game.Context().CurrentGameScene())
                return false;
            game.Exit();
            return true;
        });
    }
    // A new road for the next login of the same character, in a new run of the program.
    void NextRun() {
        road = Road();
        FrameClock::Now = 0;
        TestSupport::ScopedInputState::Reset();
        LoginScene::Account.clear();
        LoginScene::RememberedSession.reset();
        // Not saved with the account: the first run's settings file dropped it.
        Settings::Current->Username = "tester";
        Settings::Current->Password = "s3cret";
        Settings::Current->AutoLogin = true;
        CRVEnviroment::SkipLogin = true;
    }
    // The game scene's world once it is loaded with the player in it.
    static World* GameWorld(GameController& game) {
        GameScene* scene = game.Context().CurrentGameScene();
        return scene && scene->IsLoaded() && scene->get_World().Player ? &scene->get_World() : nullptr;
    }
    // What lies under the mouse in the game's scene, which must be current.
    static SelectedObject& Selected(GameController& game) {
        return game.Context().CurrentGameScene()->Selected();
    }
    // The world's pick has caught up with the pointer: a pick a test names in its place then stands,
    // where a press after a move picks again at the press's own position.
    static bool PickFollowsPointer(GameController& game) {
        const std::optional<Platform::Point>& pickedAt =
            game.Context().CurrentGameScene()->Drawing().get_PickedAt();
        return pickedAt && *pickedAt == Mouse::Current().Position;
    }
    // The client area at the size, once the game window has it; asks for it until then.
    static bool ClientSizedTo(GameController& game, std::int32_t width, std::int32_t height) {
        const Platform::Rectangle client = game.get_ClientBounds();
        if (client.width == width && client.height == height)
            return true;
        game.SetWindowSize(width, height);
        return false;
    }
    static std::shared_ptr<UIManager> Windows() {
        return std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
    }
    // The front-most of the normal windows: the top bar keeps the layer in front of them.
    static std::shared_ptr<Game::UI::Controls::Control> FrontWindow() {
        const std::shared_ptr<UIManager> windows = Windows();
        if (!windows)
            return nullptr;
        for (const auto& window : windows->get_Gumps())
            if (window->Layer != 0)
                return window;
        return nullptr;
    }
    // The pointer at (x, y) of the game window, as the test's mouse device reports it.
    void PointAt(GameController& game, int x, int y) {
        Mouse::Current().set_Device(mouse);
        const Platform::Rectangle client = game.get_ClientBounds();
        mouse->screen = {{0, 0}, client.width, client.height, client.width, client.height, 1.0f};
        mouse->inWindow = mouse->onDesktop = {float(x), float(y)};
        Platform::Event motion;
        motion.type = Platform::EventType::MouseMotion;
        game.HandleSdlEvent(motion);
    }
    // The left button going down or up (Platform::EventType::MouseButtonDown, MouseButtonUp).
    static void Button(GameController& game, std::uint32_t type) {
        Platform::Event event;
        event.type = type;
        event.button = 1;
        game.HandleSdlEvent(event);
    }
    // Text typed into the focused control, in pieces that fit the event's text.
    static void Type(GameController& game, const std::string& text) {
        for (std::size_t at = 0; at < text.size(); at += 31) {
            Platform::Event event;
            event.type = Platform::EventType::TextInput;
            const std::string part = text.substr(at, 31);
            std::copy(part.begin(), part.end(), event.text.begin());
            game.HandleSdlEvent(event);
        }
    }
    // A key going down or up (Platform::EventType::KeyDown, KeyUp), with the modifiers then held.
    static void Key(GameController& game, std::uint32_t type, std::int32_t key, std::uint16_t mod = 0) {
        Platform::Event event;
        event.type = type;
        event.key = key;
        event.mod = mod;
        game.HandleSdlEvent(event);
    }
    // A key going down and up.
    static void PressKey(GameController& game, std::int32_t key, std::uint16_t mod = 0) {
        Key(game, Platform::EventType::KeyDown, key, mod);
        Key(game, Platform::EventType::KeyUp, key, mod);
    }
    // Points at the centre of the control, and once the window manager has it under the mouse, clicks.
    bool ClickOn(GameController& game, const Game::UI::Controls::Control& control) {
        const Platform::Point at{control.get_ParentX() + control.X + control.Width / 2,
                                 control.get_ParentY() + control.Y + control.Height / 2};
        if (Windows()->MouseOverControl.Get().get() != &control) {
            PointAt(game, at.x, at.y);
            return false;
        }
        Button(game, Platform::EventType::MouseButtonDown);
        Button(game, Platform::EventType::MouseButtonUp);
        return true;
    }
    // The top bar's button of that kind, or the one of the bar's open "More" menu.
    static std::shared_ptr<Game::UI::Controls::VesmarBarButton> TopBarButton(std::int32_t kind) {
        const std::shared_ptr<UIManager> windows = Windows();
        if (!windows)
            return nullptr;
        for (const auto& window : windows->get_Gumps()) {
            if (window->get_IsDisposed() ||
                (!std::dynamic_pointer_cast<Game::UI::Gumps::TopBarGump>(window) &&
                 !std::dynamic_pointer_cast<Game::UI::Gumps::TopBarMoreMenu>(window)))
                continue;
            for (const auto& button : window->FindControls<Game::UI::Controls::VesmarBarButton>())
                if (button->ButtonId == kind && button->IsVisible && !button->get_IsDisposed())
                    return button;
        }
        return nullptr;
    }
    // Whether the packet holds the text, in UTF-16 big-endian or in single bytes.
    static bool PacketHolds(const Bytes& packet, const std::string& text) {
        Bytes wide;
        for (char c : text) {
            wide.push_back(0);
            wide.push_back(std::uint8_t(c));
        }
        return std::search(packet.begin(), packet.end(), wide.begin(), wide.end()) != packet.end() ||
               std::search(packet.begin(), packet.end(), text.begin(), text.end()) != packet.end();
    }
    // The game port's packets of the id, in order.
    std::vector<Bytes> Received(std::uint8_t id) const {
        std::vector<Bytes> found;
        for (const TestSupport::TestLoginShard::Packet& p : shard.Packets())
            if (p.server == TestSupport::TestLoginShard::Server::Game && !p.bytes.empty() && p.bytes[0] == id)
                found.push_back(p.bytes);
        return found;
    }

    // The text of a Unicode speech request (0xAD) without keywords.
    static std::u16string SpeechText(const Bytes& packet) {
        std::u16string said;
        for (std::size_t i = 12; i + 1 < packet.size() && (packet[i] || packet[i + 1]); i += 2)
            said += char16_t(packet[i] << 8 | packet[i + 1]);
        return said;
    }
    // The shard heard the text as a Unicode speech without keywords.
    bool Spoken(std::u16string_view text) const {
        for (const Bytes& packet : Received(0xAD))
            if (SpeechText(packet) == text)
                return true;
        return false;
    }

    std::string scratch_;
    std::filesystem::path folder;
    TestSupport::TestLoginShard shard;
    std::shared_ptr<ControllerTest::FakeClock> clock = std::make_shared<ControllerTest::FakeClock>();
    Road road;
    // The pointer PointAt moves; PointAt makes it the mouse device.
    std::shared_ptr<TestSupport::FakeMouseDevice> mouse = std::make_shared<TestSupport::FakeMouseDevice>();
};

} // namespace AppTest
