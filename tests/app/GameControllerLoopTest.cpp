// The game controller's loading, frame order, frame limiter, action queue and window title.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/GameControllerSupport.h"
#include "base/data/EOFileManager.h"
#include "config/ProfileManager.h"
#include "core/Clock.h"
#include "core/Profiler.h"
#include "platform/GameWindow.h"
#include "platform/GraphicsDevice.h"

using namespace ControllerTest;

// Runs the controller through loading, updating, drawing and closing, with services that record
// each call and clocks the tests move by hand. Update takes the game time into FrameClock, runs
// the frame's steps and lets the limiter decide through SuppressedDraw whether a draw follows.
// Draw counts into FrameCount, from which a later Update takes the frames per second. Tests that
// need the scene, the batcher or the plug-ins call Initialize first, and most of those that
// compare calls then clear the list to leave loading out.
TEST(GameControllerLoop, InitializeLoadsContentThenFinishesLoadingIntoTheLoginScene) {
    Fixture f("controller-init");
    f.game->Initialize();
    const std::vector<std::string> expected = {
        "SnapshotLoadShaderOverride", "FontsInitialize",   "SolidColorTextureDevice", "AudioCreate",
        "InitializeBackground",       "CursorCreate",      "AudioInitialize",         "NetLoad",
        "PluginCreate a.so",          "PluginCreate b.so", "CreateLoginScene",        "Login.Load"};
    // The whole list is compared, so a step added, dropped or moved fails here. Plug-ins are
    // created after the network is loaded and before the login scene exists.
    EXPECT_EQ(f.services->calls, expected);
    EXPECT_TRUE(f.game->PluginsReady);
    ASSERT_NE(f.game->CurrentScene(), nullptr);
    EXPECT_TRUE(f.game->CurrentScene()->IsLoaded());
    EXPECT_EQ(f.game->Window().Title(), "Vesmar Shard 0.4.62");
    EXPECT_EQ(f.game->FrameIntervals[0], 1000.0f / 60);
}

TEST(GameControllerLoop, ThePluginHostOfTheRunIsKeptAndHandedToThePluginsBeforeTheyLoad) {
    int hostObject = 0;
    // An address to recognise and nothing more; the test compares the pointer and does not read
    // through it.
    auto* host = reinterpret_cast<UnmanagedAssistantHost*>(&hostObject);
    {
        Fixture f("controller-host", host);
        EXPECT_EQ(f.game->get_PluginHost(), host);
        f.game->Initialize();
        const auto& calls = f.services->calls;
        const auto initialized = std::find(calls.begin(), calls.end(), "PluginInitializeHost");
        // Stops the test here if the entry is missing, since stepping next from end would be
        // undefined.
        ASSERT_NE(initialized, calls.end());
        EXPECT_EQ(*std::prev(initialized), "NetLoad");
        EXPECT_EQ(*std::next(initialized), "PluginCreate a.so");
        EXPECT_EQ(f.services->hosts, std::vector<UnmanagedAssistantHost*>{host});
    }
    Fixture none("controller-no-host");
    EXPECT_EQ(none.game->get_PluginHost(), nullptr);
    none.game->Initialize();
    // Without a host the plug-ins' host step is left out altogether, rather than being run with
    // null.
    EXPECT_TRUE(none.services->hosts.empty());
}

TEST(GameControllerLoop, TheBatcherIsMadeInInitialize) {
    Fixture f("controller-batcher");
    // Asking too early throws instead of handing out a reference to a batcher that does not exist
    // yet.
    EXPECT_THROW(f.game->get_Batcher(), std::logic_error);
    f.game->Initialize();
    EXPECT_NO_THROW(f.game->get_Batcher());
}

TEST(GameControllerLoop, UpdateRunsItsStepsInOrder) {
    Fixture f("controller-update");
    f.game->Initialize();
    // Three received bytes appear below as "ParsePackets 3", while the two packets made from them
    // are what the statistics count.
    f.services->received = {1, 2, 3};
    f.services->packets = 2;
    f.services->Clear();
    f.game->Update(Fixture::Time(1000, 20));
    const std::vector<std::string> expected = {"SnapshotUpdate", "MouseUpdate", "NetCollectAvailableData",
                                               "ParsePackets 3", "NetFlush",    "PluginTick",
                                               "Login.Update",   "UIUpdate",    "CursorUpdate"};
    EXPECT_EQ(f.services->calls, expected);
    EXPECT_EQ(f.services->addedPackets, 2);
    EXPECT_EQ(FrameClock::Now, 1000u);
    // FrameClock::Now is in milliseconds but Delta is in seconds: 20 ms becomes 0.02.
    EXPECT_FLOAT_EQ(FrameClock::Delta, 0.02f);
}

TEST(GameControllerLoop, DrawRunsItsStepsInOrderAndClearsToBlack) {
    Fixture f("controller-draw");
    f.game->Initialize();
    f.services->Clear();
    f.game->Draw(Fixture::Time(1000, 20));
    const std::vector<std::string> expected = {"SnapshotBeforeDraw",
                                               "EnsureRenderTargetSizes",
                                               "Login.Draw",
                                               "BindInterfaceTarget",
                                               "BatchBegin",
                                               "Login.DrawUI",
                                               "BatchEnd",
                                               "UIDraw",
                                               "BatchBegin",
                                               "CursorDraw",
                                               "BatchEnd",
                                               "ComposeRenderTargets",
                                               "PluginProcessDrawCmdList",
                                               "SnapshotAfterDraw"};
    EXPECT_EQ(f.services->calls, expected);
    EXPECT_EQ(f.game->FrameCount, 1);
    // The scene, the renderer, the windows and the cursor draw with the controller's own batcher
    // and render targets.
    const EldmoorBatcher2D* batcher = &f.game->get_Batcher();
    const RenderTargets* targets = &f.game->get_RenderTargets();
    // Comparing against nine copies checks the number of uses as well as the pointer, so a draw
    // step with a batcher of its own, or one left out, fails.
    EXPECT_EQ(f.services->batchers, std::vector<const EldmoorBatcher2D*>(9, batcher));
    // The background handed over at loading, then this frame's four.
    EXPECT_EQ(f.services->targets, std::vector<const RenderTargets*>(5, targets));
    std::vector<uint32_t> pixels(64 * 48);
    f.game->Device().GetBackBufferData(pixels);
    // Composing is merely recorded here and paints nothing, so the controller's own clear is what
    // remains in the back buffer.
    EXPECT_EQ(pixels[100], Platform::Color::Black().PackedValue());
}

TEST(GameControllerLoop, ADisposedOrUnloadedSceneIsNeitherUpdatedNorDrawnButWindowsAndCursorAre) {
    Fixture f("controller-unready");
    f.game->Initialize();
    // The scene stays in place but is no longer loaded, which is enough for both Update and Draw
    // to pass it over.
    f.game->CurrentScene()->Unload();
    f.services->Clear();
    f.game->Update(Fixture::Time(100, 20));
    f.game->Draw(Fixture::Time(100, 20));
    const auto& c = f.services->calls;
    // rfind with position 0 matches only at the start of the string, so this counts the entries
    // that begin with "Login.".
    EXPECT_EQ(
        std::count_if(c.begin(), c.end(), [](const std::string& s) { return s.rfind("Login.", 0) == 0; }), 0);
    EXPECT_NE(std::find(c.begin(), c.end(), "UIDraw"), c.end());
    EXPECT_NE(std::find(c.begin(), c.end(), "CursorDraw"), c.end());
}

TEST(GameControllerLoop, SetSceneDisposesTheOldSceneBeforeLoadingTheNew) {
    Fixture f("controller-setscene");
    f.game->Initialize();
    f.services->Clear();
    f.game->SetScene(std::make_unique<RecordingScene>(*f.services, "Game", true));
    // The old scene lets go of its resources before the new one takes any, so the two are not
    // loaded at the same time.
    EXPECT_EQ(f.services->calls, (std::vector<std::string>{"Login.Unload", "Game.Load"}));
}

TEST(GameControllerLoop, RunsTheFramesOfVesmarFramesThenUnloadsAndSavesSettings) {
    ::setenv("VESMAR_FRAMES", "3", 1);
    // The variable is read while the fixture is being built, so it can be unset on the next line
    // and does not leak into other tests.
    Fixture f("controller-run");
    ::unsetenv("VESMAR_FRAMES");
    Settings::Current->FPS = 250; // 4 ms frames: every fake 4 ms tick draws
    // Each read moves the fake clock by 5 ms, more than the 4 ms interval, so the loop moves
    // forward without real waiting.
    f.clock->stepPerRead = 5 * Platform::GameTime::TicksPerMillisecond;
    f.game->Run();
    const auto calls = f.services->calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Login.Update"), 3);
    // Updates are counted exactly, but draws depend on the limiter, so one is enough here.
    EXPECT_GE(std::count(calls.begin(), calls.end(), "Login.Draw"), 1);
    EXPECT_EQ(calls.back(), "PluginOnClosing");
    ASSERT_NE(f.game->Container().FileManager, nullptr);
    // The container still holds the file manager after the run, so its disposed state can be
    // checked.
    EXPECT_TRUE(f.game->Container().FileManager->get_IsDisposed());
    EXPECT_TRUE(std::filesystem::exists(f.folder / "settings.json"));
    ASSERT_TRUE(Settings::Current->WindowPosition.has_value());
    EXPECT_GE(Settings::Current->WindowPosition->X, 0);
}

TEST(GameControllerLoop, TheProfilerKeyMakesTheFramesTimeTheirContexts) {
    Fixture f("controller-profiler");
    int64_t ticks = 0;
    // Since each read advances the time, a context that is entered and left has a duration above
    // zero.
    Clock::SetTicksSource([&] { return ticks += 1'000'000; }); // 1 ms a read
    Bootstrap::ReadSettingsFromArgs({"-profiler", "true"});
    f.game->Initialize();
    // Two frames are needed, because the times of the first are not visible until the second
    // begins.
    for (int frame = 1; frame <= 2; ++frame) {
        f.game->Update(Fixture::Time(frame * 20.0, 20));
        f.game->Draw(Fixture::Time(frame * 20.0, 20));
    }
    // The second frame's begin folds the first frame's times into the records.
    const auto& world = Profiler::GetContext(ProfilerContext::UPDATE_WORLD);
    const auto& render = Profiler::GetContext(ProfilerContext::RENDER_FRAME);
    // A context that was not timed yields the shared empty record, so comparing addresses tells
    // whether one exists.
    EXPECT_NE(&world, &Profiler::ProfileData::Empty());
    EXPECT_NE(&render, &Profiler::ProfileData::Empty());
    EXPECT_GT(render.TimeInContext(), 0.0);
    // The source captures the local ticks by reference and must be removed before that variable
    // goes away.
    Clock::SetTicksSource(nullptr);
}

TEST(GameControllerLoop, RefreshRateIsClampedWithTheTwelveFpsSpecialInterval) {
    Fixture f("controller-rate");
    struct Case {
        int32_t fps;
        int32_t clamped;
        float interval;
        uint32_t word;
    };
    // The rate is held between 12 and 250, so 0 becomes 12 and 300 becomes 250. At 12 the interval
    // is 80 ms and not the computed 83.3. The words drop the fraction: 1000 / 13 is 76.9 and is
    // stored as 76.
    for (const Case& c : {Case{12, 12, 80.0f, 80}, Case{13, 13, 1000.0f / 13, 76}, Case{0, 12, 80.0f, 80},
                          Case{300, 250, 4.0f, 4}, Case{60, 60, 1000.0f / 60, 16}}) {
        f.game->SetRefreshRate(c.fps);
        EXPECT_EQ(Settings::Current->FPS, c.clamped) << c.fps;
        EXPECT_EQ(f.game->FrameIntervals[0], c.interval) << c.fps;
        EXPECT_EQ(f.game->FrameIntervals[1], 217.0f);
        EXPECT_EQ(f.game->IntervalWords[0], c.word) << c.fps;
        // Integer division: the word 76 gives 38.
        EXPECT_EQ(f.game->IntervalWords[1], c.word / 2) << c.fps;
    }
}

TEST(GameControllerLoop, LimiterHoldsBackFramesBeforeTheIntervalWithAOneMillisecondSleep) {
    Fixture f("controller-limiter");
    f.game->SetRefreshRate(50); // 20 ms
    int drawn = 0;
    for (int i = 1; i <= 20; ++i) {
        f.game->Update(Fixture::Time(i * 5.0, 5.0));
        drawn += f.game->SuppressedDraw ? 0 : 1;
    }
    // With 5 ms steps the fourth update brings the accumulator to exactly 20, which is not enough;
    // the first frame is drawn at 25. Twenty updates therefore draw four frames.
    EXPECT_EQ(drawn, 100 / 20 - 1); // the accumulator must pass 20, not reach it
    // Each of the 16 updates that are held back sleeps once, and the drawn ones do not sleep.
    EXPECT_EQ(f.sleeps.size(), size_t(20 - drawn));
    EXPECT_TRUE(std::all_of(f.sleeps.begin(), f.sleeps.end(), [](int ms) { return ms == 1; }));

    Platform::GameTime slow = Fixture::Time(200, 0);
    // When the loop is already behind, the frame is still held back but the sleep is left out, as
    // it would add to the delay.
    slow.isRunningSlowly = true;
    f.sleeps.clear();
    f.game->Update(slow);
    EXPECT_TRUE(f.game->SuppressedDraw);
    EXPECT_TRUE(f.sleeps.empty());
}

TEST(GameControllerLoop, InactiveWindowWithTheProfileOptionDrawsEvery217Milliseconds) {
    for (const bool reduce : {true, false}) {
        Fixture f("controller-inactive");
        f.game->SetRefreshRate(100); // 10 ms
        ProfileManager::Current = std::make_shared<Profile>();
        ProfileManager::Current->ReduceFPSWhenInactive = reduce;
        f.game->ActiveSource = [] { return false; };
        int drawn = 0;
        for (int i = 1; i <= 110; ++i) {
            // Steps of 10.5 ms pass the 10 ms interval on each update. Steps of exactly 10 would
            // merely reach it and hold the first frame back.
            f.game->Update(Fixture::Time(i * 10.5, 10.5));
            drawn += f.game->SuppressedDraw ? 0 : 1;
        }
        // 1155 ms: five 217 ms frames when reduced, every frame otherwise.
        EXPECT_EQ(drawn, reduce ? 5 : 110) << reduce;
    }
}

TEST(GameControllerLoop, BenchmarkRunOfTheSnapshotHarnessNeverHoldsAFrameBack) {
    Fixture f("controller-bench");
    f.services->benchmarkRunning = true;
    for (int i = 1; i <= 5; ++i) {
        // Half a millisecond is far below even the shortest interval of 4 ms, so a limiter still
        // at work would suppress these frames.
        f.game->Update(Fixture::Time(i * 0.5, 0.5));
        EXPECT_FALSE(f.game->SuppressedDraw);
    }
    EXPECT_TRUE(f.sleeps.empty());
}

TEST(GameControllerLoop, ActionQueueRunsOneDueActionPerFrameNewestFirst) {
    Fixture f("controller-actions");
    std::vector<std::string> ran;
    // Sets the clock to 100, from which the due times below are counted: 100 for the first two
    // actions and 150 for the late one.
    f.game->Update(Fixture::Time(100, 1));
    f.game->EnqueueAction(0, [&] { ran.push_back("first"); });
    f.game->EnqueueAction(0, [&] {
        ran.push_back("second");
        f.game->EnqueueAction(0, [&] { ran.push_back("third"); });
    });
    f.game->EnqueueAction(50, [&] { ran.push_back("late"); });
    f.game->Update(Fixture::Time(100, 0)); // due time 100 is not strictly less than 100
    EXPECT_TRUE(ran.empty());
    // Both undelayed actions are due, but one runs per frame and the newest due one wins. The late
    // action is newer still and is passed over, as it waits for 150.
    f.game->Update(Fixture::Time(101, 1));
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
    // The third action was queued during the last frame, due at 101. Being newer, it runs ahead of
    // the first.
    f.game->Update(Fixture::Time(102, 1));
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "third"}));
    f.game->Update(Fixture::Time(103, 1));
    f.game->Update(Fixture::Time(104, 1));
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "third", "first"}));
    // 150 is now strictly less than the clock, so the late action runs and leaves the queue empty.
    f.game->Update(Fixture::Time(151, 1));
    EXPECT_EQ(ran.back(), "late");
    EXPECT_TRUE(f.game->ActionQueue.empty());
}

TEST(GameControllerLoop, ActionWhoseDueTimeWrapsIsDueOnTheNextFrame) {
    Fixture f("controller-wrap");
    const double nearEnd = 4294967295.0 - 10;
    f.game->Update(Fixture::Time(nearEnd, 1));
    bool ran = false;
    f.game->EnqueueAction(100, [&] { ran = true; });
    // The sum is kept in 32 bits: 4294967285 + 100 passes 4294967296 by 89. As 89 lies far below
    // the current time, the action is due at once.
    EXPECT_EQ(f.game->ActionQueue.back().second, 89u);
    f.game->Update(Fixture::Time(nearEnd + 1, 1));
    EXPECT_TRUE(ran);
}

TEST(GameControllerLoop, FrameClockSaturatesTheGameTime) {
    EXPECT_EQ(FrameClock::ToNow(-5), 0u);
    // Converting NaN or an out-of-range double to an unsigned integer is undefined in C++, so such
    // values are caught before the conversion.
    EXPECT_EQ(FrameClock::ToNow(std::nan("")), 0u);
    EXPECT_EQ(FrameClock::ToNow(12.9), 12u);
    // One more than the largest 32-bit value; it stays at the top instead of wrapping to 0.
    EXPECT_EQ(FrameClock::ToNow(4294967296.0), UINT32_MAX);
    EXPECT_EQ(FrameClock::ToNow(1e300), UINT32_MAX);
}

TEST(GameControllerLoop, WindowTitleWithAndWithoutAName) {
    Fixture f("controller-title");
    f.game->SetWindowTitle("Aldric");
    EXPECT_EQ(f.game->Window().Title(), "Aldric - Vesmar Shard 0.4.62");
    // An empty name drops the separator as well, leaving just the bare title.
    f.game->SetWindowTitle("");
    EXPECT_EQ(f.game->Window().Title(), "Vesmar Shard 0.4.62");
}

TEST(GameControllerLoop, FramesPerSecondIsSampledEachSecond) {
    Fixture f("controller-fps");
    f.game->Initialize();
    // Draws without updates between them, so the count can build up to 7 before it is sampled.
    for (int i = 0; i < 7; ++i) {
        f.game->Draw(Fixture::Time(0, 0));
    }
    // At 999 ms the second is not yet over, so the count must stay untouched.
    f.game->Update(Fixture::Time(999, 999));
    EXPECT_EQ(f.game->FrameCount, 7);
    // Reaching 1000 exactly is enough: the 7 frames become the rate and counting starts again from
    // zero.
    f.game->Update(Fixture::Time(1000, 1));
    EXPECT_EQ(f.game->FramesPerSecond, 7);
    EXPECT_EQ(f.game->FrameCount, 0);
}
