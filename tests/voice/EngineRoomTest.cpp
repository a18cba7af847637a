// The engine's room: what a successful join does and in which order, answers of earlier joins, and
// each room event: participants, speaking, disconnect reasons, the room's own recovery, tracks.
#include <gtest/gtest.h>

#include "voice/EngineRig.h"

using namespace Voice;
using namespace VoiceTest;

namespace {

// Reduces events to their kinds so that number and order are checked in one comparison. In these
// tests 1 is connected, 2 left, 3 retrying or reconnecting, 4 reconnected and 5 an output failure.
std::vector<uint32_t> Kinds(const std::vector<Event>& events) {
    std::vector<uint32_t> kinds;
    for (const Event& e : events)
        kinds.push_back(e.kind);
    return kinds;
}

} // namespace

// The speaker list arrives before there is a room, so the engine has to keep it and apply it once
// the join succeeds. Bob is listed and only his microphone is subscribed, not his camera. Eve is
// present but not listed, so hers stays unsubscribed.
TEST(VoiceEngineRoom, AJoinOpensThePlaybackQueuesConnectedAndSubscribesTheListedMicrophones) {
    EngineRig rig;
    auto mic = Mic("bob");
    auto camera = Camera("bob");
    rig.client->present = {{"bob", {mic, camera}}, {"eve", {Mic("eve")}}};
    rig.speakers({{"bob", 1.0f, 0.0f, false}});
    auto room = rig.join();
    ASSERT_TRUE(room);
    EXPECT_EQ(rig.engine->room, room);
    EXPECT_TRUE(rig.engine->playback);
    // The one output opened is index 0, which the rig sets as the default.
    EXPECT_EQ(rig.devices->opened, std::vector<std::size_t>{0});
    EXPECT_EQ(Kinds(rig.events()), std::vector<uint32_t>{1});
    EXPECT_TRUE(mic->subscribed());
    EXPECT_FALSE(camera->subscribed());
    EXPECT_EQ(rig.client->present[1].publications[0]->subscribed(), false);
}

// A failed output does not fail the join: the room is kept without playback, and the failure event
// comes first. A failure with an empty text still gets a readable one, as the second row shows.
TEST(VoiceEngineRoom, AnOutputThatCannotOpenIsReportedBeforeConnectedAndTheRoomStays) {
    struct Case {
        std::optional<AudioDeviceFailure> failure;
        std::string text;
    };
    const Case table[] = {
        {AudioDeviceFailure(AudioFailureKind::Backend, "device busy"), "device busy"},
        {AudioDeviceFailure(AudioFailureKind::PermissionDenied, ""), "output permission denied"},
    };
    for (const Case& c : table) {
        EngineRig rig;
        rig.devices->devices[0].openFailure = c.failure;
        auto room = rig.join();
        auto events = rig.events();
        ASSERT_EQ(Kinds(events), (std::vector<uint32_t>{5, 1})) << c.text;
        EXPECT_EQ(events[0].code, 3u);
        EXPECT_EQ(events[0].text, c.text);
        EXPECT_EQ(rig.engine->room, room);
        EXPECT_FALSE(rig.engine->playback);
    }
}

// The connect task runs only in settle, after the leave, and still brings back a room. The engine
// has to close that room itself, because it never becomes the engine's room and no later leave
// would reach it. The output is not opened either.
TEST(VoiceEngineRoom, AConnectionAnsweredAfterLeaveIsClosedAndReportsNothing) {
    EngineRig rig;
    rig.engine->handle(Commands::Join{"ws://127.0.0.1:7880", "tok-0123456789"});
    rig.engine->handle(Commands::Leave{});
    rig.settle();
    ASSERT_EQ(rig.client->rooms.size(), 1u);
    EXPECT_EQ(rig.client->rooms[0]->closes.load(), 1);
    EXPECT_FALSE(rig.engine->room);
    EXPECT_EQ(Kinds(rig.events()), std::vector<uint32_t>{2});
    EXPECT_TRUE(rig.devices->opened.empty());
}

TEST(VoiceEngineRoom, ParticipantsFollowTheRoom) {
    EngineRig rig;
    rig.client->present = {{"bob", {}}};
    auto room = rig.join();
    rig.deliver(RoomEvents::ParticipantsPresent{rig.client->present});
    // The names come as one text, separated by line breaks and sorted: Ann joins after bob but is
    // listed before him.
    EXPECT_EQ(rig.shared->participants_text(), "bob");
    rig.deliver(RoomEvents::ParticipantConnected{"Ann"});
    rig.deliver(RoomEvents::ParticipantConnected{"cat"});
    EXPECT_EQ(rig.shared->participants_text(), "Ann\nbob\ncat");
    rig.deliver(RoomEvents::ParticipantDisconnected{"bob"});
    EXPECT_EQ(rig.shared->participants_text(), "Ann\ncat");
    // Recovering refreshes the whole set from the room.
    room->participants = {{"zed", {}}};
    // The fake room's list was changed without any event, so zed can only come from reading the
    // room again. Ann and cat vanish although no disconnect was delivered for them.
    rig.deliver(RoomEvents::Reconnected{});
    EXPECT_EQ(rig.shared->participants_text(), "zed");
}

// Each list is compared with the one before. The first starts a and b, reported in sorted order
// although b was named first. The second starts c and only then stops a, while b is in both lists
// and gives no event. The third changes nothing and queues nothing.
TEST(VoiceEngineRoom, SpeakingChangesStartBeforeTheyStop) {
    EngineRig rig;
    rig.join();
    // Takes the connected event off the queue, so that only speaking events are left to check.
    rig.events();
    rig.deliver(RoomEvents::ActiveSpeakersChanged{{"b", "a"}});
    rig.deliver(RoomEvents::ActiveSpeakersChanged{{"c", "b"}});
    rig.deliver(RoomEvents::ActiveSpeakersChanged{{"c", "b"}});
    auto events = rig.events();
    std::vector<std::pair<std::string, uint32_t>> seen;
    for (const Event& e : events) {
        EXPECT_EQ(e.kind, 6u);
        seen.emplace_back(e.identity, e.flag);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, uint32_t>>{{"a", 1}, {"b", 1}, {"c", 1}, {"a", 0}}));
}

TEST(VoiceEngineRoom, EachDisconnectReasonFollowsTheTable) {
    // Nothing means no retry with the credentials kept, Cleared means no retry with the
    // credentials dropped, and Retry means a second event and a timer.
    enum class After { Nothing, Cleared, Retry };
    struct Case {
        uint32_t reason;
        const char* name;
        After after;
    };
    // The last row is a number outside the known reasons: it takes the name of reason 0, but the
    // event still carries 99 as its code.
    const Case table[] = {
        {0, "UnknownReason", After::Retry},       {1, "ClientInitiated", After::Nothing},
        {2, "DuplicateIdentity", After::Cleared}, {3, "ServerShutdown", After::Retry},
        {4, "ParticipantRemoved", After::Cleared}, {5, "RoomDeleted", After::Retry},
        {6, "StateMismatch", After::Retry},       {7, "JoinFailure", After::Retry},
        {8, "Migration", After::Retry},           {9, "SignalClose", After::Retry},
        {10, "RoomClosed", After::Retry},         {11, "UserUnavailable", After::Retry},
        {12, "UserRejected", After::Retry},       {13, "SipTrunkFailure", After::Retry},
        {14, "ConnectionTimeout", After::Retry},  {15, "MediaFailure", After::Retry},
        {16, "AgentError", After::Retry},         {99, "UnknownReason", After::Retry},
    };
    for (const Case& c : table) {
        EngineRig rig;
        rig.client->present = {{"bob", {}}};
        auto room = rig.join();
        rig.deliver(RoomEvents::ParticipantsPresent{rig.client->present});
        rig.events();
        rig.deliver(RoomEvents::Disconnected{c.reason});
        auto events = rig.events();
        ASSERT_GE(events.size(), 1u) << c.reason;
        EXPECT_EQ(events[0].kind, 2u);
        EXPECT_EQ(events[0].code, c.reason);
        EXPECT_EQ(events[0].text, c.name);
        // These checks hold for each reason in the table: the engine lets go of the room, closes
        // it exactly once and empties the participant list, even when a retry follows.
        EXPECT_FALSE(rig.engine->room) << c.reason;
        EXPECT_EQ(room->closes.load(), 1) << c.reason;
        EXPECT_EQ(rig.shared->participants_text(), "") << c.reason;
        switch (c.after) {
        case After::Nothing:
            EXPECT_EQ(events.size(), 1u) << c.reason;
            EXPECT_TRUE(rig.engine->credentials) << c.reason; // kept for the next join
            EXPECT_TRUE(rig.timers.empty());
            break;
        case After::Cleared:
            EXPECT_EQ(events.size(), 1u) << c.reason;
            EXPECT_FALSE(rig.engine->credentials) << c.reason;
            EXPECT_TRUE(rig.timers.empty());
            break;
        case After::Retry:
            ASSERT_EQ(events.size(), 2u) << c.reason;
            EXPECT_EQ(events[1].kind, 3u);
            // The clock did not move and no retry came before, so this is the first one, and its
            // text is the name of the disconnect reason.
            EXPECT_EQ(events[1].code, 1u);
            EXPECT_EQ(events[1].text, c.name);
            ASSERT_EQ(rig.timers.size(), 1u) << c.reason;
            rig.fire();
            EXPECT_TRUE(rig.engine->room) << c.reason; // connected again
            break;
        }
    }
}

TEST(VoiceEngineRoom, TheRoomsOwnRecoveryReportsReconnectingThenReconnectedAndAppliesTheGainsAgain) {
    EngineRig rig;
    auto mic = Mic("bob");
    rig.client->present = {{"bob", {mic}}};
    rig.speakers({{"bob", 0.7f, -0.5f, true}});
    rig.join();
    auto track = std::make_shared<FakeTrack>(mic->sid(), TrackKind::Audio);
    rig.deliver(RoomEvents::TrackSubscribed{"bob", track, mic});
    // This has to stop the test when bob is missing, because the index operator on the next line
    // would otherwise insert an empty source for him.
    ASSERT_TRUE(rig.engine->sources.count("bob"));
    // The state is shared with the engine's source, so what the engine stores on recovery can be
    // read here.
    auto state = rig.engine->sources["bob"].state;
    state->store({0.1f, 0.9f, false}); // as if the mixer's settings had drifted
    rig.events();
    rig.deliver(RoomEvents::Reconnecting{});
    rig.deliver(RoomEvents::Reconnected{});
    auto events = rig.events();
    ASSERT_EQ(Kinds(events), (std::vector<uint32_t>{3, 4}));
    // Code 0 marks the room's own recovery. The engine's retries use the same kind but count from
    // 1.
    EXPECT_EQ(events[0].code, 0u);
    EXPECT_EQ(events[0].text, "");
    const SourceState::Settings settings = state->load();
    EXPECT_EQ(settings.gain, 0.7f);
    EXPECT_EQ(settings.pan, -0.5f);
    EXPECT_TRUE(settings.muffled);
}

TEST(VoiceEngineRoom, OnlyAWantedMicrophoneTrackIsAttachedAndTheOthersAreUnsubscribed) {
    EngineRig rig;
    rig.speakers({{"bob", 1.0f, 0.0f, false}});
    rig.join();
    struct Case {
        const char* what;
        std::string identity;
        std::shared_ptr<FakePublication> publication;
        TrackKind trackKind;
        bool attached;
        bool subscribed;
    };
    auto screenAudio = std::make_shared<FakePublication>("TR_bob_sa", TrackKind::Audio, TrackSource::ScreenShareAudio);
    auto eveMic = Mic("eve");
    auto camera = Camera("bob");
    auto bobMic = Mic("bob");
    // All four start out subscribed, so an unsubscribed one afterwards shows that the engine did
    // it. The camera is not attached, but its subscription is left alone.
    for (auto& publication : {screenAudio, eveMic, camera, bobMic})
        publication->set_subscribed(true);
    // The wanted microphone has to come last. Sources are looked up by identity, so once bob has
    // one, the check that nothing was attached would fail for his screen audio and his camera.
    const Case table[] = {
        {"screen audio of a wanted participant", "bob", screenAudio, TrackKind::Audio, false, false},
        {"microphone of nobody asked for", "eve", eveMic, TrackKind::Audio, false, false},
        {"a camera", "bob", camera, TrackKind::Video, false, true},
        {"the wanted microphone", "bob", bobMic, TrackKind::Audio, true, true},
    };
    for (const Case& c : table) {
        auto track = std::make_shared<FakeTrack>(c.publication->sid(), c.trackKind);
        rig.deliver(RoomEvents::TrackSubscribed{c.identity, track, c.publication});
        EXPECT_EQ(rig.engine->sources.count(c.identity) == 1, c.attached) << c.what;
        EXPECT_EQ(c.publication->subscribed(), c.subscribed) << c.what;
        EXPECT_EQ(track->opened.size(), c.attached ? 1u : 0u) << c.what;
        if (c.attached) {
            EXPECT_EQ(track->opened[0], (std::pair<uint32_t, uint32_t>{48000, 1}));
        }
    }
    // Another track's unsubscription leaves the voice; its own takes it away.
    rig.deliver(RoomEvents::TrackUnsubscribed{"bob", "TR_bob_sa"});
    EXPECT_TRUE(rig.engine->sources.count("bob"));
    // The track's sid decides, not the identity alone: both events name bob, but only the sid of
    // the attached microphone removes his source.
    rig.deliver(RoomEvents::TrackUnsubscribed{"bob", bobMic->sid()});
    EXPECT_FALSE(rig.engine->sources.count("bob"));
}
