// Loading a full-size tiledata.mul (16,384 land and 65,536 item records) in both layouts.
#include "base/data/EOFileManager.h"
#include "base/maps/TileDataLoader.h"
#include "support/BenchFolder.h"
#include "support/GameDataWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using TestSupport::GameDataWriter;

// Two game folders, one per layout.
std::filesystem::path Folder(GameDataWriter::TileLayout layout) {
    // The static writes both layouts on the first call; later calls only choose a path. The
    // subfolder names here and in the return must match.
    static const TestSupport::BenchFolder folders("tiledata", [](const std::filesystem::path& root) {
        for (const auto layout : {GameDataWriter::TileLayout::Old, GameDataWriter::TileLayout::New}) {
            GameDataWriter::TileDataBuilder builder(layout);
            // Names on every record, as in a real file.
            for (std::size_t i = 0; i < 0x4000; ++i)
                builder.Land(i, {1ULL << (i % 41), static_cast<std::uint16_t>(i), "land tile"});
            // One flag bit walks from 0 to 40 and starts again at record 41. Shifts of 32 and more
            // need the 64-bit literal.
            for (std::size_t i = 0; i < 65536; ++i)
                builder.Static(i, {.flags = 1ULL << (i % 41), .height = 5, .name = "a static item"});
            builder.Write(root / (layout == GameDataWriter::TileLayout::Old ? "old" : "new") /
                          "tiledata.mul");
        }
    });
    return folders.Path() / (layout == GameDataWriter::TileLayout::Old ? "old" : "new");
}

void BM_LoadTileData(benchmark::State& state) {
    const bool newLayout = state.range(0) != 0;
    const auto folder = Folder(newLayout ? GameDataWriter::TileLayout::New : GameDataWriter::TileLayout::Old);
    // The version passed here must fit the layout of the chosen folder. The manager is made before
    // the loop, so only Load is timed.
    EOFileManager manager(newLayout ? 0x07003200 : 0x07000800, folder, EOFilesOverrideMap(""));
    for (auto _ : state) {
        manager.get_TileData()->Load();
        // The item records are reached through a static member, not through this manager.
        benchmark::DoNotOptimize(TileDataLoader::StaticData.data());
    }
    // 16,384 land and 65,536 item records make 81,920 per load.
    state.SetItemsProcessed(state.iterations() * (0x4000 + 65536));
}
BENCHMARK(BM_LoadTileData)->Arg(0)->Arg(1)->ArgName("newLayout")->Unit(benchmark::kMillisecond);

} // namespace
