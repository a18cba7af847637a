// One World::Update of 500 mobiles walking in range, each keeping its step queue filled, with a
// body that has frames; the argument is the frame's length in milliseconds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "game/ITextureCaches.h"
#include "game/Mobile.h"
#include "game/NullWorldServices.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "network/NetClient.h"

namespace {

// A people body (400) with four frames in every action and row.
class OneBody final : public ITextureCaches {
public:
    Sprite GetArt(std::uint32_t) override { return {}; }
    Sprite GetTexmap(std::uint32_t) override { return {}; }
    Sprite GetGump(std::uint32_t) override { return {}; }
    bool PickArt(std::uint16_t, std::int32_t, std::int32_t) const override { return false; }
    bool PickGump(std::uint32_t, std::int32_t, std::int32_t) const override { return false; }
    // The answer is the same for whatever is asked: four default frames, with hue and packed
    // written because the caller gets them back through references.
    std::vector<AnimationFrame> GetAnimationFrames(std::uint16_t, std::uint8_t, std::uint8_t,
                                                   std::uint16_t& hue, bool& packed, bool, bool,
                                                   bool) override {
        hue = 0;
        packed = false;
        return std::vector<AnimationFrame>(4);
    }
    void ConvertBodyIfNeeded(std::uint16_t&, bool) override {}
    // The type and flags are written for any body, but only 400 is reported as having a record.
    bool GetBodyRecord(std::uint16_t body, AnimationGroupsType& type, AnimationFlags& flags) override {
        type = AnimationGroupsType::Human;
        flags = AnimationFlags::None;
        return body == 400;
    }
    bool ReplaceEopGroup(std::uint16_t, std::uint8_t&) const override { return false; }
    const EquipConvData* GetEquipConversion(std::uint16_t, std::uint16_t) const override { return nullptr; }
    bool PickAnimation(std::uint16_t, std::uint16_t, std::uint8_t, std::uint8_t, bool, std::int32_t,
                       std::int32_t) const override {
        return false;
    }
};

class Clocked : public NullWorldServices {
public:
    // The benchmark moves this clock by hand, so the simulated time per frame does not depend on
    // how fast the machine runs.
    std::uint32_t now = 1000;
    // Textures() is const yet hands out a non-const reference, which needs a mutable member.
    mutable OneBody bodies;
    std::uint32_t Now() const override { return now; }
    std::uint32_t HalfFrameInterval() const override { return 8; }
    ITextureCaches& Textures() const override { return bodies; }
};

void MobilesUpdate(benchmark::State& state) {
    // Returning the lower bound takes chance out of the update, so runs are comparable.
    Mobile::Random = [](std::int32_t low, std::int32_t) { return low; };
    Clocked services;
    NetClient net;
    World world(services, net);
    world.CreatePlayer(1);
    world.set_MapIndex(0);
    world.Player->X = 1000;
    world.Player->Y = 1000;
    world.RangeCenter = {1000, 1000};

    std::vector<Mobile*> mobiles;
    for (std::uint32_t m = 0; m < 500; ++m) {
        Mobile& mobile = world.GetOrCreateMobile(0x100 + m);
        mobile.Graphic = 400;
        // The mobiles fill a 21 x 21 square from 990 to 1010, at most 10 tiles from the player.
        // Mobile 22 stands at 991, 991. The square holds 441, so mobile 441 wraps round to the
        // tile of mobile 0.
        mobile.X = std::uint16_t(990 + m % 21);
        mobile.Y = std::uint16_t(990 + (m / 21) % 21);
        mobiles.push_back(&mobile);
    }

    const auto step = std::uint32_t(state.range(0));
    std::uint32_t walked = 0;
    for (auto _ : state) {
        services.now += step;
        // Back and forth along a row: one step east, one west.
        for (Mobile* mobile : mobiles) {
            // Topping up below two steps keeps a mobile from running dry between frames. This
            // refill is part of the measured time.
            if (mobile->PendingSteps.Count() < 2) {
                std::int32_t x = 0, y = 0;
                std::int8_t z = 0;
                std::uint8_t direction = 0;
                mobile->GetEndPosition(x, y, z, direction);
                // The decision uses the end of the queue, not the present position. A queue ending
                // at x 995 facing 2 gets a step to 994 facing 6, and the next one returns to 995,
                // so a mobile never strays from its place by more than a tile.
                const bool east = direction != 2;
                // The last argument alternates with each step queued, counted over all mobiles
                // together.
                mobile->EnqueueStep(east ? x + 1 : x - 1, y, z, east ? 2 : 6, (walked++ & 1) != 0);
            }
        }
        world.Update();
    }
    // 501 is the 500 mobiles plus the player. Had any been removed, the later frames would have
    // had less work and the time would be too low.
    if (world.Mobiles.size() != 501)
        state.SkipWithError("a mobile left the world");
    state.counters["frames"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(MobilesUpdate)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace
