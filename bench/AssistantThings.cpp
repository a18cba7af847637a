// The search behind findtype, usetype and movetype: findtype over a backpack of a thousand items in
// nested containers, for an item that is not there (the whole tree is walked), one that lies last
// in the deepest bag, and the same search with an ignore list of 512 serials.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "assistant/AssistantGate.h"
#include "assistant/AssistantJournal.h"
#include "assistant/commands/AssistantHost.h"
#include "game/Item.h"
#include "support/TestWorld.h"

namespace {

constexpr std::uint16_t Gold = 0x0EED;
constexpr std::uint16_t Ore = 0x19B9;
constexpr int Items = 1000;

// The backpack holds ten bags, each bag ten pouches, each pouch nine items; the last pouch of the
// last bag ends with a pile of ore. 1 + 10 + 100 + 900 + 1 items below the player.
struct Backpack {
    Backpack() {
        world.EnterWorld(1000, 1000);
        World& w = world.Get();
        std::uint32_t serial = 0x40000000;
        auto put = [&](Entity& holder, std::uint16_t graphic) -> Item& {
            Item& item = w.GetOrCreateItem(++serial);
            item.Graphic = graphic;
            item.Amount = 1;
            w.PutIntoContainer(item, holder);
            return item;
        };
        Item& pack = put(*w.Player, 0x0E75);
        pack.Layer = 21;
        Item* last = nullptr;
        for (int bag = 0; bag < 10; ++bag) {
            Item& b = put(pack, 0x0E76);
            for (int pouch = 0; pouch < 10; ++pouch) {
                Item& p = put(b, 0x0E79);
                for (int i = 0; i < 9; ++i)
                    put(p, Gold).Hue = std::uint16_t(i);
                last = &p;
            }
        }
        put(*last, Ore);
        count = int(serial - 0x40000000);
    }
    TestSupport::TestWorld world;
    AssistantGate gate;
    AssistantJournal journal;
    int count = 0;
};

void Search(benchmark::State& state, std::uint16_t graphic, bool ignoring) {
    Backpack fixture;
    AssistantHost host(fixture.world.Get(), fixture.gate, fixture.journal, nullptr);
    if (ignoring)
        for (std::uint32_t serial = 0x50000000; serial < 0x50000000 + AssistantHost::MaxIgnored; ++serial)
            host.Ignore(serial);
    const AssistantHost::Args args = {ScriptValue::Of(double(graphic)), ScriptValue::Of(-1.0),
                                      ScriptValue::Of(std::u16string(u"backpack"))};
    double found = 0;
    for (auto _ : state) {
        found = host.FindType(args).Number;
        benchmark::DoNotOptimize(found);
    }
    if (fixture.count < Items)
        state.SkipWithError("the backpack holds fewer than a thousand items");
    if ((found != 0) != (graphic == Ore))
        state.SkipWithError("the search found the wrong thing");
    state.counters["items"] = fixture.count;
    state.SetItemsProcessed(std::int64_t(state.iterations()) * fixture.count);
}

void FindTypeOfAnItemThatIsNotThere(benchmark::State& state) {
    Search(state, 0x1BF2, false);
}
BENCHMARK(FindTypeOfAnItemThatIsNotThere)->Unit(benchmark::kMicrosecond);

void FindTypeOfTheLastItemInTheDeepestBag(benchmark::State& state) {
    Search(state, Ore, false);
}
BENCHMARK(FindTypeOfTheLastItemInTheDeepestBag)->Unit(benchmark::kMicrosecond);

void FindTypeWithAFullIgnoreList(benchmark::State& state) {
    Search(state, Ore, true);
}
BENCHMARK(FindTypeWithAFullIgnoreList)->Unit(benchmark::kMicrosecond);

} // namespace
