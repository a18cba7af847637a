// One frame over 25 x 25 visible chunks with built meshes: clearing and marking every quad visible,
// then drawing both mesh layers of every chunk through the render lists.
#include <benchmark/benchmark.h>

#include <typeinfo>
#include <vector>

#include "game/Chunk.h"
#include "game/ChunkMesh.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/RenderLists.h"
#include "game/World.h"
#include "platform/Game.h"
#include "render/EldmoorBatcher2D.h"
#include "support/ChunkMeshWorld.h"

namespace {

// Chunks along each edge of the square, so 25 x 25 = 625 are visited in a frame.
constexpr std::int32_t Side = 25;

void ChunkFrame(benchmark::State& state) {
    TestSupport::ChunkMeshWorld w("bench-chunk-frame", TestSupport::ChunkMeshWorld::BusyMap(Side));
    std::vector<Chunk*> visible;
    for (std::int32_t bx = 0; bx < Side; ++bx) {
        for (std::int32_t by = 0; by < Side; ++by) {
            Chunk* chunk = w.Get().Map->GetChunk2(bx, by, true);
            // Meshes are built once, before timing starts, so the loop measures only marking and
            // drawing. Building also has to come first because the marking below relies on each
            // object's InChunkMesh and MeshIndex.
            chunk->Mesh->Build(*chunk, w.Get(), &w.Game().Device());
            visible.push_back(chunk);
        }
    }
    RenderLists lists;
    EldmoorBatcher2D& batcher = w.Batcher();
    std::int32_t drawn = 0;
    for (auto _ : state) {
        lists.Clear();
        for (Chunk* chunk : visible) {
            for (MeshLayer* layer : {&chunk->Mesh->LandLayer, &chunk->Mesh->StaticsLayer}) {
                // Visibility left from the frame before has to go before any quad is marked, or
                // objects no longer marked would stay visible.
                layer->ClearVisible();
                layer->ResetAlpha();
            }
            for (std::int32_t x = 0; x < Chunk::Size; ++x)
                for (std::int32_t y = 0; y < Chunk::Size; ++y)
                    for (GameObject* o = chunk->GetHeadObject(x, y); o; o = o->TileNext)
                        if (o->InChunkMesh)
                            (typeid(*o) == typeid(Land) ? chunk->Mesh->LandLayer : chunk->Mesh->StaticsLayer)
                                .SetVisible(o->MeshIndex, 255, false);
        }
        batcher.Begin();
        drawn = lists.DrawRenderLists(batcher, 127, visible, 0, 0);
        batcher.End();
    }
    // drawn is overwritten each frame, so this is the count of the last frame and not a sum.
    state.counters["quads"] = double(drawn);
}
BENCHMARK(ChunkFrame);

} // namespace
