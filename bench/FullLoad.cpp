// The full data-file load of the sample game folder through the manager.
#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "base/maps/TileDataLoader.h"
#include "base/text/Vesmar.h"
#include "support/BenchFolder.h"
#include "support/SampleGameFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// The sample folder is written once, on the first call, which the benchmark makes before its loop.
const std::filesystem::path& Folder() {
    static const TestSupport::BenchFolder folder(
        "fullload", [](const std::filesystem::path& root) { TestSupport::SampleGameFolder::Write(root); });
    return folder.Path();
}

void BM_FullLoad(benchmark::State& state) {
    const std::filesystem::path& folder = Folder();
    for (auto _ : state) {
        // Each pass builds and disposes its own manager, so construction, loading and disposal are
        // all part of the measured time.
        EOFileManager manager(TestSupport::SampleGameFolder::ClientVersion, folder, EOFilesOverrideMap(""));
        ClilocLoader& clilocs = *manager.get_Clilocs();
        // Both sources are set before Load, so they are already in place while it runs.
        clilocs.set_TranslationSource(&Vesmar::Clilocs);
        clilocs.set_ItemNameSource(&Vesmar::Names);
        manager.Load(false, "PTB", std::nullopt);
        benchmark::DoNotOptimize(TileDataLoader::StaticData.data());
        manager.Dispose();
    }
}
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond);

} // namespace
