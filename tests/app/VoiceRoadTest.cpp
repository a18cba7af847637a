// Voice chat on the real road: start-up through Bootstrap::Boot over the local test shard with the
// stand-in voice library beside the program file. The frame loop's world update asks the shard for a
// token, the shard's answer makes the library see a join, an extra mouse button and a key through
// the controller's event handling switch transmission, a speaking neighbour gets an icon in the game
// scene's interface pass, and a dropped room brings a retry with a new token.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/BootFixture.h"
#include "app/ClientGameSceneHost.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/GameControllerSupport.h"
#include "app/SessionPacketServices.h"
#include "config/ProfileManager.h"
#include "features/voice/VesmarVoice.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "packets/PacketHandlers.h"
#include "platform/Event.h"
#include "scenes/GameScene.h"
#include "support/PacketBuilder.h"
#include "support/SampleGameFolder.h"
#include "support/TestLoginShard.h"
#include "support/TestPaths.h"
#include "support/VoiceStub.h"

namespace {

using TestSupport::PacketBuilder;
using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;

constexpr std::uint32_t Neighbour = 0x00000222;
// SDL's key code for a key without a character: bit 30 set, plus the scan code 0x3E.
constexpr std::int32_t F5 = 0x4000003E;

class VoiceRoad : public AppTest::BootFixture {
protected:
    void SetUp() override {
        SetUpBoot("voice-road");
        SampleGameFolder::Write(folder / "game");
        // The client looks for the library beside the program file: the stand-in there takes the
        // join once it is told to.
        stub.FailInit(false);
    }
    void TearDown() override {
        // Puts the refusing state back before the base cleans up, so that the accepting state from
        // SetUp does not outlast this test.
        stub.FailInit(true);
        AppTest::BootFixture::TearDown();
    }

    TestSupport::VoiceStub stub{TestSupport::VoiceStub::BesidePath()};
};

// The steps of the road, each waited for in turn from the frame loop.
struct Steps {
    std::vector<std::pair<std::string, std::function<bool()>>> list;
    std::size_t at = 0;
    bool Done() const { return at == list.size(); }
    // Passes as many steps as succeed in one call and stops at the first that returns false, which
    // is called again from its start on the next frame. Anything a step does before returning
    // false is therefore repeated, while a step that returned true never runs again. Done is
    // checked first, so list[at] cannot go past the end.
    void Run() {
        while (!Done() && list[at].second())
            ++at;
    }
    std::string Current() const { return Done() ? "done" : list[at].first; }
};

TEST_F(VoiceRoad, TheShardsTokenJoinsTheRoomPushToTalkTransmitsASpeakerGetsAnIconAndADropRetries) {
    TestLoginShard::Options options;
    options.accounts = {{"tester", "s3cret", {TestLoginShard::Dressed("Ardan", false)}}};
    options.voiceUrl = "wss://voice.test/room";
    options.voiceToken = "token-1";
    TestLoginShard shard(options);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    // These are null until the frame hook and the first step fill them. The later steps use them
    // unchecked and rely on the order of the list.
    GameController* game = nullptr;
    VesmarVoice* voice = nullptr;
    ClientGameSceneHost* sceneHost = nullptr;
    int iconFrames = 0;
    // Goes through the controller's own event handling. A mouse event passes 0 for the key and a
    // key event 0 for the button.
    const auto send = [&](std::uint32_t type, int button, std::int32_t key) {
        Platform::Event e;
        e.type = type;
        e.button = std::uint8_t(button);
        e.key = key;
        game->HandleSdlEvent(e);
    };
    // Looks at the last call only, because the log keeps growing: after "ptt 1" and "ptt 0", the
    // old "ptt 1" must not satisfy the second round.
    const auto transmitting = [&](const char* value) {
        const auto calls = stub.Calls("ptt");
        return !calls.empty() && calls.back() == value;
    };
    Steps steps;
    steps.list = {
        {"the game scene",
         [&] {
             GameScene* scene = game->Context().CurrentGameScene();
             // The profile is part of the wait because the voice settings are written to it below.
             if (!scene || !scene->IsLoaded() || !scene->get_World().Player || !ProfileManager::Current)
                 return false;
             voice = dynamic_cast<VesmarVoice*>(game->Services().voice.get());
             auto& session =
                 dynamic_cast<SessionPacketServices&>(game->Context().Handlers().SessionServices());
             sceneHost = &session.SceneHost();
             Profile& profile = *ProfileManager::Current;
             profile.VesmarVoiceEnabled = true;
             profile.VesmarVoiceMic = true;
             // A negative value binds a mouse button, so -4 matches the button 4 pressed further
             // down. The F5 step later replaces it with a key code.
             profile.VesmarVoicePttKey = -4;
             const PlayerMobile& player = *scene->get_World().Player;
             // The speaker must exist as a mobile in the world to get an icon. It is placed two
             // tiles east of the player on the same row and height, and the closing zero ends its
             // empty equipment list.
             shard.SendToGame(0, PacketBuilder::Variable(0x78)
                                     .U32(Neighbour)
                                     .U16(400)
                                     .U16(std::uint16_t(player.X + 2))
                                     .U16(player.Y)
                                     .I8(player.Z)
                                     .U8(2)
                                     .U16(0)
                                     .U8(0)
                                     .U8(1)
                                     .U32(0)
                                     .Build());
             // Later steps dereference voice, so the road stays here if the service is not a
             // VesmarVoice.
             return voice != nullptr;
         }},
        {"a token request", [&] { return shard.VoiceTokenRequests().size() == 1; }},
        {"the join",
         [&] {
             // Comparing the whole list proves that there was exactly one join, with the address
             // and token the shard handed out.
             if (stub.Calls("join") != std::vector<std::string>{"join wss://voice.test/room token-1"})
                 return false;
             // The participants are set before the event that reports the connection, so they are
             // there when the client reacts to it.
             stub.SetParticipants("00000222");
             stub.PushEvent(1);
             return true;
         }},
        {"connected", [&] { return voice->State == VoiceState::Connected; }},
        {"mouse button 4 transmits",
         [&] {
             // Waits until the library has received a first transmission state, so the press comes
             // after the client has begun to control it.
             if (stub.Calls("ptt").empty())
                 return false;
             send(Platform::EventType::MouseButtonDown, 4, 0);
             // The event is handled within the call, so the held flag can be read at once. The
             // library's side is left to the next step.
             return voice->PttHeld;
         }},
        {"the library transmits", [&] { return transmitting("ptt 1"); }},
        {"its release stops",
         [&] {
             send(Platform::EventType::MouseButtonUp, 4, 0);
             return !voice->PttHeld;
         }},
        {"the library stops", [&] { return transmitting("ptt 0"); }},
        {"F5 through the keyboard layer",
         [&] {
             // The binding changes only after the mouse button is up and the library has stopped,
             // so nothing is still held under the old one.
             ProfileManager::Current->VesmarVoicePttKey = F5;
             send(Platform::EventType::KeyDown, 0, F5);
             return voice->PttHeld && voice->SwallowsKey(F5);
         }},
        {"the library transmits again",
         [&] {
             if (!transmitting("ptt 1"))
                 return false;
             // The key is released before the neighbour speaks, so push-to-talk is no longer held
             // when the room drops later.
             send(Platform::EventType::KeyUp, 0, F5);
             stub.PushEvent(6, 1, "00000222");
             return true;
         }},
        {"the neighbour speaks",
         [&] { return voice->SpeakingSerials == std::vector<std::uint32_t>{Neighbour}; }},
        {"its icon is drawn",
         [&] {
             // Runs once a frame and passes at the second frame that shows exactly one icon: the
             // first makes the count 1, which is not above 1, and the next makes it 2. The count
             // is not reset, so the frames need not be adjacent.
             if (sceneHost->get_SpeakerIconsDrawn() == 1)
                 ++iconFrames;
             return iconFrames > 1;
         }},
        {"a dropped room",
         [&] {
             // Only the library reports the drop. The next steps expect the client to clear the
             // speakers, then to ask for a new token before it joins again.
             stub.PushEvent(2, 0, {}, "SignalClose");
             return true;
         }},
        {"retrying", [&] { return voice->State == VoiceState::Retrying && voice->SpeakingSerials.empty(); }},
        {"a second token", [&] { return shard.VoiceTokenRequests().size() == 2; }},
        {"a second join", [&] { return stub.Calls("join").size() == 2; }},
    };

    AppTest::LoginRoad road(
        {.stepsEast = 0, .readGround = false, .frame = [&](GameController& running) {
             // Set before the steps run, since the first of them already uses it. Returning true
             // once all steps are done lets the run end.
             game = &running;
             steps.Run();
             return steps.Done();
         }});
    // The hook has to be in place before Boot, which does not return until the run is over.
    road.Install();
    ASSERT_EQ(Bootstrap::Boot(nullptr, AppTest::LoginRoad::Arguments((folder / "game").string(),
                                                                     shard.LoginPort(), "tester", "s3cret",
                                                                     SampleGameFolder::ClientVersionText)),
              Bootstrap::BootResult::Closed);
    EXPECT_TRUE(shown.empty()) << shown.front();
    // Names the step that never passed, which is the first thing to look at when the road fails.
    EXPECT_TRUE(steps.Done()) << "stopped at: " << steps.Current();
    // There were two joins but only one init, so the retry must reuse the running engine.
    EXPECT_EQ(stub.Calls("init").size(), 1u) << "one engine for the run";
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
