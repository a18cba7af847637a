// One clean-up over 400 loaded chunks that are all still in use: the walk with nothing to free.
#include <benchmark/benchmark.h>

#include "game/Chunk.h"
#include "game/Map.h"
#include "game/World.h"
#include "support/ChunkMapFolder.h"
#include "support/RecordingWorldServices.h"
#include "support/SendCapture.h"

namespace {

// The folder is declared before the world so that the map files outlive the map that reads them.
void ChunkCleanUp(benchmark::State& state) {
    TestSupport::ChunkMapFolder::Options options;
    options.blocks = 20;
    options.landBlocks = 400;
    TestSupport::ChunkMapFolder folder("bench-chunk-cleanup", options);
    TestSupport::RecordingWorldServices services;
    services.maps = &folder.Maps();
    TestSupport::SendCapture sent;
    World world(services, sent.Client());
    world.set_MapIndex(0);
    // The chunks are loaded at 10000 and cleaned up at 12000; the clock then stands still, so
    // every iteration sees chunks of the same age.
    services.now = 10000;
    for (std::int32_t bx = 0; bx < 20; ++bx)
        for (std::int32_t by = 0; by < 20; ++by)
            world.Map->GetChunk2(bx, by, true);
    services.now = 12000;
    for (auto _ : state)
        world.Map->ClearUnusedBlocks();
    // Read after the loop, so a result below 20 x 20 = 400 would show that a clean-up had freed
    // something.
    state.counters["chunks"] = double(world.Map->UsedIndices.size());
    world.Map->Destroy();
    Chunk::ClearPool();
}
BENCHMARK(ChunkCleanUp);

} // namespace
