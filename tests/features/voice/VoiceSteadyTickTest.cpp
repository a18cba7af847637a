// A steady room costs no heap: the 100 ms tick with 32 speakers and an unchanged participant list
// allocates nothing. This file holds test_features' counting operator new.
#include <gtest/gtest.h>

#include "../../../bench/CountingNew.h"
#include "features/voice/VoiceFixture.h"
#include "game/Mobile.h"
#include "game/World.h"

namespace {

using VoiceTest::VoiceFixture;

class VoiceSteadyTick : public VoiceFixture {};

TEST_F(VoiceSteadyTick, ThirtyTwoSpeakersInAnUnchangedRoomAllocateNothing) {
    std::string participants;
    for (std::uint32_t i = 0; i < 32; ++i) {
        const std::uint32_t serial = 0x300 + i;
        Mobile& mobile = world->GetOrCreateMobile(serial);
        mobile.X = std::uint16_t(95 + i % 10);
        mobile.Y = std::uint16_t(98 + i / 10);
        mobile.Name = u"Speaker";
        char identity[9];
        std::snprintf(identity, sizeof identity, "%08X", serial);
        participants += std::string(identity) + "\n";
    }
    stub.SetParticipants(participants);
    Connect();
    voice->Speaking.insert("00000301");
    Tick();
    Tick();
    ASSERT_EQ(voice->Speakers.size(), 32u);
    ASSERT_FALSE(voice->NearbyPeople.empty());
    stub.ClearCalls();

    // The stand-in library's own records allocate: it only counts while measured.
    stub.Record(false);
    const long before = CountingNew::allocations.load();
    for (int i = 0; i < 10; ++i) {
        voice->Tick(world.Get());
        now += 100;
    }
    const long allocations = CountingNew::allocations.load() - before;
    stub.Record(true);
    EXPECT_EQ(allocations, 0);
    // Each tick: participants (twice), microphone, push-to-talk and the speakers.
    EXPECT_EQ(stub.Unrecorded(), 50);
    EXPECT_EQ(voice->Speakers.size(), 32u);
}

} // namespace
