// Loading one chunk: 64 land tiles and 40 statics read from the map files, then freed again.
#include <benchmark/benchmark.h>

#include "game/Chunk.h"
#include "game/Map.h"
#include "game/World.h"
#include "support/ChunkMapFolder.h"
#include "support/RecordingWorldServices.h"
#include "support/SendCapture.h"

namespace {

// Everything except the load and the release is prepared once, so the map files are written and
// the world is created outside the timing.
void ChunkLoad(benchmark::State& state) {
    TestSupport::ChunkMapFolder::Options options;
    std::vector<TestSupport::MapDataWriter::Static> statics;
    // One static to a tile, filling five rows of eight: i = 39 gets graphic 0x127 at 7, 4 with
    // height 39.
    for (std::uint8_t i = 0; i < 40; ++i)
        statics.push_back(
            {std::uint16_t(0x100 + i), std::uint8_t(i % 8), std::uint8_t(i / 8), std::int8_t(i), 0});
    options.statics = {{0, statics}};
    TestSupport::ChunkMapFolder folder("bench-chunk-load", options);
    TestSupport::RecordingWorldServices services;
    services.maps = &folder.Maps();
    TestSupport::SendCapture sent;
    World world(services, sent.Client());
    world.set_MapIndex(0);
    for (auto _ : state) {
        Chunk* chunk = world.Map->GetChunk2(0, 0, true);
        benchmark::DoNotOptimize(chunk);
        // Drops the chunk so that the next GetChunk2 has to load it again.
        world.Map->Destroy();
    }
    // Kept out of the loop, so chunks held in the pool stay available between iterations.
    Chunk::ClearPool();
}
BENCHMARK(ChunkLoad);

} // namespace
