// Voice chat's work in a room: the steady 100 ms tick with 32 speakers and an unchanged participant
// list (its heap allocations per tick are reported and must be 0), and the speaker pass over 50
// participants. The voice library is the tests' stand-in, loaded through the client's loader.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "CountingNew.h"
#include "config/Profile.h"
#include "config/Settings.h"
#include "features/voice/VesmarNativeVoiceEngine.h"
#include "features/voice/VesmarVoice.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "support/TestWorld.h"
#include "support/VoiceStub.h"

namespace {

// A connected room of `count` characters around the player, half of them speaking.
struct Room {
    // The order matters: the profile switches and the participant list are set before the first
    // tick, the token and the event come between the first tick and the second, and the speakers
    // are marked before the third. The timed loops then start from a settled room.
    explicit Room(std::uint32_t count) {
        profile->VesmarVoiceEnabled = true;
        profile->VesmarVoiceMic = true;
        world.EnterWorld(100, 100);
        std::string participants;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t serial = 0x300 + i;
            Mobile& mobile = world->GetOrCreateMobile(serial);
            // Rows of 20 tiles: speaker 49 has 49 % 20 = 9 and 49 / 20 = 2, so it stands at 99,
            // 98.
            mobile.X = std::uint16_t(90 + i % 20);
            mobile.Y = std::uint16_t(96 + i / 20);
            mobile.Name = u"Speaker";
            // Eight hex digits and the closing null: serial 0x300 becomes 00000300.
            char identity[9];
            std::snprintf(identity, sizeof identity, "%08X", serial);
            participants += std::string(identity) + "\n";
        }
        stub.SetParticipants(participants);
        VesmarVoice::Host host;
        // The callbacks hold this room's address, so a Room must stay where it was built for as
        // long as voice lives.
        host.Now = [this] { return now; };
        host.CurrentProfile = [this] { return profile.get(); };
        host.CurrentSettings = [this] { return &settings; };
        host.Connection = [this] { return &world.Net(); };
        host.MakeEngine = [] { return VesmarNativeVoiceEngine::TryCreate(TestSupport::VoiceStub::Path()); };
        voice = std::make_unique<VesmarVoice>(std::move(host));
        Tick();
        std::string token = "token";
        voice->OnToken("wss://voice.bench", token);
        stub.PushEvent(1);
        Tick();
        // Every second serial, formatted exactly as in the participant list so that the two match:
        // 16 speakers of 32, or 25 of 50.
        for (std::uint32_t i = 0; i < count; i += 2) {
            char identity[9];
            std::snprintf(identity, sizeof identity, "%08X", 0x300 + i);
            voice->Speaking.insert(identity);
        }
        Tick();
        world.Sent().Take();
        stub.Record(false);
    }
    ~Room() { stub.Record(true); }

    // The clock moves after the tick, so the three setup ticks run at 1000, 1100 and 1200, and the
    // first measured one at 1300.
    void Tick() {
        voice->Tick(world.Get());
        now += 100;
    }

    TestSupport::VoiceStub stub;
    TestSupport::TestWorld world;
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    Settings settings;
    std::uint32_t now = 1000;
    // Declared last and so destroyed first, while the profile, settings and world its callbacks
    // return still exist.
    std::unique_ptr<VesmarVoice> voice;
};

void BM_SteadyTick32(benchmark::State& state) {
    Room room(32);
    if (room.voice->State != VoiceState::Connected) {
        state.SkipWithError("the room did not connect");
        return;
    }
    long allocations = 0;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        // The counter is read right before and right after the tick, which keeps allocations made
        // elsewhere in the loop out of the sum. A single one in any tick fails the run.
        const long before = CountingNew::allocations.load(std::memory_order_relaxed);
        room.Tick();
        allocations += CountingNew::allocations.load(std::memory_order_relaxed) - before;
        ++ticks;
    }
    state.counters["allocations_per_tick"] = double(allocations) / double(ticks);
    if (allocations != 0)
        state.SkipWithError("a steady tick allocated");
}
BENCHMARK(BM_SteadyTick32);

// Calls the speaker pass directly, without Tick, so the room's clock stands still and each round
// repeats the same work on the same 50 characters.
void BM_UpdateSpeakers50(benchmark::State& state) {
    Room room(50);
    PlayerMobile& player = *room.world->Player;
    for (auto _ : state) {
        room.voice->UpdateSpeakers(room.world.Get(), player);
        benchmark::DoNotOptimize(room.voice->Speakers.data());
    }
    state.counters["listed"] = double(room.voice->NearbyPeople.size());
}
BENCHMARK(BM_UpdateSpeakers50);

} // namespace
