// Rebuilding one chunk's mesh: 64 land quads and 64 static quads counted, written and uploaded.
#include <benchmark/benchmark.h>

#include "game/Chunk.h"
#include "game/ChunkMesh.h"
#include "game/Map.h"
#include "game/World.h"
#include "platform/Game.h"
#include "support/ChunkMeshWorld.h"

namespace {

// The chunk is loaded once and its existing mesh is built again in each iteration, so reading the
// map files is not part of the time.
void ChunkMeshRebuild(benchmark::State& state) {
    TestSupport::ChunkMapFolder::Options options;
    std::vector<TestSupport::MapDataWriter::Static> statics;
    // One static on each of the 8 x 8 tiles, cycling through the four graphics 0x100 to 0x103.
    for (std::uint8_t i = 0; i < 64; ++i)
        statics.push_back({std::uint16_t(0x100 + i % 4), std::uint8_t(i % 8), std::uint8_t(i / 8), 0, 0});
    options.statics = {{0, statics}};
    TestSupport::ChunkMeshWorld w("bench-chunk-mesh", options);
    Chunk* chunk = w.Get().Map->GetChunk2(0, 0, true);
    for (auto _ : state)
        chunk->Mesh->Build(*chunk, w.Get(), &w.Game().Device());
    // 64 land and 64 static quads should give 128.
    state.counters["quads"] =
        double(chunk->Mesh->LandLayer.QuadCount() + chunk->Mesh->StaticsLayer.QuadCount());
}
BENCHMARK(ChunkMeshRebuild);

} // namespace
