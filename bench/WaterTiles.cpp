// The water's frame work: collecting about 3,000 visible water tiles with warm caches, and drawing the foam
// of 5 moving boats.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "config/FrameClock.h"
#include "config/Profile.h"
#include "base/maps/TileDataLoader.h"
#include "game/Chunk.h"
#include "game/House.h"
#include "game/Item.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/Multi.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/HouseManager.h"
#include "render/EldmoorBatcher2D.h"
#include "scenes/effects/VesmarWater.h"
#include "support/ChunkMeshWorld.h"

namespace {

// In blocks of 8 x 8 cells: 64 cells a side, enough for the 55 x 55 that VisibleWater walks.
constexpr std::int32_t Side = 8;
constexpr std::uint16_t Sea = 168;

// Grows the shared land table only when index 168 is not in it yet, then marks that tile wet. Each
// block of the map is filled with this one tile at height -5.
TestSupport::ChunkMapFolder::Options SeaMap() {
    if (TileDataLoader::LandData.size() <= Sea)
        TileDataLoader::LandData.resize(0x4000);
    TileDataLoader::LandData[Sea] = {TileFlag::Wet, 2, {}};
    TestSupport::ChunkMapFolder::Options options;
    options.blocks = Side;
    options.landBlocks = Side * Side;
    options.land = [](std::size_t) { return TestSupport::MapDataWriter::LandBlock(Sea, -5); };
    return options;
}

// The land tiles of the map's first 55 x 55 cells, every chunk loaded.
std::vector<Land*> VisibleWater(World& world) {
    // Loads all 64 chunks first, because the walk below uses the result of PeekChunk without a
    // null check. With one land tile a cell the list holds 55 x 55 = 3025 pointers. They belong to
    // the world, so it must outlive the list.
    std::vector<Land*> tiles;
    for (std::int32_t bx = 0; bx < Side; ++bx)
        for (std::int32_t by = 0; by < Side; ++by)
            world.Map->GetChunk2(bx, by, true);
    for (std::int32_t x = 0; x < 55; ++x) {
        for (std::int32_t y = 0; y < 55; ++y) {
            Chunk* chunk = world.Map->PeekChunk(x, y);
            // The low three bits give the cell inside its chunk: x = 54 is cell 6 of block 6. The
            // cell's objects form a linked list, and the cast keeps just the land.
            for (GameObject* o = chunk->GetHeadObject(x & 7, y & 7); o; o = o->TileNext)
                if (auto* land = dynamic_cast<Land*>(o))
                    tiles.push_back(land);
        }
    }
    return tiles;
}

void WaterCollectWarm(benchmark::State& state) {
    TestSupport::ChunkMeshWorld w("bench-water-collect", SeaMap());
    World& world = w.Get();
    world.CreatePlayer(0x100);
    // The middle of cells 0 to 54 on both axes.
    world.Player->X = world.Player->Y = 27;
    Profile profile;
    FrameClock::Now = 100000;
    VesmarWater water;
    const std::vector<Land*> tiles = VisibleWater(world);
    // An untimed first pass fills the caches. The clock is not moved afterwards, so every timed
    // pass collects the same tiles at the same frame time.
    water.Begin(&profile, world);
    for (Land* land : tiles)
        water.Collect(*land);
    for (auto _ : state) {
        water.Begin(&profile, world);
        for (Land* land : tiles)
            water.Collect(*land);
        benchmark::DoNotOptimize(water.get_WaterList().size());
    }
    state.counters["tiles"] = double(water.get_WaterList().size());
}
BENCHMARK(WaterCollectWarm);

void WaterFiveMovingBoats(benchmark::State& state) {
    TestSupport::ChunkMeshWorld w("bench-water-boats", SeaMap());
    World& world = w.Get();
    world.CreatePlayer(0x100);
    world.Player->X = world.Player->Y = 27;
    Profile profile;
    FrameClock::Now = 100000;
    VesmarWater water;
    const std::vector<Land*> tiles = VisibleWater(world);
    std::vector<Item*> boats;
    for (std::uint32_t b = 0; b < 5; ++b) {
        const std::uint32_t serial = 0x40000100 + b;
        // The house and the item created below share one serial, which ties the boat's parts to
        // its position.
        auto& house = world.HouseManager->Houses[serial] = std::make_unique<House>(world, serial);
        // A hull of 3 x 11 = 33 parts centred on the item.
        for (std::int32_t x = -1; x <= 1; ++x) {
            for (std::int32_t y = -5; y <= 5; ++y) {
                auto part = Multi::Create(world, 0x3EE0);
                part->MultiOffsetX = x;
                part->MultiOffsetY = y;
                part->IsMovable = true;
                house->Components.push_back(std::move(part));
            }
        }
        Item& item = world.GetOrCreateItem(serial);
        item.IsMulti = true;
        item.Graphic = 0x4000;
        // Boats stand at x = 10, 18, 26, 34 and 42. Being 3 tiles wide, they leave 5 free tiles
        // between neighbours, and their hulls reach from y = 20 to 30, inside the map.
        item.X = std::uint16_t(10 + 8 * b);
        item.Y = 25;
        boats.push_back(&item);
    }
    EldmoorBatcher2D& batcher = w.Batcher();
    std::int32_t foam = 0;
    float step = 0;
    for (auto _ : state) {
        FrameClock::Now += 16;
        // Runs 2, 4 and so on to 44, then back to 0, a cycle of 23 frames. The offset grows to
        // -22, 22 and jumps back, while the item's own tile stays the same.
        step = step >= 44 ? 0 : step + 2;
        for (Item* boat : boats)
            boat->Offset = {-step * 0.5f, step * 0.5f, 0};
        water.Begin(&profile, world);
        // One tile instead of all 3025 keeps the collecting small beside the drawing of the foam.
        water.Collect(*tiles.front());
        batcher.Begin();
        foam = water.DrawBoats(batcher);
        batcher.End();
        benchmark::DoNotOptimize(foam);
    }
    // The count of the last frame, not an average.
    state.counters["foam"] = double(foam);
    // The frame clock is shared by the whole program, so it is put back to 0 for whatever runs
    // next.
    FrameClock::Now = 0;
}
BENCHMARK(WaterFiveMovingBoats);

} // namespace
