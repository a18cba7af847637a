// Building the block table of a full-size 7168 x 4096 map (458,752 blocks) with its statics index.
#include "base/data/EOFileManager.h"
#include "base/maps/MapLoader.h"
#include "support/BenchFolder.h"
#include "support/MapDataWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using TestSupport::MapDataWriter;

constexpr std::uint64_t Blocks = 896 * 512;

// A game folder with a sparse map0.mul and a statics index for every block.
const std::filesystem::path& Folder() {
    static const TestSupport::BenchFolder folder("maps", [](const std::filesystem::path& root) {
        MapDataWriter::WriteSparseMap(root / "map0.mul", Blocks, {{0, MapDataWriter::LandBlock(3)}});
        std::vector<MapDataWriter::StaticsOfBlock> statics;
        for (std::uint32_t b = 0; b < Blocks; b += 7)
            statics.push_back({b, {{.graphic = 0x0CCA, .x = 1, .y = 2}}});
        MapDataWriter::WriteStatics(root / "staidx0.mul", root / "statics0.mul", Blocks, statics);
    });
    return folder.Path();
}

void BM_BuildBlockTable(benchmark::State& state) {
    EOFileManager manager(0x07003200, Folder(), EOFilesOverrideMap(""));
    auto& maps = *manager.get_Maps();
    maps.Load();
    // A fresh loader per round, so that every round builds the table.
    for (auto _ : state) {
        state.PauseTiming();
        MapLoader fresh(manager);
        fresh.Load();
        state.ResumeTiming();
        fresh.LoadMap(0, false);
        benchmark::DoNotOptimize(fresh.get_BlockData()[0]->data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Blocks));
    manager.Dispose();
}
BENCHMARK(BM_BuildBlockTable)->Unit(benchmark::kMillisecond);

} // namespace
