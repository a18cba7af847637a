// A snapshot harness over a recording host and a real headless graphics device: the frame loop's
// hooks in their order, a clock the test moves, and the effect switches put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "platform/Game.h"
#include "platform/GraphicsDevice.h"
#include "platform/GraphicsDeviceManager.h"
#include "render/RenderTargets.h"
#include "render/VesmarLandFold.h"
#include "scenes/effects/VesmarCliff.h"
#include "scenes/effects/VesmarGround.h"
#include "scenes/effects/VesmarShadows.h"
#include "scenes/effects/VesmarSky.h"
#include "scenes/effects/VesmarTrees.h"
#include "scenes/effects/VesmarWater.h"
#include "snapshot/VesmarSnapshot.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

namespace SnapshotTest {

// A VesmarSnapshot is run here without the game's main loop: RecordingHost answers its questions
// from plain fields and notes its requests, and HarnessFixture plays the loop. A test fills in
// settings, and the first call of Harness() builds the harness over them. Each Frame() then moves
// the clock and calls Update, BeforeDraw and AfterDraw in that order. Time stands still between
// frames unless a test changes nowNs. The graphics device and the effect switches are static and
// outlive a test, so TearDown puts the switches back.
class RecordingHost final : public ISnapshotHost {
public:
    SceneState state = SceneState::Login;
    World* world = nullptr;
    VesmarSky sky;
    int64_t nowNs = 1'000'000'000;
    std::vector<std::pair<int32_t, int32_t>> sizes;
    int32_t exits = 0;
    // Empty until ExitProcess is called, which tells that way out from a plain Exit.
    std::optional<int> exitCode;
    int32_t gameScenes = 0;
    std::vector<uint32_t> bodyMasks;

    SceneState CurrentSceneState() override { return state; }
    Scene* CurrentScene() override { return nullptr; }
    World* CurrentWorld() override { return world; }
    void StartGameScene(World&) override {
        ++gameScenes;
        // From now on CurrentSceneState answers Game, as if the scene had loaded at once.
        state = SceneState::Game;
    }
    // Only noted: ClientBounds keeps answering 32 by 24, the size of the fixture's back buffer.
    void SetWindowSize(int32_t width, int32_t height) override { sizes.emplace_back(width, height); }
    Platform::Rectangle ClientBounds() override { return {0, 0, 32, 24}; }
    // Nothing really stops here, so a loop over frames has to watch the count itself.
    void Exit() override { ++exits; }
    void ExitProcess(int code) override { exitCode = code; }
    VesmarSky* Sky() override { return &sky; }
    void ProcessBodyConvDef(uint32_t mask) override { bodyMasks.push_back(mask); }
    void SetQuestMarks(const std::vector<std::pair<uint32_t, uint8_t>>& marks) override { questMarks = marks; }
    std::vector<std::pair<uint32_t, uint8_t>> questMarks;
    int64_t NowNs() override { return nowNs; }
};

class HarnessFixture : public ::testing::Test {
protected:
    static constexpr int32_t Width = 32;
    static constexpr int32_t Height = 24;

    // The device is made once for the suite, and its state passes from one test to the next.
    static void SetUpTestSuite() {
        game_ = std::make_unique<Platform::Game>();
        game_->Graphics().preferredBackBufferWidth = Width;
        game_->Graphics().preferredBackBufferHeight = Height;
        // Frames must not wait for the screen; tests run thousands of them.
        game_->Graphics().synchronizeWithVerticalRetrace = false;
        game_->Graphics().ApplyChanges();
    }
    static void TearDownTestSuite() { game_.reset(); }

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name go into the folder's name, which keeps the files of different tests
        // apart.
        folder =
            TestSupport::ScratchDir(std::string("snapshot-") + info->test_suite_name() + "-" + info->name());
        // This folder is not created here: tests check that a run makes it, or that an idle
        // harness does not.
        settings.Folder = (folder / "out").string();
        previousProfiles_ = Settings::Current->ProfilesPath;
        Settings::Current->ProfilesPath = (folder / "profiles").string();
        host_->world = &world_.Get();
    }
    void TearDown() override {
        VesmarWater::Bench = {};
        VesmarSky::Bench = {};
        // -1 means no override, for the clock below as well.
        VesmarGround::WetOverride = VesmarGround::SnowOverride = -1;
        VesmarGround::BenchOff = VesmarCliff::BenchOff = VesmarTrees::BenchOff = VesmarShadows::Immediate =
            false;
        VesmarTrees::ClockOverride = -1;
        RenderTargets::set_FineZoomOff(false);
        VesmarLandFold::set_FoldingOff(false);
        Device().SetPixelsSkipped(false);
        ProfileManager::Current.reset();
        Settings::Current->ProfilesPath = previousProfiles_;
    }

    // The harness over the settings as the test left them.
    VesmarSnapshot& Harness() {
        // Built on first use, so a test can still set variables and settings in its body. Later
        // calls return the same harness with its queue and progress.
        if (!harness_)
            harness_ = std::make_unique<VesmarSnapshot>(settings, host_);
        return *harness_;
    }
    RecordingHost& Host() { return *host_; }
    static Platform::GraphicsDevice& Device() { return game_->Device(); }

    // One frame: update first, then the draw's two hooks around a grey frame; the clock moves 16 ms.
    void Frame() {
        host_->nowNs += 16'000'000;
        VesmarSnapshot& harness = Harness();
        harness.Update();
        harness.BeforeDraw(Device());
        // Another millisecond passes between the hooks, so a whole frame takes 17 ms, and 20
        // frames take 340 ms.
        host_->nowNs += 1'000'000;
        Device().Clear(Platform::Color(90, 120, 150, 255));
        harness.AfterDraw(Device());
    }
    void Frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            Frame();
    }
    // Frames until the run ends, at most the limit.
    int32_t RunToEnd(int32_t limit = 5000) {
        int32_t frames = 0;
        // Either way of exiting ends the loop. A result equal to the limit can mean that the run
        // did not end.
        while (frames < limit && Host().exits == 0 && !Host().exitCode) {
            Frame();
            ++frames;
        }
        return frames;
    }
    bool Saved(const std::string& file) const { return std::filesystem::exists(folder / "out" / file); }
    std::vector<std::string> Queue() {
        const auto* queue = Harness().get_Queue();
        // A queue not yet built and an empty one both come out as an empty list; a test that must
        // tell them apart asks get_Queue() for null.
        return queue ? std::vector<std::string>(queue->begin(), queue->end()) : std::vector<std::string>();
    }
    static VesmarSnapshotSettings::Builder NoWindow() {
        // The builder opens no window, yet its scene is still pictured, so driver tests need no
        // real one.
        return [](World&) { return std::shared_ptr<Game::UI::Gumps::Gump>(); };
    }

    std::filesystem::path folder;
    VesmarSnapshotSettings settings;
    TestSupport::LogCapture log;

private:
    static inline std::unique_ptr<Platform::Game> game_;
    // Members are destroyed from the last to the first: the harness goes before the host it uses,
    // and the host before the world it points to.
    TestSupport::TestWorld world_;
    std::shared_ptr<RecordingHost> host_ = std::make_shared<RecordingHost>();
    std::unique_ptr<VesmarSnapshot> harness_;
    std::string previousProfiles_;
};

} // namespace SnapshotTest
