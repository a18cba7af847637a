// The hotbar's item counts at their heaviest: one refresh over a backpack of 2,000 items in nested
// bags (goal: under 1 ms), 250 ms of clock apart so every pass counts anew.
#include <benchmark/benchmark.h>

#include <memory>

#include "features/hotbar/VesmarHotbar.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "support/TestWorld.h"

namespace {

constexpr std::uint32_t Backpack = 0x40000001;

struct Pack {
    Pack() {
        world.EnterWorld();
        Item& pack = Add(Backpack, 0x0E75, *world->Player);
        pack.Layer = PlayerMobile::BackpackLayer;
        // Ten bags, each holding four more; the items spread over them and the backpack.
        std::vector<Item*> bags{&pack};
        std::uint32_t serial = Backpack + 1;
        for (int i = 0; i < 10; ++i) {
            Item& bag = Add(serial++, 0x0E76, pack);
            bags.push_back(&bag);
            for (int j = 0; j < 4; ++j)
                bags.push_back(&Add(serial++, 0x0E76, bag));
        }
        for (int i = 0; bags.size() + std::size_t(i) < 2000; ++i) {
            Item& item = Add(serial++, std::uint16_t(0x0F78 + i % 16), *bags[std::size_t(i) % bags.size()]);
            item.Amount = std::uint16_t(1 + i % 50);
            item.Hue = std::uint16_t(i % 3);
        }
        VesmarHotbar::Host host;
        host.Now = [this] { return now; };
        model = std::make_shared<VesmarHotbar>(std::move(host));
    }
    Item& Add(std::uint32_t serial, std::uint16_t graphic, Entity& into) {
        Item& item = world->GetOrCreateItem(serial);
        item.Graphic = graphic;
        item.Container = into.Serial;
        into.PushToBack(&item);
        return item;
    }

    TestSupport::TestWorld world;
    std::shared_ptr<VesmarHotbar> model;
    std::uint32_t now = 0;
};

void HotbarRefreshOfTwoThousandNestedItems(benchmark::State& state) {
    Pack pack;
    for (auto _ : state) {
        pack.now += VesmarHotbar::RefreshPeriod;
        pack.model->Refresh(pack.world.Get());
        benchmark::DoNotOptimize(pack.model->StateOf(HotbarSlot::Item(0x0F78, 0)));
    }
    state.counters["refreshes"] = double(pack.model->get_RefreshCount());
}
BENCHMARK(HotbarRefreshOfTwoThousandNestedItems)->Unit(benchmark::kMicrosecond);

} // namespace
