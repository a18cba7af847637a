// The full data-file load of the sample game folder through the manager.
#include "base/ClilocLoader.h"
#include "base/EOFileManager.h"
#include "base/TileDataLoader.h"
#include "base/Vesmar.h"
#include "support/SampleGameFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

struct TempFolder {
    std::filesystem::path root;
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

const std::filesystem::path& Folder() {
    static const TempFolder folder{[] {
        auto root =
            std::filesystem::temp_directory_path() / ("vesmar_bench_fullload_" + std::to_string(::getpid()));
        TestSupport::SampleGameFolder::Write(root);
        return root;
    }()};
    return folder.root;
}

void BM_FullLoad(benchmark::State& state) {
    const std::filesystem::path& folder = Folder();
    for (auto _ : state) {
        EOFileManager manager(TestSupport::SampleGameFolder::ClientVersion, folder, EOFilesOverrideMap(""));
        ClilocLoader& clilocs = *manager.get_Clilocs();
        clilocs.set_TranslationSource(&Vesmar::Clilocs);
        clilocs.set_ItemNameSource(&Vesmar::Names);
        manager.Load(false, "PTB", std::nullopt);
        benchmark::DoNotOptimize(TileDataLoader::StaticData.data());
        manager.Dispose();
    }
}
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond);

} // namespace
