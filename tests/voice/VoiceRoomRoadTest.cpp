// The whole road: the real shared library, called through its C functions as the client calls it,
// joins the loopback room server with the real client core; events, participants, subscriptions,
// the retry policy, the output device and the secret are seen at the library's edge and at the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/WallClock.h"
#include "support/room/RoomServer.h"
#include "voice/DiskAudio.h"
#include "voice/LoopbackRoom.h"
#include "voice/Tone.h"
#include "voice/VoiceLibrary.h"

using namespace VoiceTest;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

// The log callback has no user argument, so its lines land in these two globals. Both the writer
// and the readers take the lock, because nothing here fixes which thread the library logs from.
std::mutex g_logLock;
std::vector<std::string> g_log;

void Log(uint32_t, const char* line) {
    std::lock_guard lock(g_logLock);
    g_log.emplace_back(line);
}

// Hands out a copy made under the lock, so a test can walk the lines while new ones still arrive.
std::vector<std::string> LogLines() {
    std::lock_guard lock(g_logLock);
    return g_log;
}

// One event with its strings copied out, since the raw struct is reused by the next poll. Kinds as
// the tests use them: 1 connected, 2 disconnected (code and text give the reason), 3 retrying
// (code is the attempt, 0 for a resume), 4 reconnected, 5 device error (code 2 input, 3 output), 6
// speaking (flag 1 started, 0 stopped).
struct Polled {
    uint32_t kind = 0;
    uint32_t flag = 0;
    uint32_t code = 0;
    std::string identity;
    std::string text;
};

// One handle of the real library against a fresh loopback room server.
class VoiceRoomRoad : public ::testing::Test {
protected:
    // The log is emptied before init, so lines from an earlier test are dropped and whatever this
    // handle logs from its start is kept.
    void SetUp() override {
        {
            std::lock_guard lock(g_logLock);
            g_log.clear();
        }
        handle = Api().init(&Log);
        ASSERT_NE(handle, nullptr);
    }
    // Runs even when the assertion in SetUp failed, hence the null check. The server member is
    // destroyed only after this, so the library shuts down while its room still exists.
    void TearDown() override {
        if (handle)
            Api().shutdown(handle);
    }

    // A result of 0 says only that the request was taken; the connection itself shows later as an
    // event of kind 1, so tests follow this with next(1). A failed assertion here leaves just this
    // helper, not the test.
    void join(const std::string& identity) {
        ASSERT_EQ(Api().join(handle, server.url().c_str(), server.token(identity, "hall").c_str()), 0);
    }

    // Every event polled so far is kept in `seen`; waits for the next of `kind`.
    std::optional<Polled> next(uint32_t kind, milliseconds within = TestSupport::OutsideWait) {
        const auto deadline = Clock::now() + within;
        for (;;) {
            LvEvent raw;
            // Empties the queue before looking at the clock, so even a zero wait polls once. A
            // match returns at once and leaves later events queued for the next call. Events of
            // other kinds are passed over for good: they stay in `seen`, but a later next() does
            // not find them there.
            while (Api().poll_event(handle, &raw) == 1) {
                Polled e{raw.kind, raw.flag, raw.code, raw.identity, raw.text};
                seen.push_back(e);
                if (e.kind == kind)
                    return e;
            }
            if (Clock::now() > deadline)
                return std::nullopt;
            std::this_thread::sleep_for(milliseconds(10));
        }
    }

    // The events of the next `within`, all of them.
    std::vector<Polled> during(milliseconds within) {
        // An index, not an iterator, because next() appends to `seen` and may move its storage.
        // The wait below asks for a kind that no test expects, so it lasts the whole time while
        // everything polled is recorded.
        const std::size_t from = seen.size();
        (void)next(0xFFFF, within);
        return {seen.begin() + static_cast<std::ptrdiff_t>(from), seen.end()};
    }

    // One identity per line, as in "bot-a\nbot-b". The tests compare the whole string, so the
    // order counts too, and the joined player itself must not appear.
    std::string participants() {
        char buffer[512];
        Api().participants(handle, buffer, sizeof buffer);
        return buffer;
    }

    // Replaces the whole list rather than adding to it: whoever is left out is no longer wanted,
    // and an empty list drops everybody.
    void speakers(const std::vector<LvSpeaker>& list) {
        ASSERT_EQ(Api().set_speakers(handle, list.data(), static_cast<int>(list.size())), 0);
    }

    // Gain 0 silences the voice and pan -1 puts it wholly in the left channel, as the hearing test
    // below checks.
    static LvSpeaker Speaker(const char* identity, float gain, float pan, bool muffled) {
        LvSpeaker s{};
        std::strncpy(s.identity, identity, sizeof s.identity);
        s.gain = gain;
        s.pan = pan;
        s.muffled = muffled ? 1 : 0;
        return s;
    }

    TestSupport::RoomServer server{{"testkey", RandomSecret(), 0}};
    LvHandle* handle = nullptr;
    // Grows over the whole test unless cleared; a test that counts events or looks at the first
    // one depends on what was polled since then.
    std::vector<Polled> seen;
};

TEST_F(VoiceRoomRoad, AJoinConnectsAndTheParticipantsAndSpeakersFollowTheRoom) {
    server.add_bot("hall", "bot-a", true, false);
    join("ann");
    ASSERT_TRUE(next(1)) << "never connected";
    // Polled rather than read once, because the connected event alone does not promise that the
    // list is already filled.
    EXPECT_TRUE(Eventually([&] { return participants() == "bot-a"; })) << participants();
    server.add_bot("hall", "bot-b", true, false);
    server.add_bot("hall", "bot-c", true, false);
    EXPECT_TRUE(Eventually([&] { return participants() == "bot-a\nbot-b\nbot-c"; })) << participants();
    server.remove_bot("hall", "bot-c");
    EXPECT_TRUE(Eventually([&] { return participants() == "bot-a\nbot-b"; })) << participants();
    server.add_bot("hall", "bot-c", true, false);
    ASSERT_TRUE(Eventually([&] { return participants() == "bot-a\nbot-b\nbot-c"; }));

    server.send_speakers("hall", {"bot-a", "bot-b"});
    auto first = next(6);
    ASSERT_TRUE(first);
    auto second = next(6);
    ASSERT_TRUE(second);
    // Compared as a set, since two speakers who start together may be reported in either order.
    EXPECT_EQ((std::set<std::string>{first->identity, second->identity}),
              (std::set<std::string>{"bot-a", "bot-b"}));
    // With flags of 0 or 1, a sum of 2 means that both events are starts.
    EXPECT_EQ(first->flag + second->flag, 2u);
    // From {a, b} to {b, c}: bot-b goes on speaking and must give no event, bot-c starts and bot-a
    // stops. The start is expected before the stop.
    server.send_speakers("hall", {"bot-b", "bot-c"});
    auto started = next(6);
    auto stopped = next(6);
    ASSERT_TRUE(started && stopped);
    EXPECT_EQ(started->identity, "bot-c");
    EXPECT_EQ(started->flag, 1u);
    EXPECT_EQ(stopped->identity, "bot-a");
    EXPECT_EQ(stopped->flag, 0u);
}

TEST_F(VoiceRoomRoad, OnlyTheListedMicrophonesAreSubscribedAndAMissingSpeakerGoesAfterTheGrace) {
    server.add_bot("hall", "bot-a", true, true);
    server.add_bot("hall", "bot-b", true, false);
    // Listed before the join, so the library has to keep the wish until the room makes the bot's
    // track known.
    speakers({Speaker("bot-a", 1.0f, 0.0f, false)});
    join("ann");
    ASSERT_TRUE(next(1));
    const std::string microphone = server.track_sid("bot-a", "microphone");
    ASSERT_TRUE(Eventually([&] { return !server.subscriptions("ann").empty(); }));
    EXPECT_TRUE(Eventually([&] { return server.sending("ann") == 1; }));
    // The room announces what it had listed once more; asking again changes nothing.
    std::this_thread::sleep_for(milliseconds(300));
    auto subscriptions = server.subscriptions("ann");
    // Every request so far must name bot-a's microphone and nothing else; bot-b is in the room but
    // not listed, so its track may not show up.
    for (const auto& subscription : subscriptions) {
        EXPECT_TRUE(subscription.subscribe);
        EXPECT_EQ(subscription.trackSids, std::vector<std::string>{microphone});
    }
    const std::size_t asked = subscriptions.size();

    // Taken before the list is emptied, so the measured time covers the whole grace period and
    // cannot come out shorter than it.
    const auto dropped = Clock::now();
    speakers({});
    ASSERT_TRUE(Eventually([&] { return server.subscriptions("ann").size() > asked; }));
    // Not before the grace period of the library's own steady clock; how late is a busy machine's matter.
    EXPECT_GE(Clock::now() - dropped, milliseconds(1900));
    subscriptions = server.subscriptions("ann");
    // Exactly one more request: the drop is asked for once, with no repeats and no other track in
    // it.
    ASSERT_EQ(subscriptions.size(), asked + 1);
    EXPECT_FALSE(subscriptions.back().subscribe);
    EXPECT_EQ(subscriptions.back().trackSids, std::vector<std::string>{microphone});
    EXPECT_TRUE(Eventually([&] { return server.sending("ann") == 0; }));
}

TEST_F(VoiceRoomRoad, EachKindOfDisconnectReasonFollowsItsRule) {
    struct Case {
        uint32_t reason;
        const char* name;
        bool retries;
    };
    const Case table[] = {
        {1, "ClientInitiated", false},
        {2, "DuplicateIdentity", false},
        {4, "ParticipantRemoved", false},
        {9, "SignalClose", true},
    };
    for (const Case& c : table) {
        // A fresh identity for each case, such as "p4" for reason 4, keeps the server from mixing
        // a case with the one before.
        const std::string identity = "p" + std::to_string(c.reason);
        seen.clear();
        join(identity);
        ASSERT_TRUE(next(1)) << c.name;
        server.send_leave(identity, c.reason);
        auto left = next(2);
        ASSERT_TRUE(left) << c.name;
        EXPECT_EQ(left->code, c.reason);
        EXPECT_EQ(left->text, c.name);
        // After a reason that allows it, the first retry is announced as attempt 1 under the same
        // reason name, and then a new connected event follows.
        if (c.retries) {
            auto retry = next(3);
            ASSERT_TRUE(retry) << c.name;
            EXPECT_EQ(retry->code, 1u);
            EXPECT_EQ(retry->text, c.name);
            EXPECT_TRUE(next(1)) << "the retry did not connect again";
        } else {
            EXPECT_TRUE(during(milliseconds(2500)).empty()) << c.name; // longer than the first retry's wait
        }
        // Leaving reports a disconnect of its own, even after the server has already ended the
        // session. It is taken off the queue here, or the next case would read it as the answer to
        // its own reason.
        ASSERT_EQ(Api().leave(handle), 0);
        ASSERT_TRUE(next(2));
    }
}

TEST_F(VoiceRoomRoad, ADroppedSignalThatResumesReportsReconnectingThenReconnected) {
    join("ann");
    ASSERT_TRUE(next(1));
    server.drop_signal("ann", true);
    auto reconnecting = next(3);
    ASSERT_TRUE(reconnecting);
    // Code 0 tells a resume of the running session from a retry, which counts from 1. It ends in
    // kind 4, not in a second connected event.
    EXPECT_EQ(reconnecting->code, 0u);
    EXPECT_TRUE(next(4));
    EXPECT_EQ(server.resumes("ann"), 1u);
}

TEST_F(VoiceRoomRoad, AnOutputDeviceThatCannotOpenIsReportedBeforeConnected) {
    // Device kind 1 is the output and 0 the input. The call succeeds although no such device
    // exists; the failure only shows when the join opens it.
    ASSERT_EQ(Api().set_device(handle, 1, "Nowhere"), 0);
    join("ann");
    ASSERT_TRUE(next(1));
    // next(1) has recorded what it passed over, so `seen` holds just the device error followed by
    // the connected event. A missing output does not stop the join.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, 5u);
    EXPECT_EQ(seen[0].code, 3u);
    EXPECT_NE(seen[0].text.find("Nowhere"), std::string::npos) << seen[0].text;
}

TEST_F(VoiceRoomRoad, ARefusedTokenInTheAddressReachesNeitherTheLogNorAnyEvent) {
    server.refuse_tokens(true);
    const std::string token = server.token("ann", "hall");
    // The token is put into the address as well, so a message that quotes the address would give
    // it away.
    const std::string url = server.url() + "/?access_token=" + token;
    ASSERT_EQ(Api().join(handle, url.c_str(), token.c_str()), 0);
    auto retrying = next(3);
    ASSERT_TRUE(retrying);
    EXPECT_EQ(retrying->code, 1u);
    ASSERT_TRUE(next(3)) << "no second attempt"; // the refusal is retried inside the budget
    const auto lines = LogLines();
    // Two attempts have failed by now, so there are at least two lines, and the loop below cannot
    // pass on an empty log.
    ASSERT_GE(lines.size(), 2u);
    for (const std::string& line : lines) {
        // rfind with position 0 matches only at the start of the line, so this is a test for the
        // prefix.
        EXPECT_EQ(line.rfind("voice room failed: ", 0), 0u) << line;
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
    for (const Polled& e : seen)
        EXPECT_EQ(e.text.find(token), std::string::npos) << e.text;
    // The first event must still say why the join failed: the HTTP status is kept while the token
    // is left out.
    EXPECT_NE(seen.front().text.find("401"), std::string::npos) << seen.front().text;
}

// No fixture, because no server is needed; the handle is therefore made and shut down by hand. The
// .invalid domain is reserved and never resolves.
TEST(VoiceRoomRoadPlain, APlainAddressOffThisMachineIsRefusedWithoutSendingTheToken) {
    LvHandle* handle = Api().init(&Log);
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(Api().join(handle, "ws://voice.invalid:7880", "tok-plain-secret"), 0);
    std::optional<Polled> retrying;
    const TestSupport::Deadline deadline;
    while (!retrying && !deadline.Passed()) {
        LvEvent raw;
        if (Api().poll_event(handle, &raw) == 1 && raw.kind == 3)
            retrying = Polled{raw.kind, raw.flag, raw.code, raw.identity, raw.text};
        std::this_thread::sleep_for(milliseconds(10));
    }
    // Shut down before the assertion below, which would otherwise return early and leave the
    // handle open.
    Api().shutdown(handle);
    ASSERT_TRUE(retrying);
    EXPECT_NE(retrying->text.find("voice room address refused"), std::string::npos) << retrying->text;
    EXPECT_EQ(retrying->text.find("tok-plain-secret"), std::string::npos);
}

// The same road with SDL's disk driver as the output device: what the library plays lands in a
// file of stereo f32 frames, written at the pace of real time.
class VoiceHearingRoad : public VoiceRoomRoad {
protected:
    // The environment has to be set before the base SetUp, which starts the library. The process
    // id in the folder name keeps test processes running side by side out of each other's files.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("vesmar-voice-ear-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        file = folder / "out.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        VoiceRoomRoad::SetUp();
    }
    // The library goes first, so it is done with the output file before the folder is removed. The
    // driver is then set to "dummy", so later tests in this process do not play into a file.
    void TearDown() override {
        VoiceRoomRoad::TearDown();
        ::unsetenv("SDL_DISKAUDIOFILE");
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::remove_all(folder);
    }

    std::size_t frames_written() const { return DiskFramesWritten(file); }
    std::pair<std::vector<int16_t>, std::vector<int16_t>> next_second() { return DiskNextSecond(file); }

    std::filesystem::path folder;
    std::filesystem::path file;
};

constexpr double BotHz = 1500.0; // above the muffle filter's corner, so muffling shows as dullness

TEST_F(VoiceHearingRoad, ABotsToneIsPlacedByPanQuietedAndDulledByMufflingAndSilencedByGainZero) {
    server.add_bot("hall", "bot-a", true, false, BotHz);
    speakers({Speaker("bot-a", 1.0f, -1.0f, false)});
    join("ann");
    ASSERT_TRUE(next(1));
    ASSERT_TRUE(Eventually(
        [&] {
            const std::size_t end = frames_written();
            // 4800 frames are the last 100 ms at 48 kHz, or 150 full cycles of the tone. The check
            // on `end` comes first because the unsigned subtraction would wrap on a shorter file.
            return end > 4800 && CarriesTone(DiskChannels(file, end - 4800, end).first, BotHz);
        },
        milliseconds(20000)))
        << "the bot's tone never reached the left channel";

    const auto [left, right] = next_second();
    // The reference for the muffled measure below, which is judged by ratio and not by a fixed
    // level.
    const ToneMeasure clear = MeasureTone(left, BotHz);
    // Shares below a pure tone's leave room for the gaps of a busy machine.
    EXPECT_GT(clear.share, 0.4);
    EXPECT_GT(clear.rms, 0.02);
    EXPECT_LT(MeasureTone(right, BotHz).rms, 0.001) << "the right channel hears a voice panned left";

    speakers({Speaker("bot-a", 1.0f, -1.0f, true)});
    const auto [mLeft, mRight] = next_second();
    const ToneMeasure muffled = MeasureTone(mLeft, BotHz);
    // Halved by the muffle's gain, and more by its low-pass at this pitch.
    EXPECT_LT(muffled.rms, 0.4 * clear.rms) << muffled.rms << " against " << clear.rms;
    EXPECT_GT(muffled.rms, 0.05 * clear.rms) << "a muffled voice is still heard";
    EXPECT_GT(muffled.share, 0.3);

    // Muffling is off again, so the silence can only come from the gain. Level is measured rather
    // than share, which says little about a window with almost no energy.
    speakers({Speaker("bot-a", 0.0f, -1.0f, false)});
    const auto [sLeft, sRight] = next_second();
    EXPECT_LT(MeasureTone(sLeft, BotHz).rms, 0.001);
    EXPECT_LT(MeasureTone(sRight, BotHz).rms, 0.001);
}

TEST_F(VoiceRoomRoad, ASpeakerListedAfterTheJoinIsSubscribedAtOnce) {
    server.add_bot("hall", "bot-a", true, true);
    join("ann");
    ASSERT_TRUE(next(1));
    // Waits until the bot is known, so the list meets a participant already in the room, the
    // reverse of the order in the grace test.
    ASSERT_TRUE(Eventually([&] { return participants() == "bot-a"; }));
    speakers({Speaker("bot-a", 0.5f, 0.0f, false)});
    const std::string microphone = server.track_sid("bot-a", "microphone");
    ASSERT_TRUE(Eventually([&] { return !server.subscriptions("ann").empty(); }));
    EXPECT_EQ(server.subscriptions("ann")[0].trackSids, std::vector<std::string>{microphone});
    EXPECT_TRUE(Eventually([&] { return server.sending("ann") == 1; }));
}

TEST_F(VoiceRoomRoad, TheMicrophoneIsPublishedAndAnInputDeviceChangePublishesItAnewOnTheNewDevice) {
    join("ann");
    ASSERT_TRUE(next(1));
    ASSERT_EQ(Api().set_mic_enabled(handle, 1), 0);
    ASSERT_TRUE(Eventually([&] { return !server.track_sid("ann", "microphone").empty(); }))
        << "the microphone was never published";
    const std::string first = server.track_sid("ann", "microphone");
    // The change comes once the first track has been offered, as a player's would.
    ASSERT_TRUE(Eventually([&] {
        // This local `seen` holds the server's requests and hides the fixture's list of events.
        const auto seen = server.requests("ann");
        return std::find(seen.begin(), seen.end(), "offer") != seen.end();
    }));

    char names[512];
    ASSERT_GT(Api().list_devices(handle, 0, names, sizeof names), 0);
    // The first name of a list with one per line: "A\nB" gives "A". With a single name find
    // returns npos, and substr then takes the whole string.
    const std::string microphone = std::string(names).substr(0, std::string(names).find('\n'));
    ASSERT_EQ(Api().set_device(handle, 0, microphone.c_str()), 0);
    ASSERT_TRUE(Eventually([&] {
        const std::string now = server.track_sid("ann", "microphone");
        // Both conditions are needed: between the withdrawal of the old track and the new
        // publication the id may be empty, which also differs from the first.
        return !now.empty() && now != first;
    })) << "the microphone was not published anew";
    const auto requests = server.requests("ann");
    // One request for each publication; a third would mean that the device change published twice.
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "add_track"), 2);

    // A device that is not there: reported, and the old track is gone with the old capture.
    ASSERT_EQ(Api().set_device(handle, 0, "no such microphone"), 0);
    const auto failure = next(5);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, 2u);
    EXPECT_EQ(failure->text, "input device not found: no such microphone");
    EXPECT_TRUE(Eventually([&] { return server.track_sid("ann", "microphone").empty(); }));
    // With no capture left the meter must read exactly zero, not the last level it saw.
    EXPECT_EQ(Api().input_level(handle), 0.0f);
}

// Push-to-talk mutes the published microphone at the server, not only at the listeners.
TEST_F(VoiceRoomRoad, PushToTalkMutesAndUnmutesTheMicrophoneTrackAtTheServer) {
    join("ann");
    ASSERT_TRUE(next(1));
    ASSERT_EQ(Api().set_mic_enabled(handle, 1), 0);
    ASSERT_TRUE(Eventually([&] { return !server.track_sid("ann", "microphone").empty(); }))
        << "the microphone was never published";
    EXPECT_TRUE(Eventually([&] { return server.track_muted("ann", "microphone"); }))
        << "a fresh publication is muted while push-to-talk is off";
    // The second round shows that the mute can be lifted and set again, not just once after
    // publishing.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(Api().set_ptt(handle, 1), 0);
        EXPECT_TRUE(Eventually([&] { return !server.track_muted("ann", "microphone"); }))
            << "push-to-talk on left the track muted, round " << round;
        ASSERT_EQ(Api().set_ptt(handle, 0), 0);
        EXPECT_TRUE(Eventually([&] { return server.track_muted("ann", "microphone"); }))
            << "push-to-talk off left the track unmuted, round " << round;
    }
    const auto requests = server.requests("ann");
    // Two rounds with an on and an off each make four requests. The bound is open above because
    // the mute of the fresh publication may add one.
    EXPECT_GE(std::count(requests.begin(), requests.end(), "mute"), 4);
}

// Commands that overtake the publication of the microphone: whatever order the answers come in,
// the last command's state stands within 2 s and stays.
TEST_F(VoiceRoomRoad, AMicrophonePublicationOvertakenByALaterCommandLeavesOnlyTheLastCommandsTrack) {
    // One command sent right behind the switch-on, with the number of tracks that must remain and
    // the single error it may cause.
    struct Case {
        const char* name;
        std::function<void(LvHandle*, const std::string& device)> overtake;
        std::size_t tracks;
        const char* error; // the text of the kind 5 event it gives, or none
    };
    const Case table[] = {
        {"switched off", [](LvHandle* h, const std::string&) { Api().set_mic_enabled(h, 0); }, 0, nullptr},
        {"a missing device",
         [](LvHandle* h, const std::string&) { Api().set_device(h, 0, "no such microphone"); }, 0,
         "input device not found: no such microphone"},
        {"off and on again",
         [](LvHandle* h, const std::string&) {
             Api().set_mic_enabled(h, 0);
             Api().set_mic_enabled(h, 1);
         },
         1, nullptr},
        {"another device",
         [](LvHandle* h, const std::string& device) { Api().set_device(h, 0, device.c_str()); }, 1, nullptr},
    };
    char names[512];
    ASSERT_GT(Api().list_devices(handle, 0, names, sizeof names), 0);
    const std::string microphone = std::string(names).substr(0, std::string(names).find('\n'));
    for (const Case& c : table) {
        // The position in the table, "ann-0" to "ann-3", so the server's counts of tracks and
        // requests start afresh for each case.
        const std::string identity = std::string("ann-") + std::to_string(&c - table);
        // All cases share one handle, and an earlier one leaves its device set, such as the
        // missing one; this replaces it before the next publication.
        ASSERT_EQ(Api().set_device(handle, 0, ""), 0);
        join(identity);
        ASSERT_TRUE(next(1)) << c.name;
        seen.clear();
        ASSERT_EQ(Api().set_mic_enabled(handle, 1), 0);
        // No wait in between: the command has to arrive while the publication is still unanswered.
        c.overtake(handle, microphone);
        ASSERT_TRUE(Eventually([&] { return server.published(identity) == c.tracks; }))
            << c.name << ": " << server.published(identity) << " tracks";
        // The withdrawn publication would have been offered by now.
        std::this_thread::sleep_for(milliseconds(1000));
        // Asked again after the pause, since a late answer to the first publication could bring a
        // withdrawn track back.
        EXPECT_EQ(server.published(identity), c.tracks) << c.name;
        const auto requests = server.requests(identity);
        // Shows that the first publication had really been sent; without it, a case with no tracks
        // would pass although nothing was overtaken.
        EXPECT_GE(std::count(requests.begin(), requests.end(), "add_track"), 1)
            << c.name << ": nothing was in flight";
        std::vector<std::string> errors;
        for (const Polled& event : during(milliseconds(100)))
            if (event.kind == 5)
                errors.push_back(event.text);
        if (c.error) {
            // Compares the whole list, so the error must come exactly once and alone. Nothing was
            // polled since the command, so its events are still queued for during().
            EXPECT_EQ(errors, std::vector<std::string>{c.error}) << c.name;
        } else {
            EXPECT_TRUE(errors.empty()) << c.name << ": " << errors.front();
        }
        if (c.tracks == 0) {
            EXPECT_EQ(Api().input_level(handle), 0.0f) << c.name;
        }
        // The switch belongs to the shared handle, so it is turned off before leaving; otherwise
        // the next join would start with the microphone already on.
        ASSERT_EQ(Api().set_mic_enabled(handle, 0), 0);
        ASSERT_EQ(Api().leave(handle), 0);
        ASSERT_TRUE(next(2)) << c.name;
    }
}

} // namespace
