// The voice scenes' engine and people, and the voice state they stage.
#include <gtest/gtest.h>

#include "config/Profile.h"
#include "features/voice/NullVoiceEngine.h"
#include "features/voice/VesmarVoiceAvailability.h"
#include "snapshot/scenes/SnapshotVoiceEngine.h"

namespace {

// Tries the sample voice engine by itself, then stages a VesmarVoice with the people from
// FakeNearby, and at last compares the sample engine with the null engine inside one voice object.
// The voice gets its state from SnapshotState and its engine from set_Engine, so no test here
// waits for a connection.
TEST(SnapshotVoice, TheEngineListsItsSampleDevicesAndEveryOperationAnswers) {
    VesmarSnapshot::SnapshotVoiceEngine engine;
    const auto inputs = engine.ListDevices(true);
    const auto outputs = engine.ListDevices(false);
    ASSERT_EQ(inputs.size(), 3u);
    ASSERT_EQ(outputs.size(), 2u);
    for (const auto* list : {&inputs, &outputs})
        for (const VoiceDevice& device : *list) {
            EXPECT_EQ(device.Id, device.Name);
            EXPECT_FALSE(device.IsDefault);
        }
    EXPECT_EQ(inputs[1].Name, VesmarSnapshot::SnapshotVoiceEngine::UsbInterface);
    EXPECT_EQ(outputs[1].Name, inputs[1].Name);
    EXPECT_GT(inputs[2].Name.size(), 60u);

    std::string token = "secret";
    engine.Join("wss://room.invalid", token);
    engine.SetMicEnabled(true);
    engine.SetPtt(true, true);
    engine.SetSpeakers({});
    engine.SetOutputVolume(0.5f);
    engine.SetDevice(true, inputs[2].Id);
    engine.Leave();
    EXPECT_TRUE(engine.get_Participants().empty());
    VoiceEvent event;
    EXPECT_FALSE(engine.PollEvent(event));
}

TEST(SnapshotVoice, TheStagedStateListsThePeopleAndOnlyTheSpeakerSpeaks) {
    const auto nearby = VesmarSnapshot::FakeNearby();
    ASSERT_EQ(nearby.size(), 3u);
    EXPECT_EQ(nearby[0].Identity, "00000001");
    EXPECT_GT(nearby[2].Name.size(), 60u);

    VesmarVoice voice{VesmarVoice::Host{}};
    // Left over from before the staging: the size of 1 below holds only if SnapshotState drops old
    // speakers before it adds its own.
    voice.Speaking.insert("stale");
    voice.SnapshotState(VoiceState::Connected, true, nearby);
    EXPECT_EQ(voice.State, VoiceState::Connected);
    EXPECT_TRUE(voice.ServerOff);
    EXPECT_EQ(voice.NearbyPeople, nearby);
    EXPECT_EQ(voice.Speaking.size(), 1u);
    EXPECT_TRUE(voice.Speaking.contains("00000001"));

    voice.set_Engine(std::make_shared<VesmarSnapshot::SnapshotVoiceEngine>());
    EXPECT_TRUE(voice.get_Engine().get_Available());
    EXPECT_EQ(voice.get_Engine().ListDevices(false).size(), 2u);
}

TEST(SnapshotVoice,
     TheHarnessEngineLeavesTheVoiceControlsFreeWithItsSteadyInputLevelWhereTheNullEngineDoesNot) {
    Profile profile;
    profile.VesmarVoiceEnabled = true;
    profile.VesmarVoiceMic = true;
    VesmarVoice::Host host;
    // Hands out the address of the local profile, so a change to the microphone setting below
    // counts at the next get_InputLevel call. The profile is declared before the voice and so
    // outlives it.
    host.CurrentProfile = [&profile] { return &profile; };
    VesmarVoice voice{std::move(host)};
    voice.SnapshotState(VoiceState::Connected, false, VesmarSnapshot::FakeNearby());

    voice.set_Engine(std::make_shared<VesmarSnapshot::SnapshotVoiceEngine>());
    EXPECT_EQ(voice.get_Block(), VoiceBlock::None);
    EXPECT_FLOAT_EQ(voice.get_InputLevel(), 0.45f);
    profile.VesmarVoiceMic = false;
    EXPECT_EQ(voice.get_InputLevel(), 0.0f) << "the microphone off";
    // On again before the engine is swapped, so that the level of 0 at the end comes from the null
    // engine and not from the setting.
    profile.VesmarVoiceMic = true;

    voice.set_Engine(std::make_shared<NullVoiceEngine>());
    EXPECT_EQ(voice.get_Block(), VoiceBlock::Unavailable);
    EXPECT_EQ(voice.get_InputLevel(), 0.0f);
}

} // namespace
