// Speed of the picture decoders: a large gump of long runs and a screenful of statics.
#include "base/art/ArtLoader.h"
#include "base/art/GumpsLoader.h"
#include "support/ImageDataWriter.h"

#include <benchmark/benchmark.h>

namespace {

using TestSupport::ImageDataWriter;
using Grid = ImageDataWriter::Grid;

// A window background: bands of 80 texels of one colour, so every row is a few long runs.
void GumpLongRuns(benchmark::State& state) {
    constexpr int w = 640, h = 480;
    Grid grid(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            grid[y * w + x] = ImageDataWriter::Rgb15(static_cast<std::uint16_t>(x / 80 * 4), 10, 12);
    const auto data = ImageDataWriter::GumpData(w, h, grid);
    for (auto _ : state) {
        GumpInfo gump = GumpsLoader::Decode(data, w, h, 0);
        benchmark::DoNotOptimize(gump.Pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(GumpLongRuns);

// 1,000 statics of 44 × 64 with transparent gaps, as a crowded scene first draws them.
void ThousandStatics(benchmark::State& state) {
    constexpr int w = 44, h = 64;
    std::vector<ImageDataWriter::Bytes> entries;
    for (int i = 0; i < 16; ++i) {
        Grid grid(w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                grid[y * w + x] = (x + y + i) % 9 < 2 ? 0 : ImageDataWriter::Rgb15(x % 32, y % 32, i);
        entries.push_back(ImageDataWriter::StaticArt(w, h, grid));
    }
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            ArtInfo art = ArtLoader::DecodeStatic(entries[i % entries.size()], "bench");
            benchmark::DoNotOptimize(art.Pixels.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ThousandStatics);

} // namespace
