// Filling the entry table of a synthetic 70,000-entry EOP container.
#include "base/files/EOFileEop.h"
#include "core/Log.h"
#include "support/GameDataWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

using TestSupport::GameDataWriter;

// The container file, removed again when the program ends.
struct TempContainer {
    std::filesystem::path path;
    // The error_code overload keeps a failed removal from throwing out of a destructor that runs
    // while the program shuts down.
    ~TempContainer() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

// The container is built on the first call and its path is handed back on later ones. The
// benchmark calls this before its loop, so writing 70,000 entries is not timed.
const std::filesystem::path& Container() {
    static const TempContainer container{[] {
        GameDataWriter::EopBuilder eop;
        eop.BlockCapacity(1000);
        char name[64];
        for (int i = 0; i < 70000; ++i) {
            // Zero-padded to eight digits: i = 12345 gives build/gumpartlegacymul/00012345.tga.
            // This has to agree with the {0:D8} pattern the benchmark passes to EOFileEop.
            std::snprintf(name, sizeof name, "build/gumpartlegacymul/%08d.tga", i);
            eop.AddWithSize(name, GameDataWriter::Bytes{1, 2, 3, 4}, 8, 8);
        }
        auto path =
            std::filesystem::temp_directory_path() / ("vesmar_bench_" + std::to_string(::getpid()) + ".eop");
        GameDataWriter::WriteFile(path, eop.Build());
        return path;
    }()};
    return container.path;
}

void BM_FillEntries(benchmark::State& state) {
    const auto& path = Container();
    for (auto _ : state) {
        // A new file object for each pass, so opening the container is timed along with filling
        // its table.
        EOFileEop file(path, "build/gumpartlegacymul/{0:D8}.tga", state.range(0) != 0);
        file.FillEntries();
        benchmark::DoNotOptimize(file.get_Entries().data());
    }
    state.SetItemsProcessed(state.iterations() * 70000);
}
BENCHMARK(BM_FillEntries)->Arg(0)->Arg(1)->ArgNames({"hasExtra"})->Unit(benchmark::kMillisecond);

void BM_CreateHash(benchmark::State& state) {
    const std::string name = "build/gumpartlegacymul/00012345.tga";
    for (auto _ : state)
        benchmark::DoNotOptimize(EOFileEop::CreateHash(name));
}
BENCHMARK(BM_CreateHash);

} // namespace
