// One hue lookup per pixel over a 1024 x 1024 image of 15-bit colours.
#include "base/art/HuesLoader.h"
#include "base/data/EOFileManager.h"
#include "support/GameDataWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

using TestSupport::GameDataWriter;

// Also the item count of one pass in the benchmarks below, so their rates read as pixels per
// second.
constexpr std::size_t Pixels = 1024 * 1024;

// A loaded table of 3,000 hues; its folder is removed once loaded.
struct Fixture {
    std::unique_ptr<EOFileManager> manager;
    std::vector<std::uint16_t> image;

    Fixture() {
        const auto folder =
            std::filesystem::temp_directory_path() / ("vesmar_bench_hues_" + std::to_string(::getpid()));
        // 375 groups of 8 make the 3,000 hues. Ramps are numbered straight through, from 0 to
        // 2999: group 147, entry 5 gets 147 * 8 + 5 = 1181.
        std::vector<GameDataWriter::HueGroupRecord> groups(375);
        for (std::size_t g = 0; g < groups.size(); ++g) {
            for (std::size_t b = 0; b < 8; ++b)
                groups[g].hues[b].colors = GameDataWriter::Ramp(static_cast<std::uint16_t>(g * 8 + b));
        }
        GameDataWriter::WriteFile(folder / "hues.mul", GameDataWriter::Hues(groups));
        GameDataWriter::WriteFile(folder / "radarcol.mul", {});
        manager = std::make_unique<EOFileManager>(0x07003200, folder, EOFilesOverrideMap(""));
        manager->get_Hues()->Load();
        // The manager lives on after its folder is gone, so the lookups have to be served from
        // what Load has read. A failed removal is ignored.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);

        // The fixed seed gives the same image on each run, which keeps results comparable.
        std::mt19937 random(7);
        image.resize(Pixels);
        for (auto& pixel : image)
            pixel = static_cast<std::uint16_t>(random() & 0x7FFF);
    }
};

// Built by whichever benchmark asks first, before its timed loop, and then shared, so all three
// read the same image and hue table.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_GetColor16(benchmark::State& state) {
    Fixture& f = Shared();
    const HuesLoader& hues = *f.manager->get_Hues();
    // Allocated once outside the loop, so that the passes time the lookups and stores but no
    // allocation.
    std::vector<std::uint16_t> out(Pixels);
    for (auto _ : state) {
        for (std::size_t i = 0; i < Pixels; ++i)
            out[i] = hues.GetColor16(f.image[i], 1181);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * Pixels);
}
BENCHMARK(BM_GetColor16)->Unit(benchmark::kMillisecond);

void BM_GetColor(benchmark::State& state) {
    Fixture& f = Shared();
    const HuesLoader& hues = *f.manager->get_Hues();
    // The results here are 32 bits wide, so a pass writes 4 MiB where the 16-bit lookup writes 2
    // MiB.
    std::vector<std::uint32_t> out(Pixels);
    for (auto _ : state) {
        for (std::size_t i = 0; i < Pixels; ++i)
            out[i] = hues.GetColor(f.image[i], 1181);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * Pixels);
}
BENCHMARK(BM_GetColor)->Unit(benchmark::kMillisecond);

// Uses the same image and the same hue, 1181, as the other two lookups, so the times differ only
// by the lookup and the width of its result.
void BM_GetPartialHueColor(benchmark::State& state) {
    Fixture& f = Shared();
    const HuesLoader& hues = *f.manager->get_Hues();
    std::vector<std::uint32_t> out(Pixels);
    for (auto _ : state) {
        for (std::size_t i = 0; i < Pixels; ++i)
            out[i] = hues.GetPartialHueColor(f.image[i], 1181);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * Pixels);
}
BENCHMARK(BM_GetPartialHueColor)->Unit(benchmark::kMillisecond);

} // namespace
