// The harvest-place search: a findtile that finds nothing over the whole search square (1369
// tiles of a real loaded map, with statics on some of them), and the same call again within the
// memo's second, which must not search.
#include <benchmark/benchmark.h>

#include <memory>

#include "assistant/AssistantGate.h"
#include "assistant/AssistantJournal.h"
#include "assistant/commands/AssistantHost.h"
#include "scenes/effects/LandFixture.h"

namespace {

struct HarvestWorld {
    HarvestWorld() {
        // A static of another kind on every third tile, so the search walks real tile lists.
        std::vector<LandTest::MW::StaticsOfBlock> statics;
        for (std::uint32_t block = 0; block < 64; ++block) {
            LandTest::MW::StaticsOfBlock list{block, {}};
            for (std::uint8_t i = 0; i < 64; i += 3)
                list.second.push_back({0x0ABC, std::uint8_t(i % 8), std::uint8_t(i / 8), 0, 0});
            statics.push_back(std::move(list));
        }
        world = LandTest::BuildWorld(
            "bench-assistant-tiles", [](std::int32_t, std::int32_t) { return LandTest::MW::Cell{3, 0}; },
            std::move(statics));
        host = std::make_unique<AssistantHost>(*world->world, gate, journal, nullptr);
        host->ResourceByName = [this](std::u16string_view) { return rock; };
    }

    ChunkTest::GlobalTables tables;
    std::unique_ptr<ChunkTest::ChunkWorld> world;
    AssistantGate gate;
    AssistantJournal journal;
    std::unique_ptr<AssistantHost> host;
    std::shared_ptr<const AssistantResource> rock = std::make_shared<const AssistantResource>(
        u"rock", std::vector<AssistantResource::Range>{{10, 20}}, std::vector<AssistantResource::Range>{{30, 40}}, 2,
        600);
    const AssistantHost::Args args = {ScriptValue::Of(u"rock"), ScriptValue::Of(18)};
};

void FruitlessFindTile(benchmark::State& state) {
    HarvestWorld w;
    for (auto _ : state) {
        // A new second each time: the memo does not apply.
        w.host->set_Now(w.host->get_Now() + 1000);
        benchmark::DoNotOptimize(w.host->Read(u"findtile", w.args));
    }
}
BENCHMARK(FruitlessFindTile);

void FindTileWithinTheMemo(benchmark::State& state) {
    HarvestWorld w;
    w.host->Read(u"findtile", w.args);
    for (auto _ : state)
        benchmark::DoNotOptimize(w.host->Read(u"findtile", w.args));
}
BENCHMARK(FindTileWithinTheMemo);

} // namespace
