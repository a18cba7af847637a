// The world map's facet picture: building and encoding a whole synthetic facet (the largest, 7168 x
// 4096, and the smallest, 1448 x 1448) with its peak memory, and reading the cached picture again.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <fstream>
#include <iterator>

#include "gumps/WorldMapImage.h"
#include "platform/PngCodec.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Every block present, rolling land with a few statics per block.
WorldMapImage::Source Facet(std::int32_t width, std::int32_t height) {
    // The width in the folder name keeps the two facet sizes apart.
    const fs::path folder = TestSupport::ScratchDir("bench-worldmap-" + std::to_string(width));
    WorldMapImage::Source source;
    source.Index = 0;
    source.Width = width;
    source.Height = height;
    // A block is 8 x 8 cells, so both sides should be multiples of 8; 7168 x 4096 gives 896 x 512
    // blocks.
    source.BlocksWide = width / 8;
    source.BlocksHigh = height / 8;
    source.MapFile = folder / "map0.mul";
    source.StaticsFile = folder / "statics0.mul";
    source.RadarColors.resize(0x8000);
    // 37 is odd, so the 32,768 entries all get different 15-bit values; entry 1000 gets 37000 -
    // 32768 = 4232.
    for (std::size_t i = 0; i < source.RadarColors.size(); ++i)
        source.RadarColors[i] = static_cast<std::uint16_t>(i * 37 & 0x7FFF);
    source.HueColors.assign(3000, 0x1234);
    source.Drawable.assign(0x10000, true);
    // Both streams are local: they flush and close on return, before a caller hands the source to
    // Build.
    std::ofstream map(source.MapFile, std::ios::binary);
    std::ofstream statics(source.StaticsFile, std::ios::binary);
    // Four leading bytes, which stay zero, and 64 cells of three bytes each: 4 + 64 * 3 = 196.
    std::vector<char> land(196);
    const char records[3][7] = {{10, 1, 1, 1, 5, 0, 0}, {20, 1, 4, 6, 0, 7, 0}, {30, 2, 7, 2, 9, 0, 0}};
    std::uint64_t mapAt = 0, staticsAt = 0;
    // Columns outside, rows inside: block (bx, by) has index bx * BlocksHigh + by. With 512 rows,
    // block (2, 3) is number 1027, at land offset 201,292 and statics offset 21,567.
    for (std::int32_t bx = 0; bx < source.BlocksWide; ++bx) {
        for (std::int32_t by = 0; by < source.BlocksHigh; ++by) {
            for (std::int32_t cell = 0; cell < 64; ++cell) {
                land[4 + cell * 3] = static_cast<char>((bx + cell) & 0xFF);
                land[5 + cell * 3] = 0;
                // Stays within 0 to 6; bx = 2, by = 3, cell = 20 gives 7 % 7 = 0.
                land[6 + cell * 3] = static_cast<char>((bx + by + cell / 8) % 7);
            }
            map.write(land.data(), static_cast<std::streamsize>(land.size()));
            statics.write(&records[0][0], sizeof records);
            // The offsets are those before this block's bytes, so they advance only afterwards.
            // The 3 must match the number of rows in records.
            source.Blocks.push_back({mapAt, staticsAt, 3, false, false, false});
            mapAt += land.size();
            staticsAt += sizeof records;
        }
    }
    return source;
}

// The high-water mark of the whole process, which never falls: it also covers the set-up and
// benchmarks run earlier. Linux counts ru_maxrss in kilobytes, hence the division.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BuildAndEncode(benchmark::State& state) {
    const WorldMapImage::Source source = Facet(static_cast<std::int32_t>(state.range(0)),
                                               static_cast<std::int32_t>(state.range(1)));
    std::size_t encoded = 0;
    for (auto _ : state) {
        const std::vector<std::uint32_t> pixels = WorldMapImage::Build(source);
        // The picture is two pixels larger than the facet each way: 7170 x 4098 for the largest.
        const std::vector<std::uint8_t> png = Platform::PngCodec::Encode(source.Width + 2, source.Height + 2, pixels);
        encoded = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_MB"] = static_cast<double>(encoded) / 1e6;
    state.counters["peak_rss_MB"] = PeakMegabytes();
}
BENCHMARK(BuildAndEncode)->Args({7168, 4096})->Args({1448, 1448})->Unit(benchmark::kMillisecond);

void ReadCached(benchmark::State& state) {
    const WorldMapImage::Source source = Facet(static_cast<std::int32_t>(state.range(0)),
                                               static_cast<std::int32_t>(state.range(1)));
    // Encoded once, before timing; the loop decodes from memory and reads no file.
    const std::vector<std::uint8_t> png =
        Platform::PngCodec::Encode(source.Width + 2, source.Height + 2, WorldMapImage::Build(source));
    for (auto _ : state) {
        const Platform::PngImage image = Platform::PngCodec::Decode(png);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.counters["peak_rss_MB"] = PeakMegabytes();
}
BENCHMARK(ReadCached)->Args({7168, 4096})->Args({1448, 1448})->Unit(benchmark::kMillisecond);

} // namespace
