// The room client against the loopback room server: the real client core on the real protocol,
// signalling and peer connection included.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "support/WallClock.h"
#include "voice/LoopbackRoom.h"

using namespace Voice;
using TestSupport::RoomServer;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class RoomJoin : public VoiceTest::LoopbackRoom {};

// Appended, not concatenated: GCC 12 warns falsely on "p" + std::string.
std::string ReasonIdentity(uint32_t reason) {
    // Gives p0 to p15 for the reasons 0 to 15; joining and sending the leave must use the same
    // name.
    std::string identity = "p";
    identity += std::to_string(reason);
    return identity;
}

TEST_F(RoomJoin, JoinAnswersWithTheRoomAndItsParticipants) {
    // Added before the join, so the bot is reported in ParticipantsPresent and not as a later
    // ParticipantConnected.
    server.add_bot("hall", "bot-a", true, true);
    Connection connection = joined("ann");
    // A failed join leaves the connection empty, and going on would dereference its null pointers;
    // hence the assertion after each join.
    ASSERT_TRUE(connection.room);
    EXPECT_EQ(connection.room->name(), "hall");
    auto present = next<RoomEvents::ParticipantsPresent>(connection);
    ASSERT_TRUE(present);
    ASSERT_EQ(present->participants.size(), 1u);
    EXPECT_EQ(present->participants[0].identity, "bot-a");
    // The join is answered before the media connection is up, so this has to poll.
    EXPECT_TRUE(TestSupport::Eventually([&] { return server.media_connected("ann"); })) << "the media connection follows the join";
}

TEST_F(RoomJoin, ParticipantsJoiningAndLeavingArriveAsEventsWithTheirPublications) {
    server.add_bot("hall", "bot-a", true, true);
    Connection connection = joined("ann");
    ASSERT_TRUE(connection.room);
    auto present = next<RoomEvents::ParticipantsPresent>(connection);
    ASSERT_TRUE(present && present->participants.size() == 1u);
    // A set, so the comparison does not depend on the order in which publications are listed.
    std::set<std::pair<TrackKind, TrackSource>> listed;
    for (const auto& publication : present->participants[0].publications)
        listed.insert({publication->kind(), publication->source()});
    EXPECT_EQ(listed, (std::set<std::pair<TrackKind, TrackSource>>{{TrackKind::Audio, TrackSource::Microphone},
                                                                    {TrackKind::Video, TrackSource::Camera}}));

    // Added after the join and without a camera, so it arrives as a connect event followed by one
    // audio publication.
    server.add_bot("hall", "bot-b", true, false);
    auto connected = next<RoomEvents::ParticipantConnected>(connection);
    ASSERT_TRUE(connected);
    EXPECT_EQ(connected->identity, "bot-b");
    // Must come after the wait for ParticipantConnected: asked first, it would skip and lose that
    // event.
    auto published = next<RoomEvents::TrackPublished>(connection);
    ASSERT_TRUE(published && published->publication);
    EXPECT_EQ(published->identity, "bot-b");
    EXPECT_EQ(published->publication->kind(), TrackKind::Audio);
    EXPECT_EQ(published->publication->source(), TrackSource::Microphone);
    EXPECT_EQ(published->publication->sid(), server.track_sid("bot-b", "microphone"));

    server.remove_bot("hall", "bot-a");
    auto left = next<RoomEvents::ParticipantDisconnected>(connection);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->identity, "bot-a");
    // The room's own list must already lack the bot when its leave event is taken, and still hold
    // bot-b.
    std::set<std::string> remaining;
    for (const auto& participant : connection.room->remote_participants())
        remaining.insert(participant.identity);
    EXPECT_EQ(remaining, std::set<std::string>{"bot-b"});
}

// Subscribing the microphone of a bot with a camera too: the server records that one publication.
TEST_F(RoomJoin, ASubscriptionChangeReachesTheServerForExactlyThePublicationAsked) {
    server.add_bot("hall", "bot-a", true, true);
    Connection connection = joined("ann");
    ASSERT_TRUE(connection.room);
    auto present = next<RoomEvents::ParticipantsPresent>(connection);
    ASSERT_TRUE(present && present->participants.size() == 1u);
    // The camera's publication is left alone, so any request for it would show up in the server's
    // record.
    for (const auto& publication : present->participants[0].publications)
        if (publication->source() == TrackSource::Microphone)
            publication->set_subscribed(true);
    const std::string microphone = server.track_sid("bot-a", "microphone");
    std::vector<RoomServer::Subscription> seen;
    // The condition stores each poll's answer in seen, so the checks below work on the list that
    // ended the wait.
    TestSupport::Eventually([&] { return !(seen = server.subscriptions("ann")).empty(); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].subscribe);
    EXPECT_EQ(seen[0].trackSids, std::vector<std::string>{microphone});
}

TEST_F(RoomJoin, ASpeakerListArrivesAsTheActiveSpeakers) {
    server.add_bot("hall", "bot-a", true, false);
    server.add_bot("hall", "bot-b", true, false);
    Connection connection = joined("ann");
    ASSERT_TRUE(connection.room);
    // The names are sent in one order and compared as a set, since only membership matters here.
    server.send_speakers("hall", {"bot-b", "bot-a"});
    auto speakers = next<RoomEvents::ActiveSpeakersChanged>(connection);
    ASSERT_TRUE(speakers);
    EXPECT_EQ(std::set<std::string>(speakers->identities.begin(), speakers->identities.end()),
              (std::set<std::string>{"bot-a", "bot-b"}));
    // The second list replaces the first instead of adding to it: bot-b must be gone.
    server.send_speakers("hall", {"bot-a"});
    speakers = next<RoomEvents::ActiveSpeakersChanged>(connection);
    ASSERT_TRUE(speakers);
    EXPECT_EQ(speakers->identities, std::vector<std::string>{"bot-a"});
}

// Every reason the client core knows (0..15), each on its own participant, joined side by side.
TEST_F(RoomJoin, EachDisconnectReasonArrivesWithItsNumber) {
    constexpr uint32_t Reasons = 16;
    // Sized before the threads start, so each thread writes only its own element and no lock is
    // needed; the elements are read after all threads have been joined.
    std::vector<std::optional<Connection>> joinedRooms(Reasons);
    {
        std::vector<std::thread> joiners;
        for (uint32_t reason = 0; reason < Reasons; ++reason)
            joiners.emplace_back([&, reason] {
                // Calls the client directly because the fixture's join appends to the shared
                // connections, which would be a data race from 16 threads.
                auto outcome = client->connect(server.url(), server.token(ReasonIdentity(reason), "hall"), options);
                if (auto* connection = std::get_if<Connection>(&outcome))
                    joinedRooms[reason] = *connection;
            });
        // Needed before the vector goes out of scope: destroying a thread that is still joinable
        // terminates the program.
        for (auto& joiner : joiners)
            joiner.join();
    }
    for (uint32_t reason = 0; reason < Reasons; ++reason) {
        ASSERT_TRUE(joinedRooms[reason]) << reason;
        // Back on the test's own thread, the connections can be handed to TearDown for closing.
        connections.push_back(*joinedRooms[reason]);
        // All leaves go out before the first wait. Each participant has its own event stream, so
        // an early disconnect waits there until its turn in the next loop.
        server.send_leave(ReasonIdentity(reason), reason);
    }
    for (uint32_t reason = 0; reason < Reasons; ++reason) {
        auto disconnected = next<RoomEvents::Disconnected>(*joinedRooms[reason]);
        ASSERT_TRUE(disconnected) << reason;
        EXPECT_EQ(disconnected->reason, reason);
    }
}

TEST_F(RoomJoin, ADroppedSignalResumesWhenTheServerAcceptsIt) {
    Connection connection = joined("ann");
    ASSERT_TRUE(connection.room);
    // The second argument tells the server whether to accept the client's attempt to resume.
    server.drop_signal("ann", true);
    // Reconnecting has to be asked for first, as waiting for Reconnected would discard it.
    EXPECT_TRUE(next<RoomEvents::Reconnecting>(connection));
    EXPECT_TRUE(next<RoomEvents::Reconnected>(connection));
    // Exactly one resume: the session came back on the first attempt.
    EXPECT_EQ(server.resumes("ann"), 1u);
}

TEST_F(RoomJoin, ADroppedSignalDisconnectsWhenTheServerRefusesTheResume) {
    Connection connection = joined("ann");
    ASSERT_TRUE(connection.room);
    server.drop_signal("ann", false);
    // Any Reconnecting event before it is skipped, so the test does not depend on whether one is
    // sent.
    auto disconnected = next<RoomEvents::Disconnected>(connection);
    ASSERT_TRUE(disconnected);
    EXPECT_EQ(disconnected->reason, 6u); // state mismatch
    // The refused client is gone from the room and has not joined again as a new participant.
    EXPECT_TRUE(server.participants("hall").empty());
}

TEST_F(RoomJoin, ARefusedTokenFailsWithTheStatusAndWithoutTheToken) {
    struct Case {
        const char* what;
        std::string token;
    };
    // The first token names the server's real key but is signed with another secret, the second
    // expired a minute ago, and the third is not a token at all.
    const Case table[] = {
        {"another key", RoomServer::token_with_key("testkey", "not-the-key", "ann", "hall", std::chrono::hours(1))},
        {"expired", server.token("ann", "hall", std::chrono::seconds(-60))},
        {"garbage", "abc.def.ghi"},
    };
    for (const Case& c : table) {
        auto outcome = client->connect(server.url(), c.token, options);
        ASSERT_TRUE(std::holds_alternative<std::string>(outcome)) << c.what;
        const std::string failure = std::get<std::string>(outcome);
        // The HTTP status must survive in the text, while the token itself must not appear in it.
        EXPECT_NE(failure.find("401"), std::string::npos) << c.what << ": " << failure;
        EXPECT_EQ(failure.find(c.token), std::string::npos) << c.what << ": " << failure;
    }
    // Now even a correctly signed, unexpired token is turned down, so the refusal is the server's
    // decision and not a flaw in the token.
    server.refuse_tokens(true);
    auto outcome = client->connect(server.url(), server.token("ann", "hall"), options);
    ASSERT_TRUE(std::holds_alternative<std::string>(outcome));
    EXPECT_NE(std::get<std::string>(outcome).find("401"), std::string::npos) << std::get<std::string>(outcome);
}

TEST_F(RoomJoin, ADelayedJoinStillJoins) {
    // Far below the 20 second connect time-out of the fixture's options, so the client has to wait
    // and not give up.
    server.delay_join(std::chrono::milliseconds(1500));
    const auto started = std::chrono::steady_clock::now();
    Connection connection = joined("ann");
    EXPECT_TRUE(connection.room);
    // Shows that the delay took effect and that connect returned only after the late answer.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
}

} // namespace
