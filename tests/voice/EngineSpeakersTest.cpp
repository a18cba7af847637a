// Speakers as subscriptions and mixer voices: the wanted map and its grace period, settings by the
// list, source ids, no voice without a playback, and the remote pump.
#include <gtest/gtest.h>

#include "voice/EngineRig.h"

using namespace Voice;
using namespace VoiceTest;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

// A rig joined to a room where bob and eve publish a microphone each.
struct SpeakerRig : EngineRig {
    // Both microphones are declared below but initialised before this body runs, so the list can
    // already hold them. The list has to be filled before the join, because a room gets its
    // participants when the client connects.
    SpeakerRig() {
        client->present = {{"bob", {bobMic}}, {"eve", {eveMic}}};
        join();
        events();
    }
    // The room reports the subscribed microphone; its track.
    std::shared_ptr<FakeTrack> subscribed(const std::string& identity) {
        // Any identity other than bob gets eve's microphone, so a third speaker would need its own
        // branch here.
        auto publication = identity == "bob" ? bobMic : eveMic;
        // The track carries the sid of its publication, so the two match as they go into the
        // event.
        auto track = std::make_shared<FakeTrack>(publication->sid(), TrackKind::Audio);
        deliver(RoomEvents::TrackSubscribed{identity, track, publication});
        return track;
    }
    // The clock moves before the tick, so the engine sees the new time at once and no test has to
    // sleep through a grace period.
    void tick_after(milliseconds elapsed) {
        now += elapsed;
        engine->on_tick();
        settle();
    }
    // The same object goes into the client's list, so a test reads here whatever the engine does
    // to the subscription.
    std::shared_ptr<FakePublication> bobMic = Mic("bob");
    std::shared_ptr<FakePublication> eveMic = Mic("eve");
};

} // namespace

TEST(VoiceWanted, AddedOnceSortedAndRemovedOnlyAfterTheGracePeriod) {
    WantedMap wanted;
    const auto grace = seconds(2);
    // The repeated c is added once. The order is by byte value, so the capital B comes before a.
    auto change = update_wanted(wanted, {"c", "a", "c", "B"}, seconds(0), grace);
    EXPECT_EQ(change.added, (std::vector<std::string>{"B", "a", "c"}));
    EXPECT_TRUE(change.removed.empty());
    EXPECT_TRUE(update_wanted(wanted, {"a", "B", "c"}, seconds(1), grace).added.empty());

    // c and a go missing at 1 s; a comes back at 2.5 s; c is removed at 3 s, not before.
    EXPECT_TRUE(update_wanted(wanted, {"B"}, seconds(1), grace).removed.empty());
    // c and a have been missing since 1 s, which makes 1999 ms here, one millisecond short of the
    // grace period.
    EXPECT_TRUE(update_wanted(wanted, {"B"}, milliseconds(2999), grace).removed.empty());
    EXPECT_TRUE(update_wanted(wanted, {"B", "a"}, milliseconds(2500), grace).added.empty());
    // c has now been missing for exactly 2 s, so the bound is inclusive. a was back in the
    // previous call and is missing anew.
    change = update_wanted(wanted, {"B"}, seconds(3), grace);
    EXPECT_EQ(change.removed, std::vector<std::string>{"c"});
    EXPECT_EQ(wanted.count("a"), 1u); // its clock started again at 3 s
    EXPECT_TRUE(update_wanted(wanted, {"B"}, milliseconds(4999), grace).removed.empty());
    // Missing since 3 s, a reaches its 2 s here.
    EXPECT_EQ(update_wanted(wanted, {"B"}, seconds(5), grace).removed, std::vector<std::string>{"a"});
    // A clock that went backwards counts as no time missing.
    EXPECT_TRUE(update_wanted(wanted, {}, seconds(9), grace).removed.empty());
    // B went missing at 9 s, so plain subtraction would give minus 8 s here.
    EXPECT_TRUE(update_wanted(wanted, {}, seconds(1), grace).removed.empty());
}

TEST(VoiceSpeakers, ALeavingSpeakerIsSilentAtOnceAndUnsubscribedAfterTheGrace) {
    SpeakerRig rig;
    // An entry is the identity, gain, pan and muffled flag, in that order.
    rig.speakers({{"bob", 0.8f, 0.3f, false}, {"eve", 0.5f, 0.0f, false}});
    EXPECT_TRUE(rig.bobMic->subscribed());
    EXPECT_TRUE(rig.eveMic->subscribed());
    rig.subscribed("bob");
    rig.subscribed("eve");
    // Holding the state itself lets the test read the settings the mixer voice uses without
    // looking the source up again.
    auto bob = rig.engine->sources.at("bob").state;
    EXPECT_EQ(bob->load().gain, 0.8f);

    rig.speakers({{"eve", 0.5f, 0.0f, false}});
    // Leaving the list takes only the gain to zero. Pan, source and subscription stay as they
    // were, ready for a return.
    EXPECT_EQ(bob->load().gain, 0.0f);
    EXPECT_EQ(bob->load().pan, 0.3f);
    EXPECT_TRUE(rig.bobMic->subscribed());
    // The clock has stood still since bob left the list, so this tick is 1.9 s into his 2 s grace.
    rig.tick_after(milliseconds(1900));
    EXPECT_TRUE(rig.engine->sources.count("bob"));
    rig.tick_after(milliseconds(100)); // the first tick at 2 s
    EXPECT_FALSE(rig.engine->sources.count("bob"));
    EXPECT_FALSE(rig.bobMic->subscribed());
    EXPECT_TRUE(rig.eveMic->subscribed());
}

TEST(VoiceSpeakers, ASpeakerBackWithinTheGraceIsHeardWithoutANewSubscription) {
    SpeakerRig rig;
    rig.speakers({{"bob", 0.8f, 0.0f, false}});
    rig.subscribed("bob");
    // Comparing the number of calls also catches an unsubscribe followed by a new subscribe, which
    // the final subscribed flag would hide.
    const int changes = rig.bobMic->changes.load();
    rig.speakers({});
    rig.tick_after(seconds(1));
    rig.speakers({{"bob", 0.6f, 0.0f, false}});
    // With the first second this makes 4 s since the empty list. Had the return not stopped bob's
    // missing clock, this tick would remove him.
    rig.tick_after(seconds(3));
    EXPECT_EQ(rig.bobMic->changes.load(), changes);
    ASSERT_TRUE(rig.engine->sources.count("bob"));
    EXPECT_EQ(rig.engine->sources.at("bob").state->load().gain, 0.6f);
}

TEST(VoiceSpeakers, AnEmptyListSilencesEveryoneAtOnceAndUnsubscribesThemAfterTheGrace) {
    SpeakerRig rig;
    rig.speakers({{"bob", 1.0f, 0.0f, false}, {"eve", 1.0f, 0.0f, false}});
    rig.subscribed("bob");
    rig.subscribed("eve");
    rig.speakers({});
    for (const auto& [identity, source] : rig.engine->sources)
        EXPECT_EQ(source.state->load().gain, 0.0f) << identity;
    rig.tick_after(seconds(2));
    EXPECT_TRUE(rig.engine->sources.empty());
    EXPECT_FALSE(rig.bobMic->subscribed());
    EXPECT_FALSE(rig.eveMic->subscribed());
    // The wanted map is emptied along with the sources, so no identity stays behind with a running
    // clock.
    EXPECT_TRUE(rig.engine->wanted.empty());
}

TEST(VoiceSpeakers, SettingsAreClampedAndTheLastOfDuplicateEntriesWins) {
    SpeakerRig rig;
    rig.speakers({{"bob", 0.2f, 0.0f, false}});
    rig.subscribed("bob");
    // The last bob entry replaces the first as a whole: gain 3.0 becomes 1.0, pan -7.0 becomes
    // -1.0, and the earlier pan of -0.4 leaves no trace.
    rig.speakers({{"bob", 0.2f, -0.4f, false}, {"eve", 1.0f, 0.0f, false}, {"bob", 3.0f, -7.0f, true}});
    const SourceState::Settings settings = rig.engine->sources.at("bob").state->load();
    EXPECT_EQ(settings.gain, 1.0f);
    EXPECT_EQ(settings.pan, -1.0f);
    EXPECT_TRUE(settings.muffled);
}

TEST(VoiceSpeakers, SourceIdsSkipZeroWhenTheyWrap) {
    SpeakerRig rig;
    rig.speakers({{"bob", 1.0f, 0.0f, false}, {"eve", 1.0f, 0.0f, false}});
    // bob takes the largest id. The next would wrap to 0, which is skipped, so eve gets 1 and the
    // counter stands at 2.
    rig.engine->nextSourceId = UINT32_MAX;
    rig.subscribed("bob");
    rig.subscribed("eve");
    EXPECT_EQ(rig.engine->sources.at("bob").id, UINT32_MAX);
    EXPECT_EQ(rig.engine->sources.at("eve").id, 1u);
    EXPECT_EQ(rig.engine->nextSourceId, 2u);
}

TEST(VoiceSpeakers, WithoutAPlaybackNothingIsAttachedAndTheTrackStaysSubscribed) {
    SpeakerRig rig;
    rig.speakers({{"bob", 1.0f, 0.0f, false}});
    // The playback goes after the list has subscribed bob but before his track arrives, so the
    // track finds no mixer to join.
    rig.engine->playback.reset();
    auto track = rig.subscribed("bob");
    EXPECT_TRUE(rig.engine->sources.empty());
    EXPECT_TRUE(track->opened.empty());
    EXPECT_TRUE(rig.bobMic->subscribed());
}

TEST(VoiceSpeakers, AnOutputDeviceChangeHearsEveryVoiceAgainWithItsGain) {
    SpeakerRig rig;
    rig.devices->devices.push_back({.name = "B", .output = true});
    rig.speakers({{"bob", 0.4f, 0.0f, false}, {"eve", 0.9f, 0.0f, false}});
    auto bobTrack = rig.subscribed("bob");
    rig.subscribed("eve");
    rig.engine->handle(Commands::SetDevice{true, "B"});
    rig.settle();
    // Indices into the fake device list: the first playback opened device 0, the command opened
    // the added B at 1.
    EXPECT_EQ(rig.devices->opened, (std::vector<std::size_t>{0, 1}));
    ASSERT_EQ(rig.engine->sources.size(), 2u);
    EXPECT_EQ(rig.engine->sources.at("bob").state->load().gain, 0.4f);
    EXPECT_EQ(rig.engine->sources.at("eve").state->load().gain, 0.9f);
    EXPECT_EQ(bobTrack->opened.size(), 2u); // a new stream on the new playback
}

TEST(VoiceRemotePump, ConvertsSamplesDropsWhatFindsTheRingFullAndStopsWithTheVoice) {
    auto ring = ring_new<float>(4);
    auto stream = std::make_shared<AudioFrameStream>();
    auto control = std::make_shared<PumpControl>();
    std::deque<std::function<void()>> tasks;
    // Tasks are only queued here, so the pump advances solely inside run, on the test's own
    // thread.
    auto spawn = [&](std::function<void()> task) { tasks.push_back(std::move(task)); };
    auto run = [&] {
        while (!tasks.empty()) {
            // The task is taken off the queue before it runs, because it may queue the pump's next
            // step while running.
            auto task = std::move(tasks.front());
            tasks.pop_front();
            task();
        }
    };
    remote_pump(stream, std::make_shared<RingProducer<float>>(std::move(ring.producer)), control, spawn);
    // Six samples meet a ring of four, so the last two, 1 and 2, are dropped. The rest are divided
    // by 32768, which turns 16384 into 0.5.
    stream->push(AudioFrame{{-32768, 16384, 0, 32767, 1, 2}, 48000, 1});
    run();
    std::vector<float> got;
    while (auto v = ring_pop(ring.consumer))
        got.push_back(*v);
    EXPECT_EQ(got, (std::vector<float>{-1.0f, 0.5f, 0.0f, 32767.0f / 32768.0f}));

    // The ring has just been emptied, so a sample missing after this can only be due to the stop
    // flag, not to a full ring.
    control->stopped.store(true);
    stream->push(AudioFrame{{100}, 48000, 1});
    run();
    EXPECT_FALSE(ring_pop(ring.consumer));
}

TEST(VoiceRemotePump, TheVoicesStreamEndsWhenItIsDetached) {
    SpeakerRig rig;
    rig.speakers({{"bob", 1.0f, 0.0f, false}});
    auto track = rig.subscribed("bob");
    ASSERT_TRUE(track->live());
    // 480 mono samples at 48000 Hz are 10 ms of sound.
    track->live()->push(AudioFrame{std::vector<int16_t>(480, 1000), 48000, 1});
    rig.settle();
    // A disconnect removes the source without any grace: the clock does not move before the checks
    // below.
    rig.deliver(RoomEvents::ParticipantDisconnected{"bob"});
    EXPECT_FALSE(rig.engine->sources.count("bob"));
    EXPECT_FALSE(track->live()); // nobody holds it any more
}
