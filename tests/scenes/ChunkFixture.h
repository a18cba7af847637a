// ChunkFixture: a world over a small real map folder, a settable clock and tile data of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <typeinfo>
#include <vector>

#include "base/maps/TileDataLoader.h"
#include "config/ProfileManager.h"
#include "game/Chunk.h"
#include "game/GameObject.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/NullTextureCaches.h"
#include "game/NullWorldServices.h"
#include "game/PlayerMobile.h"
#include "game/Static.h"
#include "game/StaticFilters.h"
#include "game/World.h"
#include "support/ChunkMapFolder.h"
#include "support/RecordingWorldServices.h"
#include "support/SendCapture.h"

namespace ChunkTest {

using MW = TestSupport::MapDataWriter;

// The grass land and the wall static the tests lay out.
constexpr std::uint16_t Grass = 3;
// Static art is looked up at the graphic plus 0x4000, beyond the land ids, so the wall's sprite is
// set at 0x4100.
constexpr std::uint16_t Wall = 0x100;

// The process-wide tables a test changes, put back afterwards.
class GlobalTables {
public:
    // The initialiser list copies the tables before the body blanks them, so this must be made
    // before a test edits any of them. Marks and the profile are saved but left as they were.
    GlobalTables()
        : land_(TileDataLoader::LandData), statics_(TileDataLoader::StaticData), marks_(StaticFilters::Marks),
          profile_(ProfileManager::Current) {
        TileDataLoader::LandData.assign(0x4000, {});
        TileDataLoader::StaticData.assign(0x10000, {});
    }
    // Also empties the chunk pool, so chunks pooled by one test are not handed to the next.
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
    // Shares ownership, so the earlier profile stays alive while a test installs its own.
    std::shared_ptr<Profile> profile_;
};

// Recording services whose texture caches a test may set.
class Services : public TestSupport::RecordingWorldServices {
public:
    // Not owned. While null, Textures() falls back to the null caches; a test that sets it must
    // keep the caches alive as long as the world uses them.
    ITextureCaches* textures = nullptr;
    ITextureCaches& Textures() const override { return textures ? *textures : NullWorldData::Textures(); }
};

// Texture caches answering from the test's own tables.
class TableTextures : public ITextureCaches {
public:
    // Answers the gump and animation queries, for which there is no table here.
    NullTextureCaches none;
    Sprite GetGump(std::uint32_t id) override { return none.GetGump(id); }
    bool PickArt(std::uint16_t, std::int32_t, std::int32_t) const override { return false; }
    bool PickGump(std::uint32_t, std::int32_t, std::int32_t) const override { return false; }
    std::vector<AnimationFrame> GetAnimationFrames(std::uint16_t b, std::uint8_t a, std::uint8_t r,
                                                   std::uint16_t& hue, bool& packed, bool p, bool e,
                                                   bool c) override {
        return none.GetAnimationFrames(b, a, r, hue, packed, p, e, c);
    }
    void ConvertBodyIfNeeded(std::uint16_t&, bool) override {}
    bool GetBodyRecord(std::uint16_t, AnimationGroupsType&, AnimationFlags&) override { return false; }
    bool ReplaceEopGroup(std::uint16_t, std::uint8_t&) const override { return false; }
    const EquipConvData* GetEquipConversion(std::uint16_t, std::uint16_t) const override { return nullptr; }
    bool PickAnimation(std::uint16_t, std::uint16_t, std::uint8_t, std::uint8_t, bool, std::int32_t,
                       std::int32_t) const override {
        return false;
    }
    // Keyed by land id, or by static graphic plus 0x4000. The sprites point at textures the test
    // owns.
    std::map<std::uint32_t, Sprite> art;
    std::map<std::uint32_t, Sprite> texmaps;
    Sprite GetArt(std::uint32_t id) override {
        const auto it = art.find(id);
        // Uses find rather than operator[], so asking for a missing id gives an empty sprite and
        // adds no entry. Erasing an entry is thus enough to simulate missing art.
        return it == art.end() ? Sprite{} : it->second;
    }
    Sprite GetTexmap(std::uint32_t id) override {
        const auto it = texmaps.find(id);
        return it == texmaps.end() ? Sprite{} : it->second;
    }
};

// A World with its map service, network client and folder. The world is the last member because it
// refers to the others, so it is built after them and would be destroyed before them.
class ChunkWorld {
public:
    explicit ChunkWorld(const std::string& name, TestSupport::ChunkMapFolder::Options options)
        : folder(name, std::move(options)) {
        // The maps must be in place before the world is given its map index, which makes the Map
        // that map() dereferences.
        services.maps = &folder.Maps();
        world = std::make_unique<World>(services, sent.Client());
        world->set_MapIndex(0);
    }
    // The map is destroyed while its world and services still exist, and then the world goes
    // before the members it refers to.
    ~ChunkWorld() {
        if (world->Map)
            world->Map->Destroy();
        world.reset();
    }

    Map& map() { return *world->Map; }

    // The objects of a tile from the cell's first one.
    std::vector<GameObject*> Cell(std::int32_t x, std::int32_t y) {
        // An unloaded chunk gives an empty list. The low three bits pick the cell within the 8 x 8
        // chunk, so x = 13 is column 5. The limit of 100 ends the walk if the links form a loop.
        std::vector<GameObject*> objects;
        Chunk* chunk = map().PeekChunk(x, y);
        for (GameObject* o = chunk ? chunk->GetHeadObject(x & 7, y & 7) : nullptr; o && objects.size() < 100;
             o = o->TileNext)
            objects.push_back(o);
        return objects;
    }
    // Compares the exact type, so a class derived from Land would not count. The pointer must not
    // be null.
    static bool IsLand(const GameObject* o) { return typeid(*o) == typeid(Land); }

    TestSupport::ChunkMapFolder folder;
    Services services;
    TestSupport::SendCapture sent;
    std::unique_ptr<World> world;
};

} // namespace ChunkTest
