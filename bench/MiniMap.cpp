// The mini map's frame cost: a forced repaint of the large picture over a full map folder, and the
// draw of a frame in which the player stood still and nothing is repainted.
#include <benchmark/benchmark.h>

#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/MiniMapGump.h"
#include "support/ChunkMapFolder.h"
#include "support/RecordingWorldServices.h"
#include "support/SendCapture.h"

namespace {

// The services point into the folder's maps, and the world is built on the services and the
// client. The member order therefore matters: the folder is built first and destroyed last.
struct MiniMapWorld {
    MiniMapWorld() : folder("bench-minimap", Options()) {
        services.maps = &folder.Maps();
        services.hasController = false;
        world = std::make_unique<World>(services, sent.Client());
        world->CreatePlayer(0x100);
        // The map is 32 blocks of 8 tiles a side, 256 tiles, so 128 is its middle and the picture
        // has land all around.
        world->Player->X = 128;
        world->Player->Y = 128;
        world->set_MapIndex(0);
        auto sources = std::make_shared<MiniMapGump::Sources>();
        sources->Art = [](std::uint16_t) {
            GumpInfo art;
            art.Width = art.Height = 220;
            // Every pixel has the map area's colour, so no part of the 220 x 220 picture is left
            // out of the repaint.
            art.Pixels.assign(220 * 220, MiniMapGump::MapAreaColour);
            return art;
        };
        // A colour exists for every key, so no lookup comes back empty. The product is cut to 16
        // bits: key 2000 gives 74,000, stored as 8,464.
        sources->Radar = [](std::uint32_t key) -> std::optional<std::uint16_t> {
            return static_cast<std::uint16_t>(key * 37);
        };
        sources->HueColour = [](std::uint16_t hue) { return hue; };
        map = MiniMapGump::Create(*world, sources);
        map->ToggleSize(true);
    }
    // The gump was created with a reference to the world, so it is released while the world still
    // exists.
    ~MiniMapWorld() {
        map.reset();
        world->Map->Destroy();
    }
    static TestSupport::ChunkMapFolder::Options Options() {
        TestSupport::ChunkMapFolder::Options options;
        options.blocks = 32;
        options.landBlocks = 32 * 32;
        std::vector<TestSupport::MapDataWriter::Static> statics;
        // Sixteen statics spread over the block, two to a row: i = 9 stands at x 1, y 4. Over
        // 1,024 blocks that makes 16,384.
        for (std::uint8_t i = 0; i < 16; ++i)
            statics.push_back({std::uint16_t(0x100 + i), std::uint8_t(i % 8), std::uint8_t(i / 2), 5, 0});
        for (std::uint32_t block = 0; block < 32 * 32; ++block)
            options.statics.push_back({block, statics});
        return options;
    }

    TestSupport::ChunkMapFolder folder;
    TestSupport::RecordingWorldServices services;
    TestSupport::SendCapture sent;
    std::unique_ptr<World> world;
    std::shared_ptr<MiniMapGump> map;
};

void MiniMapForcedRepaint(benchmark::State& state) {
    MiniMapWorld fixture;
    for (auto _ : state) {
        fixture.map->CreateMiniMapTexture(true);
        benchmark::DoNotOptimize(fixture.map->get_Pixels().data());
    }
}
BENCHMARK(MiniMapForcedRepaint);

void MiniMapStillFrame(benchmark::State& state) {
    MiniMapWorld fixture;
    // Nothing moves the player between rounds, and false leaves it to the gump whether a repaint
    // is due.
    for (auto _ : state) {
        fixture.map->Update();
        fixture.map->CreateMiniMapTexture(false);
        benchmark::DoNotOptimize(fixture.map->get_Pixels().data());
    }
}
BENCHMARK(MiniMapStillFrame);

} // namespace
