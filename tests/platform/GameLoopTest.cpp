// The game loop on a fake clock: call order, steps, suppressed draws, exit, activation and the event filter.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Event.h"
#include "platform/Game.h"
#include "platform/GameClock.h"
#include "platform/GameWindow.h"
#include "platform/GraphicsDeviceManager.h"

using namespace Platform;

namespace {

// Drives the game loop with hand-made time and compares what it did with an expected record. The
// clock moves only when it is read, slept on or changed by a test, so elapsed times are exact. The
// game under test logs the hooks it overrides and keeps each GameTime handed to Update, and it
// ends itself after a set number of updates. Tests either call Run for the whole life cycle, or
// call ApplyChanges and then Tick to take single turns of the loop. Events enter through the
// static PushEvent and are handled on a later turn.
class FakeClock final : public GameClock {
public:
    int64_t now = 0;
    // With the default 0, reading the clock costs no time, so only Sleep or a direct change to now
    // moves it.
    int64_t stepPerRead = 0; // time that passes between reads (work done by a frame)
    int sleeps = 0;
    int64_t NowTicks() override {
        // The step is added before the return, so with a step of 4 ms the first read gives 4 ms
        // and the second 8 ms.
        now += stepPerRead;
        return now;
    }
    void Sleep(int ms) override {
        ++sleeps;
        // A request of 0 ms still moves the clock by 1 ms. Without that, a loop that sleeps until
        // a target time could ask for 0 again and again and never get there.
        now += int64_t(ms > 0 ? ms : 1) * GameTime::TicksPerMillisecond;
    }
};

// The hooks append to one shared list, so a test can check their order against each other and not
// just their number. The size and vsync settings are made in the constructor, before Run or
// ApplyChanges uses them.
class RecordingGame : public Game {
public:
    explicit RecordingGame(std::shared_ptr<GameClock> clock, int frames)
        : Game(std::move(clock)), frames_(frames) {
        Graphics().preferredBackBufferWidth = 16;
        Graphics().preferredBackBufferHeight = 16;
        Graphics().synchronizeWithVerticalRetrace = false;
    }
    std::vector<std::string> calls;
    std::vector<GameTime> updates;
    bool suppressEveryOther = false;

protected:
    void Initialize() override {
        // Recorded before the base call, so that anything the base triggers comes later in the
        // list.
        calls.push_back("Initialize");
        Game::Initialize();
    }
    void LoadContent() override { calls.push_back("LoadContent"); }
    void UnloadContent() override { calls.push_back("UnloadContent"); }
    void Update(const GameTime& t) override {
        calls.push_back("Update");
        // The time is stored before the checks below, so updates.size() already counts the current
        // update: the first call sees 1.
        updates.push_back(t);
        if (suppressEveryOther && updates.size() % 2 == 0) {
            SuppressDraw();
        }
        // Equality makes the exit request happen once, in update number frames_. Tests that call
        // Tick themselves pass a count they do not reach, such as 100 or 1000, so this stays out
        // of their way.
        if (int(updates.size()) == frames_) {
            Exit();
        }
    }
    void Draw(const GameTime&) override { calls.push_back("Draw"); }
    void OnExiting() override { calls.push_back("Exiting"); }

private:
    int frames_;
};

} // namespace

TEST(GameLoop, RunsNFramesOfUpdateThenDrawAndUnloadsOnExit) {
    auto clock = std::make_shared<FakeClock>();
    RecordingGame game(clock, 3);
    game.SetIsFixedTimeStep(false);
    // Only reads move the clock here. An elapsed time of 4 ms in the second update therefore also
    // shows that the loop reads the clock once per frame; two reads would give 8 ms.
    clock->stepPerRead = 4 * GameTime::TicksPerMillisecond;
    game.Run();
    // The third Update has no Draw after it: Exit is called inside that update, and the loop goes
    // straight to the exit hooks.
    const std::vector<std::string> expected = {"Initialize", "LoadContent", "Update",
                                               "Draw",       "Update",      "Draw",
                                               "Update",     "Exiting",     "UnloadContent"};
    EXPECT_EQ(game.calls, expected);
    ASSERT_EQ(game.updates.size(), 3u);
    EXPECT_EQ(game.updates[1].elapsedTicks, 4 * GameTime::TicksPerMillisecond);
    // Checks that the total is a running sum. The first update's elapsed time is left out, since
    // it depends on what was read before the loop began.
    EXPECT_EQ(game.updates[2].totalTicks, game.updates[1].totalTicks + game.updates[2].elapsedTicks);
}

TEST(GameLoop, FixedStepSleepsUntilTheTargetAndCatchesUpWithSeveralUpdates) {
    auto clock = std::make_shared<FakeClock>();
    RecordingGame game(clock, 100);
    game.SetTargetElapsedTicks(10 * GameTime::TicksPerMillisecond);
    // Tick is called without Run, so the graphics setup has to be asked for here.
    game.Graphics().ApplyChanges();
    game.ResetElapsedTime();

    // The clock stands still between reads, so only the loop's own Sleep calls can bring it to the
    // 10 ms target.
    game.Tick(); // no time passed: sleeps to the target, one update
    EXPECT_GT(clock->sleeps, 0);
    ASSERT_EQ(game.updates.size(), 1u);
    EXPECT_EQ(game.updates[0].elapsedTicks, 10 * GameTime::TicksPerMillisecond);

    // 35 ms hold three whole steps of 10 ms, which brings the count from 1 to 4. The total is 10 +
    // 30 = 40 ms; the 5 ms left over do not show in it.
    clock->now += 35 * GameTime::TicksPerMillisecond; // a long frame: three steps due
    game.Tick();
    EXPECT_EQ(game.updates.size(), 4u);
    EXPECT_EQ(game.updates.back().totalTicks, 40 * GameTime::TicksPerMillisecond);
}

TEST(GameLoop, AStepLongerThanTheCatchUpCapStillUpdates) {
    auto clock = std::make_shared<FakeClock>();
    RecordingGame game(clock, 100);
    // A step of one whole second. If the time gathered in a turn were cut to less than one step,
    // no update would come due, so each Tick has to yield exactly one update, 1 s and then 2 s in
    // total.
    game.SetTargetElapsedTicks(GameTime::TicksPerSecond);
    game.Graphics().ApplyChanges();
    game.ResetElapsedTime();
    game.Tick();
    game.Tick();
    ASSERT_EQ(game.updates.size(), 2u);
    EXPECT_EQ(game.updates[1].totalTicks, 2 * GameTime::TicksPerSecond);
}

TEST(GameLoop, ASuppressedDrawSkipsOnlyThatFrame) {
    auto clock = std::make_shared<FakeClock>();
    RecordingGame game(clock, 4);
    game.SetIsFixedTimeStep(false);
    game.suppressEveryOther = true;
    game.Run();
    int draws = 0;
    for (const std::string& c : game.calls) {
        // The comparison gives a bool, which adds 1 for each Draw entry and 0 for the rest.
        draws += c == "Draw";
    }
    EXPECT_EQ(draws, 2); // frames 1 and 3 draw, 2 and 4 are suppressed
}

TEST(GameLoop, FocusEventsActivateAndDeactivateTheGameOnce) {
    auto clock = std::make_shared<FakeClock>();
    RecordingGame game(clock, 1000);
    game.SetIsFixedTimeStep(false);
    game.Graphics().ApplyChanges();
    std::vector<std::string> seen;
    game.Activated = [&] { seen.push_back("Activated"); };
    game.Deactivated = [&] { seen.push_back("Deactivated"); };
    // The event carries this window's id, as a real focus event would. ASSERT_TRUE needs a
    // function returning void, and on failure it leaves only this lambda, not the test.
    auto focus = [&](uint32_t type) {
        Event e;
        e.type = type;
        e.windowId = game.Window().Id();
        ASSERT_TRUE(Game::PushEvent(e));
    };
    EXPECT_TRUE(game.IsActive());
    focus(EventType::WindowFocusLost);
    // The second loss arrives while the first is still queued. One Tick handles both, and the
    // callback must fire for the change of state only, not once per event.
    focus(EventType::WindowFocusLost);
    game.Tick();
    EXPECT_FALSE(game.IsActive());
    focus(EventType::WindowFocusGained);
    game.Tick();
    EXPECT_TRUE(game.IsActive());
    EXPECT_EQ(seen, (std::vector<std::string>{"Deactivated", "Activated"}));
}

TEST(GameLoop, TheFilterSeesEventsWithSdl3NumbersAndCanDropThem) {
    auto clock = std::make_shared<FakeClock>();
    RecordingGame game(clock, 1000);
    game.SetIsFixedTimeStep(false);
    game.Graphics().ApplyChanges();
    std::vector<Event> seen;
    game.SetEventFilter([&](const Event& e) {
        // SDL queues events of its own too (the window's); only ours are recorded.
        if (e.type == EventType::KeyUp || e.type == EventType::TextInput || e.type == EventType::MouseWheel ||
            e.type == EventType::WindowFocusLost) {
            // Recorded before the return value is worked out, so the dropped event is in the list
            // too.
            seen.push_back(e);
        }
        return e.type != EventType::WindowFocusLost; // dropped before the loop sees it
    });
    Event key;
    key.type = EventType::KeyUp;
    key.key = 0x40000046; // Print Screen
    key.windowId = game.Window().Id();
    Event text;
    text.type = EventType::TextInput;
    // Writes a two-byte UTF-8 sequence into the event's fixed buffer; snprintf keeps within its
    // size and ends it with a zero.
    std::snprintf(text.text.data(), text.text.size(), "%s", "\xC3\xA9");
    Event wheel;
    wheel.type = EventType::MouseWheel;
    wheel.wheelY = -1.5f;
    Event lost;
    lost.type = EventType::WindowFocusLost;
    lost.windowId = game.Window().Id();
    for (const Event& e : {key, text, wheel, lost}) {
        Game::PushEvent(e);
    }
    game.Tick();
    ASSERT_EQ(seen.size(), 4u);
    // The raw numbers are written out instead of the EventType names, so a change to the enum's
    // values fails here.
    EXPECT_EQ(seen[0].type, 0x301u);
    EXPECT_EQ(seen[0].key, 0x40000046);
    EXPECT_EQ(seen[1].type, 0x303u);
    EXPECT_EQ(seen[1].Text(), "\xC3\xA9");
    EXPECT_EQ(seen[2].type, 0x403u);
    EXPECT_FLOAT_EQ(seen[2].wheelY, -1.5f);
    EXPECT_EQ(seen[3].type, 0x20Fu);
    // The loss was seen by the filter but returned false there, so the game must still count as
    // active.
    EXPECT_TRUE(game.IsActive());
    // The filter holds a reference to seen, which is declared after game and so destroyed before
    // it. Clearing the filter keeps a late event from reaching a dead vector.
    game.SetEventFilter(nullptr);
}

TEST(GameLoop, EventsQueuedOnAnotherThreadReachTheFilterOnTheLoopsThreadInOrder) {
    auto clock = std::make_shared<FakeClock>();
    RecordingGame game(clock, 1000);
    game.SetIsFixedTimeStep(false);
    game.Graphics().ApplyChanges();
    const std::thread::id loopThread = std::this_thread::get_id();
    std::vector<std::string> seen;
    bool offThread = false;
    game.SetEventFilter([&](const Event& e) {
        if (e.type == EventType::KeyDown || e.type == EventType::WindowFocusLost) {
            // Once set, the flag stays set, so a single call on the wrong thread is enough to fail
            // the test.
            offThread = offThread || std::this_thread::get_id() != loopThread;
            seen.push_back(e.type == EventType::KeyDown ? "key " + std::to_string(e.key) : "focus lost");
        }
        return true;
    });
    game.Deactivated = [&] { seen.push_back("Deactivated"); };
    std::thread producer([&] {
        for (int32_t key = 1; key <= 3; ++key) {
            Event e;
            e.type = EventType::KeyDown;
            e.key = key;
            Game::PushEvent(e);
        }
        Event lost;
        lost.type = EventType::WindowFocusLost;
        lost.windowId = game.Window().Id();
        Game::PushEvent(lost);
    });
    // Joining first means that all four events are queued and that seen can be read without a
    // race. An entry at this point would have come from the producer's own thread.
    producer.join();
    EXPECT_TRUE(seen.empty()); // queued, not handled on the producer's thread
    game.Tick();
    EXPECT_FALSE(offThread);
    // Each event passes the filter before the loop handles it.
    EXPECT_EQ(seen, (std::vector<std::string>{"key 1", "key 2", "key 3", "focus lost", "Deactivated"}));
    game.SetEventFilter(nullptr);
}

TEST(GameLoop, AThrowingFilterKeepsTheEventAndTheLoopRunning) {
    auto clock = std::make_shared<FakeClock>();
    RecordingGame game(clock, 1000);
    game.SetIsFixedTimeStep(false);
    game.Graphics().ApplyChanges();
    game.SetEventFilter([](const Event& e) -> bool {
        if (e.type == EventType::WindowFocusLost) {
            // Thrown only for the focus loss, so other events in the queue pass as usual.
            throw std::runtime_error("handler failed");
        }
        return true;
    });
    Event lost;
    lost.type = EventType::WindowFocusLost;
    lost.windowId = game.Window().Id();
    EXPECT_TRUE(Game::PushEvent(lost));
    EXPECT_NO_THROW(game.Tick());
    // An exception counts as letting the event through: the focus loss still reaches the loop and
    // makes the game inactive.
    EXPECT_FALSE(game.IsActive());
    game.SetEventFilter(nullptr);
}

TEST(GameLoop, AQuitEventEndsTheLoop) {
    auto clock = std::make_shared<FakeClock>();
    // The limit is far out of reach, so the run is ended by the queued event and not by Update
    // calling Exit.
    RecordingGame game(clock, 1'000'000);
    game.SetIsFixedTimeStep(false);
    Event quit;
    quit.type = EventType::Quit;
    Game::PushEvent(quit);
    game.Run();
    EXPECT_EQ(game.calls.back(), "UnloadContent");
    EXPECT_TRUE(game.IsExiting());
}

TEST(GameWindowTest, TitleSizeAndDisplaysAnswerHeadless) {
    Game game;
    game.Graphics().preferredBackBufferWidth = 40;
    game.Graphics().preferredBackBufferHeight = 30;
    game.Graphics().ApplyChanges();
    GameWindow& w = game.Window();
    w.SetTitle("Vesmar Shard 0.4.62");
    EXPECT_EQ(w.Title(), "Vesmar Shard 0.4.62");
    EXPECT_EQ(w.ClientBounds().width, 40);
    EXPECT_EQ(w.ClientBounds().height, 30);
    EXPECT_FLOAT_EQ(w.DisplayScale(), 1.0f);
    w.SetMinimumSize(20, 10);
    int32_t mw = 0, mh = 0;
    w.MinimumSize(mw, mh);
    EXPECT_EQ(mw, 20);
    EXPECT_EQ(mh, 10);
    // These two fatal checks guard what follows: display 0 must exist before its bounds are asked
    // for, and the optional must hold a value before it is dereferenced.
    ASSERT_GE(GameWindow::DisplayCount(), 1);
    const auto bounds = GameWindow::DisplayBounds(0);
    ASSERT_TRUE(bounds.has_value());
    EXPECT_EQ(GameWindow::DisplayForPoint(bounds->x, bounds->y), 0);
    // A point far to the right of the display lies on no display, and the answer is an empty
    // optional, not the nearest one.
    EXPECT_FALSE(GameWindow::DisplayForPoint(bounds->Right() + 100000, 0).has_value());
}
