// One World::Update with 5,000 items and 500 mobiles in range, no drawing; the argument is the
// frame's length in milliseconds (16: the range sweep runs every fourth frame, 51: every frame).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/Item.h"
#include "game/Mobile.h"
#include "game/NullWorldServices.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "network/NetClient.h"

namespace {

class Clocked : public NullWorldServices {
public:
    std::uint32_t now = 0;
    std::uint32_t Now() const override { return now; }
};

void WorldUpdate(benchmark::State& state) {
    Clocked services;
    NetClient net;
    World world(services, net);
    world.CreatePlayer(1);
    world.set_MapIndex(0);
    world.Player->X = 1000;
    world.Player->Y = 1000;
    world.RangeCenter = {1000, 1000};

    std::uint32_t nextItem = 0x40000001;
    for (std::uint32_t m = 0; m < 500; ++m) {
        Mobile& mobile = world.GetOrCreateMobile(0x100 + m);
        mobile.X = std::uint16_t(990 + m % 21);
        mobile.Y = std::uint16_t(990 + (m / 21) % 21);
        mobile.Hits = std::uint16_t(m % 100);
        mobile.HitsMax = 100;
        mobile.Notoriety = std::uint8_t(m % 7);
        // A backpack with five things in it, and a worn item: 3,500 held items.
        Item& pack = world.GetOrCreateItem(nextItem++);
        world.PutIntoContainer(pack, mobile);
        for (int i = 0; i < 5; ++i)
            world.PutIntoContainer(world.GetOrCreateItem(nextItem++), pack);
        world.PutIntoContainer(world.GetOrCreateItem(nextItem++), mobile);
    }
    while (nextItem < 0x40000001 + 5000) {
        Item& item = world.GetOrCreateItem(nextItem++);
        item.Container = 0;
        item.X = std::uint16_t(985 + nextItem % 31);
        item.Y = std::uint16_t(985 + (nextItem / 31) % 31);
    }

    const auto step = std::uint32_t(state.range(0));
    for (auto _ : state) {
        services.now += step;
        world.Update();
    }
    if (world.Items.size() != 5000 || world.Mobiles.size() != 501)
        state.SkipWithError("something left the world");
    state.counters["frames"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(WorldUpdate)->Arg(16)->Arg(51)->Unit(benchmark::kMicrosecond);

} // namespace
