// The engine's command handling, its loop on the runtime and the runtime's workers.
#include <gtest/gtest.h>

#include <latch>
#include <pthread.h>
#include <set>
#include <thread>

#include "voice/FakeAudioDevices.h"
#include "voice/src/engine/EngineLoop.h"
#include "voice/src/lib/Runtime.h"

using namespace Voice;
using namespace VoiceTest;

namespace {

// An engine without a runtime or a room: tests call handle on their own thread, connecting only
// raises a counter, and time moves when a test changes now. The callbacks capture this, so a rig
// has to stay where it was built.
struct Rig {
    Rig() {
        devices->devices = {{.name = "A", .output = true}, {.name = "B", .output = true}};
        // An empty device name therefore opens A, at index 0.
        devices->defaultOutput = 0;
        EngineEnv env;
        env.now = [this] { return now; };
        env.devices = devices;
        env.start_connect = [this](Engine&) { ++connects; };
        engine = engine_new(shared, channel, std::move(env));
    }
    // Draining empties the queue, so a second call returns only what was queued since the first.
    std::vector<Event> Events() {
        std::vector<Event> all;
        while (auto e = shared->pop_event())
            all.push_back(std::move(*e));
        return all;
    }
    // A time point left at its default of zero cannot be mistaken for this one.
    MonoClock::time_point now = MonoClock::time_point(std::chrono::seconds(1000));
    std::shared_ptr<FakeAudioDevices> devices = std::make_shared<FakeAudioDevices>();
    std::shared_ptr<Shared> shared = shared_new(nullptr);
    std::shared_ptr<CommandChannel> channel = std::make_shared<CommandChannel>();
    std::unique_ptr<Engine> engine;
    int connects = 0;
};

} // namespace

TEST(VoiceEngine, LeaveAlwaysQueuesItsEventAndRaisesTheGeneration) {
    Rig rig;
    rig.engine->handle(Commands::Leave{});
    // The engine is not in a room for either command, yet each one raises the generation and
    // queues its own event.
    rig.engine->handle(Commands::Leave{});
    EXPECT_EQ(rig.engine->generation, 2u);
    auto events = rig.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, 2u);
    EXPECT_EQ(events[0].code, 0u);
    EXPECT_EQ(events[0].text, "left");
}

TEST(VoiceEngine, JoinRecordsCredentialsGenerationAttemptsAndTime) {
    Rig rig;
    // The epoch is read from the rig's clock while the engine is built, before the test moves that
    // clock.
    EXPECT_EQ(rig.engine->epoch, rig.now);
    // A value other than zero makes the reset by Join visible. Moving the clock likewise sets
    // joinedAt apart from the epoch.
    rig.engine->attempts = 3;
    rig.now += std::chrono::seconds(5);
    rig.engine->handle(Commands::Join{"wss://room", "token"});
    EXPECT_EQ(rig.engine->generation, 1u);
    EXPECT_EQ(rig.engine->attempts, 0u);
    EXPECT_EQ(rig.engine->joinedAt, rig.now);
    EXPECT_EQ(rig.engine->credentials, std::make_pair(std::string("wss://room"), std::string("token")));
    EXPECT_EQ(rig.connects, 1);
    // Join queues no event itself; here it only starts the connection.
    EXPECT_TRUE(rig.Events().empty());
    rig.engine->handle(Commands::Leave{});
    EXPECT_FALSE(rig.engine->credentials);
}

TEST(VoiceEngine, AStaleRetryDoesNothing) {
    Rig rig;
    rig.engine->handle(Commands::Join{"u", "t"});
    // The generation is still 1, so this retry is current and connects a second time.
    rig.engine->handle(Commands::RetryJoin{1});
    EXPECT_EQ(rig.connects, 2);
    rig.engine->handle(Commands::Leave{});
    // Leave raised the generation to 2, so work tagged with 1 is now stale.
    rig.engine->handle(Commands::RetryJoin{1});
    // No event is passed along, so a handler that read the event before comparing generations
    // would fail here.
    rig.engine->handle(Commands::RoomEvent{1, nullptr});
    EXPECT_EQ(rig.connects, 2);
}

TEST(VoiceEngine, TheOutputVolumeIsClampedAndReachesAnOpenPlayback) {
    Rig rig;
    const std::pair<float, float> table[] = {{-0.5f, 0.0f}, {7.0f, 1.0f}, {0.4f, 0.4f}};
    for (auto [given, kept] : table) {
        // With no playback open, the command changes just the stored volume.
        rig.engine->handle(Commands::SetOutputVolume{given});
        EXPECT_EQ(rig.engine->outputVolume, kept);
    }
    // The playback starts with the volume kept from the last table row, 0.4, so the 0.8 read below
    // can only come from the next command.
    rig.engine->playback =
        std::get<Playback>(build_output_stream(*rig.devices, "", rig.engine->outputVolume));
    rig.engine->handle(Commands::SetOutputVolume{0.8f});
    EXPECT_EQ(rig.engine->playback->control.volume->load(), 0.8f);
}

TEST(VoiceEngine, SetDeviceWhileIdleOnlyStoresTheName) {
    Rig rig;
    rig.engine->handle(Commands::SetDevice{true, "B"});
    // No fake device is called Mic. The name is still accepted, since it is not looked up while
    // idle.
    rig.engine->handle(Commands::SetDevice{false, "Mic"});
    EXPECT_EQ(rig.engine->outputDevice, "B");
    EXPECT_EQ(rig.engine->inputDevice, "Mic");
    EXPECT_TRUE(rig.devices->opened.empty());
    EXPECT_TRUE(rig.Events().empty());
}

TEST(VoiceEngine, SetDeviceWithPlaybackReopensOnTheNewDeviceOrReportsTheFailure) {
    Rig rig;
    rig.engine->outputVolume = 0.5f;
    // The empty name selects the default output, which is why index 0 comes first in the opened
    // list below.
    rig.engine->playback = std::get<Playback>(build_output_stream(*rig.devices, "", 0.5f));
    rig.engine->handle(Commands::SetDevice{true, "B"});
    ASSERT_TRUE(rig.engine->playback);
    EXPECT_EQ(rig.devices->opened, (std::vector<std::size_t>{0, 1}));
    // A fake stream removes itself from this map when destroyed, so a single entry shows that the
    // old playback was let go.
    EXPECT_EQ(rig.devices->streams.size(), 1u);
    EXPECT_EQ(rig.engine->playback->control.volume->load(), 0.5f);

    // A failed change leaves the engine with no playback at all; it does not fall back to the old
    // device.
    rig.engine->handle(Commands::SetDevice{true, "Gone"});
    EXPECT_FALSE(rig.engine->playback);
    // A playback has to be open again, or the next command would merely store the name.
    rig.engine->playback = std::get<Playback>(build_output_stream(*rig.devices, "", 0.5f));
    // Index 1 is B. The failure is scripted after A was opened, so only the next command meets it.
    rig.devices->devices[1].openFailure = AudioDeviceFailure(AudioFailureKind::PermissionDenied, "");
    rig.engine->handle(Commands::SetDevice{true, "B"});
    auto events = rig.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, 5u);
    EXPECT_EQ(events[0].code, 3u);
    EXPECT_EQ(events[0].text, "output device not found: Gone");
    EXPECT_EQ(events[1].text, "output permission denied");
}

TEST(VoiceEngine, TeardownClearsRoomStateButKeepsCredentialsAndGeneration) {
    Rig rig;
    rig.engine->handle(Commands::Join{"u", "t"});
    rig.engine->playback = std::get<Playback>(build_output_stream(*rig.devices, "", 1.0f));
    // The counting connect brings no room, so the state that a room would leave behind is filled
    // in by hand.
    RemoteSource bob;
    bob.id = 1;
    bob.state = std::make_shared<SourceState>(1, 0, false);
    rig.engine->sources["bob"] = bob;
    rig.engine->speaking.insert("bob");
    rig.shared->add_participant("bob");
    rig.shared->level->store(0.5f);
    // Called directly and not through Leave, which would also clear the credentials and raise the
    // generation.
    rig.engine->teardown();
    EXPECT_TRUE(rig.engine->sources.empty());
    EXPECT_TRUE(rig.engine->speaking.empty());
    EXPECT_EQ(rig.shared->participants_text(), "");
    EXPECT_EQ(rig.shared->level->load(), 0.0f);
    EXPECT_FALSE(rig.engine->playback);
    EXPECT_TRUE(rig.devices->streams.empty());
    EXPECT_TRUE(rig.engine->credentials);
    EXPECT_EQ(rig.engine->generation, 1u);
}

TEST(VoiceEngineLoop, CommandsRunInPostingOrderAndShutdownQueuesNothing) {
    Runtime runtime;
    auto shared = shared_new(nullptr);
    auto channel = std::make_shared<CommandChannel>();
    std::vector<std::string> seen; // written only by the engine task
    EngineEnv env;
    env.devices = std::make_shared<FakeAudioDevices>();
    // The hook notes the input device as it stands after each command, which makes the order of
    // handling visible.
    env.handled = [&](const Engine& engine, const Command&) { seen.push_back(engine.inputDevice); };
    // These fifty wait in the channel before the loop exists. The next fifty are sent while the
    // workers run, and the order has to hold across both.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(channel->send(Commands::SetDevice{false, std::to_string(i)}));
    auto loop = engine_main_loop(runtime.io, engine_new(shared, channel, std::move(env)), channel);
    runtime.start(2, nullptr);
    for (int i = 50; i < 100; ++i)
        ASSERT_TRUE(channel->send(Commands::SetDevice{false, std::to_string(i)}));
    ASSERT_TRUE(channel->send(Commands::Shutdown{}));
    // The loop has to end before the runtime is shut down. Once both are over, seen can be read
    // without a lock.
    EXPECT_TRUE(loop->wait_ended_until(MonoClock::now() + std::chrono::seconds(30)));
    EXPECT_TRUE(runtime.shutdown(MonoClock::now() + std::chrono::seconds(30)));
    // One hundred and not 101: Shutdown ends the loop without reaching the hook.
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(seen[i], std::to_string(i));
    EXPECT_FALSE(shared->pop_event());
    EXPECT_FALSE(channel->send(Commands::Leave{})); // the engine has ended
}

TEST(VoiceEngineLoop, TheRuntimeHasTwoWorkersNamedVesmarVoice) {
    Runtime runtime;
    // Neither task gets past this latch until the other arrives, so one worker cannot run both.
    // The second latch tells the test that both are done.
    std::latch both(2);
    std::latch ran(2);
    std::mutex lock;
    std::set<std::string> names;
    std::set<std::thread::id> ids;
    for (int i = 0; i < 2; ++i)
        boost::asio::post(runtime.io, [&] {
            // Linux allows 16 bytes for a thread name with its terminator; the expected name needs
            // 13.
            char name[32] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            {
                // The inner block frees the lock before the latch. If a task waited while holding
                // it, the other could not store its name and neither would arrive.
                std::lock_guard guard(lock);
                names.insert(name);
                ids.insert(std::this_thread::get_id());
            }
            both.arrive_and_wait(); // each task holds its worker
            ran.count_down();
        });
    runtime.start(2, nullptr);
    EXPECT_EQ(runtime.thread_count(), 2u);
    ran.wait();
    EXPECT_TRUE(runtime.shutdown(MonoClock::now() + std::chrono::seconds(30)));
    // One name from two different thread ids shows that both workers carry it.
    EXPECT_EQ(names, std::set<std::string>{"vesmar-voice"});
    EXPECT_EQ(ids.size(), 2u);
}
