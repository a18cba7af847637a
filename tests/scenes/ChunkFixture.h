// ChunkFixture: a world over a small real map folder, a settable clock and tile data of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "app/config/ProfileManager.h"
#include "base/maps/TileDataLoader.h"
#include "game/Chunk.h"
#include "game/GameObject.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/Static.h"
#include "game/StaticFilters.h"
#include "game/World.h"
#include "support/ChunkMapFolder.h"
#include "support/RecordingWorldServices.h"
#include "support/SendCapture.h"

namespace ChunkTest {

using MW = TestSupport::MapDataWriter;

// The process-wide tables a test changes, put back afterwards.
class GlobalTables {
public:
    GlobalTables()
        : land_(TileDataLoader::LandData), statics_(TileDataLoader::StaticData), marks_(StaticFilters::Marks),
          profile_(ProfileManager::Current) {
        TileDataLoader::LandData.assign(0x4000, {});
        TileDataLoader::StaticData.assign(0x10000, {});
    }
    ~GlobalTables() {
        TileDataLoader::LandData = land_;
        TileDataLoader::StaticData = statics_;
        StaticFilters::Marks = marks_;
        ProfileManager::Current = profile_;
        Chunk::ClearPool();
    }

private:
    std::vector<LandTiles> land_;
    std::vector<StaticTiles> statics_;
    std::array<std::uint8_t, 81920> marks_;
    std::shared_ptr<Profile> profile_;
};

class ChunkWorld {
public:
    explicit ChunkWorld(const std::string& name, TestSupport::ChunkMapFolder::Options options)
        : folder(name, std::move(options)) {
        services.maps = &folder.Maps();
        world = std::make_unique<World>(services, sent.Client());
        world->set_MapIndex(0);
    }
    ~ChunkWorld() {
        if (world->Map)
            world->Map->Destroy();
        world.reset();
    }

    Map& map() { return *world->Map; }

    // The objects of a tile from the cell's first one.
    std::vector<GameObject*> Cell(std::int32_t x, std::int32_t y) {
        std::vector<GameObject*> objects;
        Chunk* chunk = map().PeekChunk(x, y);
        for (GameObject* o = chunk ? chunk->GetHeadObject(x & 7, y & 7) : nullptr; o && objects.size() < 100;
             o = o->TileNext)
            objects.push_back(o);
        return objects;
    }
    static bool IsLand(const GameObject* o) { return typeid(*o) == typeid(Land); }

    TestSupport::ChunkMapFolder folder;
    TestSupport::RecordingWorldServices services;
    TestSupport::SendCapture sent;
    std::unique_ptr<World> world;
};

} // namespace ChunkTest
