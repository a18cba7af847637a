// The world render list of one frame: a 1920 x 1080 view at zoom 1 over warm chunk meshes, nothing moving.
#include <benchmark/benchmark.h>

#include "config/FrameClock.h"
#include "game/ItemHold.h"
#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "platform/Game.h"
#include "scenes/GameScene.h"
#include "scenes/NullGameSceneHost.h"
#include "support/ChunkMeshWorld.h"

namespace {

constexpr std::int32_t Side = 25;

void WorldRenderList(benchmark::State& state) {
    TestSupport::ChunkMeshWorld w("bench-world-render-list", TestSupport::ChunkMeshWorld::BusyMap(Side));
    World& world = w.Get();
    world.CreatePlayer(1);
    world.Player->X = 100;
    world.Player->Y = 100;
    world.Player->AddToTile(100, 100);

    NullGameSceneHost host;
    ItemHold hold;
    GameScene scene(world, host, hold);
    scene.Camera.Bounds = {0, 0, 1920, 1080};
    // Warm: meshes built and every alpha at rest.
    for (int i = 0; i < 12; ++i) {
        FrameClock::Now += 25;
        scene.WorldList().FillGameObjectList(&w.Game().Device());
    }
    for (auto _ : state) {
        FrameClock::Now += 16;
        scene.WorldList().FillGameObjectList(&w.Game().Device());
    }
    state.counters["chunks"] = double(scene.FrameChunks.size());
    state.counters["queued"] = double(scene.RenderList.Statics.size() + scene.RenderList.Transparent.size());
    world.Player->RemoveFromTile();
}
BENCHMARK(WorldRenderList)->Unit(benchmark::kMicrosecond);

} // namespace
