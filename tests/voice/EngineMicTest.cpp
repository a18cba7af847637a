// The microphone switch, its failures, publishing and push-to-talk, on an engine with the
// in-process room and scripted devices.
#include <gtest/gtest.h>

#include "voice/EngineRig.h"

using namespace Voice;
using namespace VoiceTest;

namespace {

class EngineMic : public ::testing::Test {
protected:
    EngineMic() {
        rig.devices->devices.push_back({.name = "Mic", .input = true, .config = {1, 48000, AudioSampleFormat::F32}});
        rig.devices->devices.push_back({.name = "Headset", .input = true, .config = {2, 44100, AudioSampleFormat::I16}});
        rig.devices->defaultInput = 1;
    }

    void mic(bool on) {
        rig.engine->handle(Commands::SetMic{on});
        rig.settle();
    }
    void ptt(bool on) {
        rig.engine->handle(Commands::SetPtt{on});
        rig.settle();
    }
    // Runs the spawned tasks without handing their answers to the engine.
    void run_tasks() {
        while (!rig.tasks.empty()) {
            auto task = std::move(rig.tasks.front());
            rig.tasks.pop_front();
            task();
        }
    }
    std::size_t input_streams() const {
        std::size_t n = 0;
        for (const auto& [stream, config] : rig.devices->streams)
            n += config.sampleRate != 48000 || config.channels == 1 ? 1 : 0; // outputs are 48 kHz stereo
        return n;
    }
    std::vector<Event> of_kind(uint32_t kind) {
        std::vector<Event> kept;
        for (Event& e : rig.events())
            if (e.kind == kind)
                kept.push_back(std::move(e));
        return kept;
    }

    EngineRig rig;
};

TEST_F(EngineMic, TheSwitchBeforeAJoinIsStoredAndTheCaptureStartsWithTheConnection) {
    mic(true);
    EXPECT_EQ(input_streams(), 0u);
    EXPECT_FALSE(rig.engine->capture);
    auto room = rig.join();
    ASSERT_TRUE(room);
    EXPECT_EQ(input_streams(), 1u);
    EXPECT_EQ(room->published, std::vector<std::string>{"mic"});
    ASSERT_TRUE(rig.engine->capture && rig.engine->capture->publication);
    // A fresh publication is muted: transmit starts off.
    EXPECT_EQ(room->mutes, (std::vector<std::pair<std::string, bool>>{{"TR_mic_1", true}}));
    ptt(true);
    ptt(false);
    EXPECT_EQ(room->mutes, (std::vector<std::pair<std::string, bool>>{
                               {"TR_mic_1", true}, {"TR_mic_1", false}, {"TR_mic_1", true}}));

    rig.shared->level->store(0.6f);
    mic(false);
    EXPECT_EQ(input_streams(), 0u);
    EXPECT_EQ(room->unpublished, std::vector<std::string>{"TR_mic_1"});
    EXPECT_EQ(rig.shared->level->load(), 0.0f);
}

TEST_F(EngineMic, ADeniedPermissionGivesKind7OnEveryAttemptAndNoCapture) {
    rig.devices->micStatus = 2;
    auto room = rig.join();
    for (int attempt = 0; attempt < 2; ++attempt) {
        mic(true);
        EXPECT_EQ(of_kind(7).size(), 1u);
        mic(false);
    }
    EXPECT_EQ(input_streams(), 0u);
    EXPECT_TRUE(room->published.empty());
    EXPECT_EQ(rig.shared->level->load(), 0.0f);
}

TEST_F(EngineMic, OpeningFailuresAreReportedAndLeaveNoCapture) {
    struct Case {
        AudioDeviceFailure failure;
        uint32_t kind;
        std::string text;
    };
    const std::vector<Case> cases = {
        {AudioDeviceFailure(AudioFailureKind::Backend, "no such card"), 5, "no such card"},
        {AudioDeviceFailure(AudioFailureKind::PermissionDenied, ""), 7, ""},
    };
    auto room = rig.join();
    (void)rig.events();
    for (const Case& c : cases) {
        rig.devices->devices[1].openFailure = c.failure;
        mic(true);
        auto events = rig.events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, c.kind);
        EXPECT_EQ(events[0].code, c.kind == 5 ? 2u : 0u);
        EXPECT_EQ(events[0].text, c.text);
        EXPECT_FALSE(rig.engine->capture);
        mic(false);
    }
    // Switching off and on again tries anew, and so does choosing another device.
    rig.devices->devices[1].openFailure.reset();
    mic(true);
    EXPECT_EQ(input_streams(), 1u);
    mic(false);
    rig.devices->devices[1].openFailure = cases[0].failure;
    mic(true);
    EXPECT_EQ(input_streams(), 0u);
    rig.engine->handle(Commands::SetDevice{false, "Headset"});
    rig.settle();
    EXPECT_EQ(input_streams(), 1u);
    EXPECT_EQ(rig.devices->opened.back(), 2u);
}

TEST_F(EngineMic, APublishFailureIsReportedAndTheCaptureKeepsRunning) {
    auto room = rig.join();
    room->publishFailure = "engine said no";
    mic(true);
    auto errors = of_kind(5);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, 2u);
    EXPECT_EQ(errors[0].text, "publish failed: engine said no");
    ASSERT_TRUE(rig.engine->capture);
    EXPECT_FALSE(rig.engine->capture->publication);
    EXPECT_EQ(input_streams(), 1u);
}

TEST_F(EngineMic, PushToTalkBeforeThePublicationIsAppliedWhenItIsStored) {
    auto room = rig.join();
    rig.engine->handle(Commands::SetMic{true});
    run_tasks(); // published, the answer not yet handled
    rig.engine->handle(Commands::SetPtt{true});
    EXPECT_TRUE(room->mutes.empty());
    rig.settle();
    EXPECT_EQ(room->mutes, (std::vector<std::pair<std::string, bool>>{{"TR_mic_1", false}}));
}

TEST_F(EngineMic, APublicationThatArrivesAfterTheMicrophoneWentOffIsUnpublishedAtOnce) {
    auto room = rig.join();
    rig.engine->handle(Commands::SetMic{true});
    run_tasks();
    rig.engine->handle(Commands::SetMic{false});
    rig.settle();
    EXPECT_FALSE(rig.engine->capture);
    EXPECT_EQ(room->published, std::vector<std::string>{"mic"});
    EXPECT_EQ(room->unpublished, std::vector<std::string>{"TR_mic_1"});
    EXPECT_TRUE(room->mutes.empty());
}

TEST_F(EngineMic, AnInputDeviceChangeStopsUnpublishesThenCapturesAndPublishesAnew) {
    auto room = rig.join();
    mic(true);
    ASSERT_EQ(rig.devices->opened.back(), 1u);
    rig.engine->handle(Commands::SetDevice{false, "Headset"});
    rig.settle();
    EXPECT_EQ(rig.devices->opened.back(), 2u);
    EXPECT_EQ(input_streams(), 1u);
    EXPECT_EQ(room->unpublished, std::vector<std::string>{"TR_mic_1"});
    EXPECT_EQ(room->published, (std::vector<std::string>{"mic", "mic"}));
    ASSERT_TRUE(rig.engine->capture && rig.engine->capture->publication);
    EXPECT_EQ(rig.engine->capture->publication->sid(), "TR_mic_2");
}

// A device change while the first publication is in flight: the answers come in either order,
// and only the new capture's own track stays published.
TEST_F(EngineMic, AnInputDeviceChangeDuringPublishingKeepsOnlyTheNewCapturesTrack) {
    for (bool reversed : {false, true}) {
        auto room = rig.join();
        rig.engine->handle(Commands::SetMic{true});
        rig.engine->handle(Commands::SetDevice{false, reversed ? "Headset" : "Mic"});
        ASSERT_EQ(rig.tasks.size(), 2u) << "two publications in flight";
        if (reversed)
            std::swap(rig.tasks.front(), rig.tasks.back());
        // The tasks name their tracks in the order they run: the new capture's task ran first
        // when reversed.
        const std::string kept = reversed ? "TR_mic_1" : "TR_mic_2";
        const std::string withdrawn = reversed ? "TR_mic_2" : "TR_mic_1";
        rig.settle();
        ASSERT_TRUE(rig.engine->capture && rig.engine->capture->publication) << reversed;
        EXPECT_EQ(rig.engine->capture->publication->sid(), kept) << reversed;
        EXPECT_EQ(room->unpublished, std::vector<std::string>{withdrawn}) << reversed;
        EXPECT_EQ(input_streams(), 1u) << reversed;
        mic(false);
        rig.engine->handle(Commands::Leave{});
        rig.settle();
    }
}

TEST_F(EngineMic, LeavingStopsTheCaptureWithoutUnpublishing) {
    auto room = rig.join();
    mic(true);
    rig.engine->handle(Commands::Leave{});
    rig.settle();
    EXPECT_FALSE(rig.engine->capture);
    EXPECT_EQ(input_streams(), 0u);
    EXPECT_TRUE(room->unpublished.empty());
    EXPECT_EQ(room->closes, 1);
}

TEST_F(EngineMic, ThePumpTicksEvery10MsAndTheStreamsSamplesReachTheSourceWhileTransmitting) {
    auto room = rig.join();
    mic(true);
    ptt(true);
    auto* stream = [&]() -> FakeAudioDevices::Stream* {
        for (const auto& [s, config] : rig.devices->streams)
            if (config.channels == 1)
                return s;
        return nullptr;
    }();
    ASSERT_TRUE(stream);
    std::vector<float> block(960, 0.25f);
    stream->Run(reinterpret_cast<std::byte*>(block.data()), block.size() * sizeof(float));
    EXPECT_FLOAT_EQ(rig.shared->level->load(), 0.25f);
    ASSERT_EQ(rig.timers.size(), 1u);
    EXPECT_EQ(rig.timers.front().delay, std::chrono::milliseconds(10));
    rig.fire();
    ASSERT_EQ(rig.timers.size(), 1u); // the next tick
    EXPECT_EQ(room->sources.back()->frames, 2);
    mic(false);
    rig.fire(); // the stopped pump's last timer ends it
    EXPECT_TRUE(rig.timers.empty());
}

// The ticks keep to 10 ms deadlines on the engine's clock: a tick that runs a little late leaves a
// shorter wait, so frames reach the source at an even pace; one more than half a period late puts
// the next a whole period after it, without a burst of catching up.
TEST_F(EngineMic, ThePumpKeepsToItsDeadlinesAndALateTickDelaysTheNextOne) {
    struct Case {
        int lateUs; // how late after its deadline every tick runs
        int waitMs; // the wait each tick leaves for the next
    };
    // A clock that lags the timers (a negative lateness) never stretches a wait past a period.
    const Case table[] = {{0, 10}, {200, 10}, {3000, 7}, {4900, 6}, {5100, 10}, {12000, 10}, {-20000, 10}};
    for (const Case& c : table) {
        EngineRig run;
        run.devices->devices.push_back({.name = "Mic", .input = true, .config = {1, 48000, AudioSampleFormat::F32}});
        run.devices->defaultInput = 1;
        run.join();
        run.engine->handle(Commands::SetMic{true});
        run.settle();
        ASSERT_EQ(run.timers.size(), 1u);
        ASSERT_EQ(run.timers.front().delay, std::chrono::milliseconds(10));
        auto deadline = run.now + std::chrono::milliseconds(10);
        for (int tick = 0; tick < 3; ++tick) {
            run.now = deadline + std::chrono::microseconds(c.lateUs);
            run.fire();
            ASSERT_EQ(run.timers.size(), 1u);
            EXPECT_EQ(run.timers.front().delay, std::chrono::milliseconds(c.waitMs)) << c.lateUs << " us late";
            deadline = (c.lateUs > 5000 ? run.now : deadline) + std::chrono::milliseconds(10);
        }
    }
}

} // namespace
