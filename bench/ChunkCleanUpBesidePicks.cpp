// One chunk clean-up that frees eight far-away chunks (512 lands, none of them drawn) while the
// last drawing's pick candidates hold 100, 2,400 (1920 x 1080) or 10,000 (a town) near objects.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "game/Chunk.h"
#include "game/GameObject.h"
#include "game/Map.h"
#include "game/SelectedObject.h"
#include "game/World.h"
#include "support/ChunkMapFolder.h"
#include "support/RecordingWorldServices.h"
#include "support/SendCapture.h"

namespace {

constexpr std::int32_t CleanUpBlocks = 40;
// Enough near chunks for the largest candidate list: 157 x 64 lands.
constexpr std::int32_t CleanUpNearChunks = 157;
constexpr std::int32_t CleanUpFarChunks = 8;

void ChunkCleanUpBesidePicks(benchmark::State& state) {
    TestSupport::ChunkMapFolder::Options options;
    options.blocks = CleanUpBlocks;
    options.landBlocks = std::size_t(CleanUpBlocks * CleanUpBlocks);
    TestSupport::ChunkMapFolder folder("bench-chunk-cleanup-picks", options);
    TestSupport::RecordingWorldServices services;
    services.maps = &folder.Maps();
    TestSupport::SendCapture sent;
    World world(services, sent.Client());
    world.set_MapIndex(0);
    services.now = 10000;

    // The near chunks stay in use; the first lands of them are the drawing's candidates.
    SelectedObject selection;
    const auto wanted = std::size_t(state.range(0));
    for (std::int32_t i = 0; i < CleanUpNearChunks; ++i) {
        Chunk* chunk = world.Map->GetChunk2(i / 20, i % 20, true);
        for (std::int32_t x = 0; x < Chunk::Size; ++x)
            for (std::int32_t y = 0; y < Chunk::Size; ++y)
                for (GameObject* o = chunk->GetHeadObject(x, y); o && selection.Candidates.size() < wanted;
                     o = o->TileNext)
                    selection.Candidates.Add(*o, false);
    }

    std::int64_t freed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Far chunks, loaded long ago: the clean-up frees all of them.
        for (std::int32_t i = 0; i < CleanUpFarChunks; ++i)
            world.Map->GetChunk2(CleanUpBlocks - 1 - i, CleanUpBlocks - 1, true)->LastAccessTime = 0;
        state.ResumeTiming();
        world.Map->ClearUnusedBlocks();
        freed += CleanUpFarChunks * Chunk::Size * Chunk::Size;
    }
    state.counters["candidates"] = double(selection.Candidates.size());
    state.counters["freed"] = benchmark::Counter(double(freed), benchmark::Counter::kAvgIterations);
    world.Map->Destroy();
    Chunk::ClearPool();
}
BENCHMARK(ChunkCleanUpBesidePicks)->Arg(100)->Arg(2400)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
