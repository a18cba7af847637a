// Voice chat's state machine over the stand-in library: the token request and answer, deadlines and
// retries on the wrapping frame clock, giving up, the server's refusals and mutes, map changes,
// microphone gating, the device fallback, and the texts in both languages.
#include <gtest/gtest.h>

#include "base/text/Vesmar.h"
#include "features/voice/VesmarVoicePacket.h"
#include "features/voice/VesmarVoiceRetry.h"
#include "features/voice/VoiceFixture.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "support/LogCapture.h"

namespace {

using VoiceTest::VoiceFixture;

// The trailing underscore keeps the fixture's name apart from VoiceState, which the tests use for
// the states.
class VoiceState_ : public VoiceFixture {};

TEST_F(VoiceState_, TheFirstTickMakesTheEngineChoosesTheDevicesAndAsksForAToken) {
    settings.VoiceInputDevice = "headset";
    settings.VoiceOutputDevice = "Gone Speakers";
    stub.SetDevices(true, "USB Mic\nHeadset");
    stub.SetDevices(false, "Speakers");
    Tick();
    EXPECT_EQ(voice->State, VoiceState::Requesting);
    // TokenRequests counts the requests since it was last called, so reading it also clears it.
    // Later tests call it just for that.
    EXPECT_EQ(TokenRequests(), 1u);
    // The saved microphone is chosen by name; a saved output that is gone selects the default.
    EXPECT_EQ(stub.Calls("device"), (std::vector<std::string>{"device 0 [Headset]", "device 1 []"}));
    EXPECT_EQ(voice->StatusText(), "Connecting...");
    EXPECT_EQ(voice->get_Block(), VoiceBlock::None);

    // The fixture's Tick moves the clock on by 100 ms after the voice tick, which is why times
    // below are often taken as now - 100.
    Tick();
    EXPECT_EQ(TokenRequests(), 0u) << "a pending request is not repeated";
    const std::size_t lists = stub.Calls("list").size();
    voice->State = VoiceState::Off;
    // Off is a state from which a tick would start work, so an unchanged number of list calls
    // proves that the early tick returned first. It calls voice->Tick directly to keep the clock
    // where it is.
    voice->NextTick = now + 50;
    voice->Tick(world.Get());
    EXPECT_EQ(stub.Calls("list").size(), lists) << "a tick before its time does nothing";
}

TEST_F(VoiceState_, WithoutTheLibraryVoiceIsUnavailableAndSaysSo) {
    voice = std::make_unique<VesmarVoice>(MakeHost(std::filesystem::path("/nowhere/libvesmar_voice.so")));
    Tick();
    EXPECT_EQ(voice->State, VoiceState::Unavailable);
    EXPECT_EQ(TokenRequests(), 0u);
    EXPECT_EQ(voice->get_Block(), VoiceBlock::Unavailable);
    EXPECT_EQ(voice->StatusText(), "Voice unavailable");
    EXPECT_EQ(VesmarVoice::BlockText(voice->get_Block()), "Voice isn't available in this client yet.");
    // OnToken takes the string by reference and empties it even when the token can't be used.
    std::string token = "t";
    voice->OnToken("u", token);
    EXPECT_EQ(voice->State, VoiceState::Unavailable) << "a token without an engine is ignored";
    EXPECT_TRUE(token.empty());
}

TEST_F(VoiceState_, ATokenJoinsTheRoomAndTheConnectionGatesTheMicrophone) {
    Tick();
    std::string token = "room-token";
    voice->OnToken("wss://voice.test", token);
    EXPECT_EQ(voice->State, VoiceState::Joining);
    EXPECT_TRUE(token.empty()) << "our copy of the token is wiped once the library has it";
    EXPECT_EQ(stub.Calls("join"), (std::vector<std::string>{"join wss://voice.test room-token"}));
    stub.PushEvent(1);
    stub.ClearCalls();
    Tick();
    EXPECT_EQ(voice->State, VoiceState::Connected);
    EXPECT_EQ(voice->StatusText(), "Connected");
    // Push-to-talk without the key held: the microphone is on, nothing is sent.
    EXPECT_EQ(stub.Calls("mic"), (std::vector<std::string>{"mic 1"}));
    EXPECT_EQ(stub.Calls("ptt"), (std::vector<std::string>{"ptt 0"}));
    EXPECT_FALSE(voice->get_Transmitting());

    profile->VesmarVoiceOpenMic = true;
    stub.ClearCalls();
    Tick();
    EXPECT_EQ(stub.Calls("ptt"), (std::vector<std::string>{"ptt 1"}));
    EXPECT_TRUE(voice->get_Transmitting());

    // Off silences the library at once.
    stub.ClearCalls();
    // No tick follows before the check, so the call must come from SetMic itself.
    voice->SetMic(false);
    EXPECT_EQ(stub.Calls(), (std::vector<std::string>{"mic 0"}));
    EXPECT_EQ(voice->StatusText(), "Connected, listening only (microphone off)");
    // Event 7 reports that the system denied the microphone. The room stays connected and only the
    // text changes.
    stub.PushEvent(7);
    voice->SetMic(true);
    Tick();
    EXPECT_EQ(voice->StatusText(), "Connected, but the system denied the microphone");
}

TEST_F(VoiceState_, MissedDeadlinesRetryWithGrowingWaitsAndTheSixthFailureGivesUp) {
    // The clock starts 4096 ms before it wraps, so the first 10 s deadline already lies beyond 0.
    // A plain "now > deadline" would fail at once.
    now = 0xFFFFF000; // the frame clock wraps during the run
    Tick();
    ASSERT_EQ(voice->State, VoiceState::Requesting);
    TokenRequests();
    // The waits double from 2 s up to a cap of 30 s, and jitter takes off up to a quarter: the
    // fifth is 30000 down to 30000 * 0.75 = 22500.
    const std::pair<std::uint32_t, std::uint32_t> waits[] = {
        {1500, 2000}, {3000, 4000}, {6000, 8000}, {12000, 16000}, {22500, 30000}};
    for (const auto& [low, high] : waits) {
        const std::uint32_t asked = now - 100;
        const std::uint32_t failed = TickUntil([&] { return voice->State == VoiceState::Retrying; });
        // At exactly 10000 ms the answer isn't late yet, so the failure falls on the next tick,
        // 100 ms on.
        EXPECT_EQ(failed - asked, 10100u) << "the answer is late by more than 10 s";
        // Unsigned subtraction gives the right wait even when RetryAt has wrapped and the failure
        // time hasn't.
        const std::uint32_t wait = voice->RetryAt - failed;
        EXPECT_GE(wait, low);
        EXPECT_LE(wait, high);
        const std::uint32_t retried = TickUntil([&] { return voice->State == VoiceState::Requesting; });
        // The retry goes out on the first tick at or after RetryAt, so it is less than one tick
        // step late.
        EXPECT_LT(retried - voice->RetryAt, 100u);
        EXPECT_EQ(TokenRequests(), 1u);
    }
    // This is the sixth request missing its deadline, after the five retries above.
    Run(10100);
    EXPECT_EQ(voice->State, VoiceState::GaveUp);
    EXPECT_EQ(voice->get_Block(), VoiceBlock::GaveUp);
    EXPECT_EQ(voice->StatusText(), "Can't connect: your network may be blocking UDP");
    Run(60000);
    EXPECT_EQ(TokenRequests(), 0u) << "giving up asks no more";

    voice->Start();
    EXPECT_EQ(voice->State, VoiceState::Requesting) << "trying again";
    EXPECT_EQ(voice->Failures, 0);
}

TEST_F(VoiceState_, EngineFailuresAreLoggedAndRetriedAndThirtySecondsConnectedResetTheCount) {
    Connect();
    TestSupport::LogCapture log;
    // The count is set by hand so that the reset after 30 s connected is visible.
    voice->Failures = 3;
    Run(30000);
    EXPECT_EQ(voice->Failures, 0);
    stub.PushEvent(2, 0, {}, "SignalClose");
    Tick();
    EXPECT_TRUE(log.Contains("Vesmar: voice Disconnected SignalClose")) << log.Text();
    EXPECT_EQ(voice->State, VoiceState::Retrying);
    EXPECT_EQ(voice->Failures, 1);
    EXPECT_EQ(stub.Calls("leave").size(), 1u);
    // Without the reset this would be the fourth failure, with a wait of at least 12 s.
    EXPECT_LE(voice->RetryAt - now, 2000u) << "a later failure starts again at about 2 s";

    // Reconnecting while connected waits 20 s for the room again.
    voice->State = VoiceState::Connected;
    stub.PushEvent(3, 0, {}, "network");
    Tick();
    EXPECT_EQ(voice->State, VoiceState::Joining);
    // The deadline counts from the tick that read the event, 100 ms before the present clock.
    EXPECT_EQ(voice->Deadline, now - 100 + 20000);
}

TEST_F(VoiceState_, ServerRefusalsMuteWaitOrTurnVoiceOff) {
    Tick();
    TokenRequests();
    // A timed mute: counted down, and a new request when it ends.
    voice->OnRefused(1, 90);
    EXPECT_EQ(voice->State, VoiceState::Muted);
    EXPECT_EQ(voice->StatusText(), "Muted by the server, 1:30 left");
    // 90 - 85 leaves 5 s, and under a minute the text changes from minutes and seconds to seconds
    // alone.
    Run(85000);
    EXPECT_EQ(voice->StatusText(), "Muted by the server, 5s left");
    EXPECT_EQ(TokenRequests(), 0u);
    // 85000 + 5100 ms is one tick step past the 90 s, enough for the mute to end and the request
    // to go out.
    Run(5100);
    EXPECT_EQ(voice->State, VoiceState::Requesting);
    EXPECT_EQ(TokenRequests(), 1u);

    // Until released: never by itself; a map change asks again.
    voice->OnRefused(1, 0xFFFFFFFF);
    EXPECT_EQ(voice->StatusText(), "Muted until released");
    // All bits set means no end time, which the getter reports as -1 rather than as a number of
    // seconds.
    EXPECT_EQ(voice->get_MuteSecondsLeft(), -1);
    Run(600000);
    EXPECT_EQ(TokenRequests(), 0u);
    world->set_MapIndex(1);
    Tick();
    EXPECT_EQ(TokenRequests(), 1u);

    // Longer than the cap: the cap, which the wrapping clock still counts.
    voice->OnRefused(1, 0xFFFFFFF0);
    // 2147483 s is 2147483000 ms, just below half the range of the 32-bit clock (2147483648). A
    // longer wait would look as if it had already passed.
    EXPECT_EQ(voice->get_MuteSecondsLeft(), 2147483);
    Run(1000);
    EXPECT_EQ(voice->State, VoiceState::Muted) << "a long mute does not end at once";

    // Voice off on this server: asked again every 30 s.
    voice->OnRefused(2, 0);
    EXPECT_EQ(voice->State, VoiceState::ServerOff);
    EXPECT_EQ(voice->get_Block(), VoiceBlock::ServerOff);
    EXPECT_EQ(voice->StatusText(), "Voice is off on this server");
    // The 29900 ms stop short of the 30 s and the 200 ms after them go past it, so the request
    // falls in between.
    Run(29900);
    EXPECT_EQ(TokenRequests(), 0u);
    Run(200);
    EXPECT_EQ(TokenRequests(), 1u);
    EXPECT_EQ(voice->StatusText(), "Voice is off on this server") << "requesting after a server-off";

    // Not now: 5 s, and the failures start over.
    voice->Failures = 4;
    // Besides the 5 s wait, this refusal clears the failure count, so it doesn't bring giving up
    // any closer.
    voice->OnRefused(3, 0);
    EXPECT_EQ(voice->State, VoiceState::Waiting);
    EXPECT_EQ(voice->Failures, 0);
    EXPECT_EQ(voice->StatusText(), "Waiting to enter the world");
    Run(5100);
    EXPECT_EQ(TokenRequests(), 1u);
}

TEST_F(VoiceState_, AMuteSetLateInTheRunEndsOnTimeAcrossTheClocksWrap) {
    // The wrap comes 256 ms later, so the 5 s mute ends at a small clock value. After 4000 ms it
    // must still hold, and after 5200 ms in all it must be over.
    now = 0xFFFFFF00;
    Tick();
    voice->OnRefused(1, 5);
    EXPECT_EQ(voice->StatusText(), "Muted by the server, 5s left");
    Run(4000);
    EXPECT_EQ(voice->State, VoiceState::Muted);
    Run(1200);
    EXPECT_EQ(voice->State, VoiceState::Requesting);
}

TEST_F(VoiceState_, AfterTheServerRemovedUsOnlyTurningVoiceOffAndOnRejoins) {
    Connect();
    // This is the same event as an ordinary disconnect; the text ParticipantRemoved makes it a
    // mute instead of a retry.
    stub.PushEvent(2, 0, {}, "ParticipantRemoved");
    Tick();
    EXPECT_EQ(voice->State, VoiceState::Muted);
    EXPECT_TRUE(voice->Kicked);
    EXPECT_EQ(voice->StatusText(), "Muted by the server. Turn voice on again to see the time left");
    // A mute until released is asked again on a map change, but Kicked holds that back, since
    // rejoining would undo the removal.
    world->set_MapIndex(2);
    Run(1000);
    EXPECT_EQ(TokenRequests(), 0u) << "a map change does not rejoin";
    voice->SetEnabled(false);
    EXPECT_EQ(voice->State, VoiceState::Off);
    EXPECT_FALSE(profile->VesmarVoiceEnabled);
    voice->SetEnabled(true);
    EXPECT_EQ(voice->State, VoiceState::Requesting);
    EXPECT_EQ(TokenRequests(), 1u);
}

TEST_F(VoiceState_, AMapChangeLeavesTheRoomAndAsksForTheNewOne) {
    Connect();
    voice->Failures = 2;
    // This speaker belongs to the old room and would keep an icon if the set weren't emptied.
    voice->Speaking.insert("00000222");
    world->set_MapIndex(1);
    Tick();
    EXPECT_EQ(voice->State, VoiceState::Requesting);
    EXPECT_EQ(voice->Failures, 0);
    EXPECT_TRUE(voice->Speaking.empty());
    EXPECT_EQ(stub.Calls("leave").size(), 1u);
    EXPECT_EQ(TokenRequests(), 1u);
    EXPECT_EQ(voice->LastMap, 1);
}

TEST_F(VoiceState_, WithoutAPlayerVoiceStopsAndWithoutAConnectionItWaits) {
    Connect();
    world->Player.reset();
    Tick();
    EXPECT_EQ(voice->State, VoiceState::Off);
    EXPECT_EQ(voice->LastMap, -1);
    // The microphone goes silent before the room is left, and the order is part of the check.
    EXPECT_EQ(stub.Calls(), (std::vector<std::string>{"mic 0", "leave"}));

    voice->Start();
    EXPECT_EQ(voice->State, VoiceState::Requesting);
    // Without a connection the request can't be sent, so voice waits instead of starting a
    // deadline.
    world.Net().Disconnect();
    voice->RequestToken();
    EXPECT_EQ(voice->State, VoiceState::Waiting);
}

TEST_F(VoiceState_, SettingsAreKeptInTheProfileAndTheDevicesInTheSettings) {
    Connect();
    voice->SetOutputVolume(140);
    EXPECT_EQ(profile->VesmarVoiceOutputVolume, 100);
    voice->SetOutputVolume(40);
    // The library gets the limited value as well: 140 arrives as 100.
    EXPECT_EQ(stub.Calls("volume"), (std::vector<std::string>{"volume 100", "volume 40"}));
    voice->SetInputVolume(-3);
    EXPECT_EQ(profile->VesmarVoiceInputVolume, 0);
    stub.SetDevices(true, "USB Mic");
    // The setting keeps the name as given, while the library gets its own spelling, found without
    // regard to case.
    voice->SetDevice(true, "usb mic");
    EXPECT_EQ(settings.VoiceInputDevice, "usb mic");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(stub.Calls("device").back(), "device 0 [USB Mic]");
    voice->SetPttKey(0x41);
    // The profile's field is read directly here, because get_PttKey would replace a key that isn't
    // allowed.
    EXPECT_EQ(profile->VesmarVoicePttKey, 0) << "a key that is not allowed is ignored";
    voice->SetPttKey(0x4000003E);
    EXPECT_EQ(profile->VesmarVoicePttKey, 0x4000003E);
    // Levels above 1 are cut to 1, so a meter can rely on the range.
    stub.SetLevel(1.7f);
    EXPECT_FLOAT_EQ(voice->get_InputLevel(), 1.0f);

    // Without a profile each getter needs a fallback; the input level is 0 although the library
    // still reports 1.7.
    withProfile = false;
    EXPECT_FALSE(voice->get_Enabled());
    EXPECT_EQ(voice->get_PttKey(), 0);
    EXPECT_EQ(voice->get_OutputVolume(), 100);
    EXPECT_EQ(voice->get_InputLevel(), 0.0f);
}

TEST_F(VoiceState_, TheTextsComeInPortugueseToo) {
    // The culture is shared by the whole process, so it is put back at the end for the tests that
    // follow.
    const std::string before = Vesmar::get_InterfaceCulture();
    Vesmar::SetInterfaceCulture("pt-BR");
    Tick();
    voice->OnRefused(1, 75);
    EXPECT_EQ(voice->StatusText(), "Silenciado pelo servidor, faltam 1:15");
    voice->OnRefused(1, 0xFFFFFFFF);
    EXPECT_EQ(voice->StatusText(), "Silenciado até ser liberado");
    voice->State = VoiceState::GaveUp;
    EXPECT_EQ(voice->StatusText(), "Não foi possível conectar: sua rede pode estar bloqueando UDP");
    EXPECT_EQ(VesmarVoice::BlockText(VoiceBlock::ServerOff),
              "O servidor está com a voz desligada no momento.");
    EXPECT_EQ(VesmarVoice::BlockText(VoiceBlock::GaveUp), "Os controles voltam quando a voz conectar.");
    EXPECT_EQ(VesmarVoice::BlockText(VoiceBlock::None), "");
    voice->State = VoiceState::Off;
    EXPECT_EQ(voice->StatusText(), "Voz desligada");
    Vesmar::SetInterfaceCulture(before);
}

TEST(VoiceRetry, TheWaitDoublesFromTwoSecondsUpToThirtyAndTheJitterShortensItByAQuarter) {
    // The wait is 2000 ms doubled per attempt after the first, capped at 30000, then shortened by
    // a quarter of itself times the jitter: attempt 2 at 0.5 gives 4000 * 0.875 = 3500. The cap
    // comes before the jitter, so attempt 5 at 1.0 gives 22500 and not 24000. Attempts below 1
    // count as the first, jitter is held to 0..1, and attempt 100 must not overflow the doubling.
    const struct {
        std::int32_t attempt;
        double jitter;
        std::int32_t ms;
    } cases[] = {
        {1, 0.0, 2000},    {1, 1.0, 1500},  {2, 0.5, 3500},   {3, 0.0, 8000},   {4, 1.0, 12000},
        {5, 0.0, 30000},   {5, 1.0, 22500}, {9, 0.0, 30000},  {0, 0.0, 2000},   {-7, 0.0, 2000},
        {1, -3.0, 2000},   {1, 4.0, 1500},  {1, 0.002, 1999}, {1, 0.001, 2000}, // 1999.5 rounds to even
        {100, 0.0, 30000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VesmarVoiceRetry::DelayMs(c.attempt, c.jitter), c.ms) << c.attempt << " " << c.jitter;
}

TEST(VoiceAvailability, TheBlockFollowsEngineStateAndServer) {
    // A missing engine wins over a connected state, and in the next line over a server that has
    // voice off.
    EXPECT_EQ(VesmarVoiceAvailability::Decide(false, VoiceState::Connected, false), VoiceBlock::Unavailable);
    EXPECT_EQ(VesmarVoiceAvailability::Decide(true, VoiceState::Unavailable, true), VoiceBlock::Unavailable);
    // The last argument remembers that the server had voice off, so the block stays while it is
    // asked again.
    EXPECT_EQ(VesmarVoiceAvailability::Decide(true, VoiceState::Requesting, true), VoiceBlock::ServerOff);
    EXPECT_EQ(VesmarVoiceAvailability::Decide(true, VoiceState::ServerOff, false), VoiceBlock::ServerOff);
    EXPECT_EQ(VesmarVoiceAvailability::Decide(true, VoiceState::GaveUp, false), VoiceBlock::GaveUp);
    EXPECT_EQ(VesmarVoiceAvailability::Decide(true, VoiceState::Connected, false), VoiceBlock::None);
}

TEST(VoicePacket, TokensAndRefusalsAreReadByTheirRulesAndNothingElse) {
    using Bytes = std::vector<std::uint8_t>;
    using P = VesmarVoicePacket;
    // A token body is kind 2, one length byte and the address, then two length bytes, high byte
    // first, and the token: 0, 2 means two bytes. A refusal is kind 3, a reason and, for a mute
    // only, four bytes of seconds. Bytes left over are ignored, but anything cut short gives no
    // record.
    const struct {
        const char* name;
        Bytes body;
        std::optional<P::Record> record;
    } cases[] = {
        {"token", {2, 3, 'w', 's', 's', 0, 2, 'a', 'b', 9, 9}, P::TokenMessage{"wss", "ab"}},
        {"empty", {}, std::nullopt},
        {"kind only", {2}, std::nullopt},
        {"empty address", {2, 0, 0, 1, 'a'}, std::nullopt},
        {"address cut", {2, 3, 'w', 's'}, std::nullopt},
        {"empty token", {2, 1, 'w', 0, 0}, std::nullopt},
        {"token cut", {2, 1, 'w', 0, 3, 'a', 'b'}, std::nullopt},
        {"address not ASCII", {2, 1, 0x7F, 0, 1, 'a'}, std::nullopt},
        {"token not ASCII", {2, 1, 'w', 0, 1, 0x1F}, std::nullopt},
        {"timed mute", {3, 1, 0, 0, 0, 90}, P::RefusedMessage{1, 90}},
        {"mute with three bytes of seconds", {3, 1, 0, 0, 90}, std::nullopt},
        {"server off with more bytes", {3, 2, 1, 2, 3}, P::RefusedMessage{2, 0}},
        {"not now", {3, 3}, P::RefusedMessage{3, 0}},
        {"other reason", {3, 4}, std::nullopt},
        {"no reason", {3}, std::nullopt},
        {"the request's kind", {1}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(P::Parse(c.body), c.record) << c.name;

    // The third byte is the packet's whole length, 6, followed by the subcommand 0x5256 and the
    // request's kind, 1.
    EXPECT_EQ(P::BuildTokenRequest(), (std::array<std::uint8_t, 6>{0xBF, 0x00, 0x06, 0x52, 0x56, 0x01}));
    // Empty text passes as ASCII, so the parser has to refuse empty addresses and tokens by their
    // length.
    EXPECT_TRUE(P::IsAscii({}));
    EXPECT_EQ((P::TokenMessage{"wss://secret.host", "tok"}.ToString()),
              "TokenMessage { Url = (17 bytes), Token = (3 bytes) }")
        << "the address and token never reach a log";
}

TEST_F(VoiceState_, AnUnreadableVoiceBodyIsLoggedOnceAndChangesNothing) {
    Tick();
    TestSupport::LogCapture log;
    // The lengths are right here; only the address byte 0x80, which isn't ASCII, makes it
    // unreadable.
    const std::vector<std::uint8_t> broken{2, 1, 0x80, 0, 1, 'a'};
    VesmarVoicePacket::OnPacket(*voice, broken);
    EXPECT_EQ(voice->State, VoiceState::Requesting);
    EXPECT_EQ(log.Texts("Warning"),
              (std::vector<std::string>{"Vesmar: a voice packet (0xBF 0x5256) the client can't read"}));
    // The request is still pending after the broken body, so a good token is accepted without
    // asking again.
    const std::vector<std::uint8_t> token{2, 1, 'w', 0, 1, 'k'};
    VesmarVoicePacket::OnPacket(*voice, token);
    EXPECT_EQ(voice->State, VoiceState::Joining);
    EXPECT_EQ(stub.Calls("join"), (std::vector<std::string>{"join w k"}));
}

} // namespace
