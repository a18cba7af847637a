// Map and chunks: look-ups with and without loading, filling a block from the map files, the cell
// order by drawing priority, the cell anchors, the height queries, the roof search and the clean-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "ChunkFixture.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/effects/FixedEffect.h"
#include "game/managers/EffectManager.h"

using namespace ChunkTest;

namespace {

// Graphics for the test statics. The fixture marks Roof as a roof in the tile data, while Plain
// gets no flag here, so its priority is simply its height level.
constexpr std::uint16_t Plain = 0x100;
constexpr std::uint16_t Roof = 0x200;

// Describes a map of 8 by 8 blocks, numbered down the columns: block (bx, by) has the index bx * 8
// + by. Block 0 carries the interesting data, the others flat land of graphic 3 at height 0.
TestSupport::ChunkMapFolder::Options SmallMap() {
    TestSupport::ChunkMapFolder::Options options;
    options.landBlocks = 63; // block 63 (7, 7) has no land
    // In block 0 the height is (x + y) % 4, so cell (3, 2) lies at 1 and cell (1, 1) at 2. Its
    // graphic has bit 0x4000 set on top of 4, to show that loading masks it off.
    options.land = [](std::size_t b) {
        std::array<MW::Cell, 64> cells{};
        for (std::size_t i = 0; i < cells.size(); ++i)
            cells[i] = {std::uint16_t(b == 0 ? 0x4000 | 4 : 3),
                        std::int8_t(b == 0 ? (i % 8 + i / 8) % 4 : 0)};
        return MW::LandBlock(cells);
    };
    // Each entry gives graphic, x, y, z and hue, all in block 0. Of the eight, four survive
    // loading: the plain one at (1, 1) and the three roofs. The rest have a graphic of 0 or
    // 0xFFFF, or an offset of 8 or 9 that lies outside the block.
    options.statics = {{0,
                        {{Plain, 1, 1, 5, 0x21},
                         {0, 2, 2, 0, 0},
                         {0xFFFF, 3, 3, 0, 0},
                         {Plain, 9, 0, 0, 0},
                         {Plain, 0, 8, 0, 0},
                         {Roof, 2, 4, 20, 0},
                         {Roof, 3, 4, 24, 0},
                         {Roof, 4, 4, 17, 0}}}};
    return options;
}

class MapChunkTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the flag is written when the tables and the
    // world already exist.
    MapChunkTest() { TileDataLoader::StaticData[Roof].Flags = TileFlag::Roof; }

    GlobalTables tables;
    ChunkWorld w{"scenes-map-chunks", SmallMap()};
    // Refers into the world above and therefore has to be declared after it.
    Map& map = w.map();
};

} // namespace

TEST_F(MapChunkTest, LookUpsWithoutLoadingFindNothingNewAndLeaveTheUsedListAlone) {
    EXPECT_EQ(map.BlocksCount, 64);
    EXPECT_EQ(map.GetChunk2(1, 0, false), nullptr);
    EXPECT_EQ(map.PeekChunk(8, 0), nullptr);
    EXPECT_TRUE(map.UsedIndices.empty());

    w.services.now = 500;
    Chunk* chunk = map.GetChunk2(1, 0, true);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->LastAccessTime, 500);
    // Block (1, 0) has index 1 * 8 + 0 = 8.
    EXPECT_EQ(map.UsedIndices, (std::list<std::int32_t>{8}));
    EXPECT_EQ(map.GetChunk(8), chunk);
    // PeekChunk takes tile coordinates, where GetChunk2 takes block coordinates: tile (15, 7) is
    // the last corner of block (1, 0).
    EXPECT_EQ(map.PeekChunk(15, 7), chunk);
    w.services.now = 900;
    EXPECT_EQ(map.GetChunk2(1, 0, false), chunk);
    // A look-up without loading still counts as a use and renews the time, which keeps the chunk
    // from being cleaned up. It must not list the index a second time.
    EXPECT_EQ(chunk->LastAccessTime, 900);
    EXPECT_EQ(map.UsedIndices.size(), 1u);

    // Both coordinates need their own range check. Block (0, 8) would give the index 8, which is
    // valid and belongs to the chunk loaded above.
    for (auto [bx, by] : {std::pair{-1, 0}, {0, -1}, {8, 0}, {0, 8}})
        EXPECT_EQ(map.GetChunk2(bx, by, true), nullptr) << bx << "," << by;
    EXPECT_EQ(map.GetChunk(-1), nullptr);
    EXPECT_EQ(map.GetChunk(64), nullptr);
    EXPECT_EQ(map.PeekChunk(-1, 0), nullptr);
    EXPECT_EQ(map.PeekChunk(64, 0), nullptr);
}

TEST_F(MapChunkTest, LoadingMakesEveryLandTileAndOnlyTheStaticsInsideTheBlock) {
    Chunk* chunk = map.GetChunk2(0, 0, true);
    ASSERT_NE(chunk, nullptr);
    std::int32_t lands = 0;
    std::vector<Static*> statics;
    for (std::int32_t x = 0; x < 8; ++x) {
        for (std::int32_t y = 0; y < 8; ++y) {
            // Follows the links from the head of the cell, so objects lying in front of the anchor
            // are counted too.
            for (GameObject* o = chunk->GetHeadObject(x, y); o; o = o->TileNext) {
                EXPECT_EQ(o->X, x);
                EXPECT_EQ(o->Y, y);
                EXPECT_TRUE(o->IsPositionChanged);
                if (ChunkWorld::IsLand(o)) {
                    ++lands;
                    EXPECT_EQ(o->Graphic, 4) << "the graphic keeps its low 14 bits";
                    EXPECT_EQ(o->Z, (x + y) % 4);
                } else {
                    statics.push_back(dynamic_cast<Static*>(o));
                }
            }
        }
    }
    EXPECT_EQ(lands, 64);
    // Empty graphics and cell offsets of 8 or more are left out.
    ASSERT_EQ(statics.size(), 4u);
    // The loops go through x first, so the static at (1, 1) is found before the roofs at x 2 to 4.
    // Its index 9 is the cell's number in the block, 1 * 8 + 1.
    EXPECT_EQ(statics[0]->Graphic, Plain);
    EXPECT_EQ(statics[0]->Hue, 0x21);
    EXPECT_EQ(statics[0]->Z, 5);
    EXPECT_EQ(statics[0]->Index, 9);
    EXPECT_TRUE(chunk->HasNoExternalData());
}

TEST_F(MapChunkTest, ABlockWithoutLandLoadsEmptyAndHasNoHeights) {
    // Missing land is no failure: a chunk is made, with empty cells. Its tiles answer with -125,
    // the same value as places outside the map.
    Chunk* chunk = map.GetChunk2(7, 7, true);
    ASSERT_NE(chunk, nullptr);
    EXPECT_TRUE(w.Cell(60, 60).empty());
    EXPECT_EQ(map.GetTileZ(60, 60), -125);
    EXPECT_EQ(map.GetTileZ(3, 2), 1);
    EXPECT_EQ(map.GetTileZ(-1, 5), -125);
    EXPECT_EQ(map.GetTileZ(5, -1), -125);
    EXPECT_EQ(map.GetTileZ(64, 5), -125);
    // Starting at 9 shows that the query writes both results even for a place outside the map,
    // instead of leaving the caller's values.
    std::int8_t ground = 9, high = 9;
    map.GetMapZ(-1, 5, ground, high);
    EXPECT_EQ(ground, 0);
    EXPECT_EQ(high, 0);
    map.GetMapZ(1, 1, ground, high);
    EXPECT_EQ(ground, 2);
    EXPECT_EQ(high, 5);
}

TEST_F(MapChunkTest, ADestroyedChunkStillInItsSlotIsLoadedAgainEvenWithoutLoad) {
    Chunk* first = map.GetChunk2(0, 0, true);
    map.GetChunk2(1, 0, true);
    // Destroying empties the cells and takes index 0 off the used list, but the chunk object stays
    // in its slot. PeekChunk treats it as absent, while GetChunk2 fills the same object again.
    first->Destroy();
    EXPECT_TRUE(first->IsDestroyed);
    EXPECT_TRUE(w.Cell(1, 1).empty());
    EXPECT_EQ(map.UsedIndices, (std::list<std::int32_t>{8}));
    EXPECT_EQ(map.PeekChunk(1, 1), nullptr);

    EXPECT_EQ(map.GetChunk2(0, 0, false), first);
    EXPECT_FALSE(first->IsDestroyed);
    EXPECT_EQ(w.Cell(1, 1).size(), 2u);
    // The reloaded chunk joins the end of the list, behind block 8, though it was loaded first
    // originally.
    EXPECT_EQ(map.UsedIndices, (std::list<std::int32_t>{8, 0}));
}

TEST_F(MapChunkTest, PriorityFollowsTheKindOfObjectAndItsTileData) {
    TileDataLoader::StaticData[0x300].Flags = TileFlag::Background;
    TileDataLoader::StaticData[0x301].Height = 5;
    TileDataLoader::StaticData[0x302].Flags = TileFlag::MultiMovable | TileFlag::Background;
    Chunk* chunk = map.GetChunk2(2, 2, true);
    auto land = Land::Create(*w.world, 3);
    land->Z = 10;
    land->AvgZ = 6;
    auto stretched = Land::Create(*w.world, 3);
    stretched->Z = 10;
    stretched->AvgZ = 6;
    stretched->IsStretched = true;
    auto fixed = Static::Create(*w.world, 0x301, 0, 0);
    fixed->Z = 10;
    auto background = Multi::Create(*w.world, 0x300);
    background->Z = 10;
    auto internal = Multi::Create(*w.world, 0x301);
    internal->Z = 10;
    internal->State = CHMOF_GENERIC_INTERNAL;
    auto preview = Multi::Create(*w.world, 0x302);
    preview->Z = 10;
    preview->State = CHMOF_PREVIEW;
    Mobile& mobile = w.world->GetOrCreateMobile(0x50);
    mobile.Z = 10;
    Item& corpse = w.world->GetOrCreateItem(0x40000001);
    corpse.Graphic = 0x2006;
    corpse.Z = 10;
    Item& item = w.world->GetOrCreateItem(0x40000002);
    item.Graphic = 0x301;
    item.Z = 10;
    FixedEffect effect(*w.world, *w.world->EffectManager, 0x301, 0, 1000, 1);
    effect.Z = 10;

    // Everything sits at Z 10. Flat land gets Z - 2 = 8 and stretched land AvgZ - 2 = 4. A tile
    // with a height gains 1, a background one without height loses 1. The state of a component
    // outweighs its tile data: the internal one gets 9 despite its height, the preview 11 despite
    // its background flag. Mobiles and corpses gain 1, effects 2.
    const std::vector<std::pair<GameObject*, std::int16_t>> cases = {
        {land.get(), 8},     {stretched.get(), 4}, {fixed.get(), 11}, {background.get(), 9},
        {internal.get(), 9}, {preview.get(), 11},  {&mobile, 11},     {&corpse, 11},
        {&item, 11},         {&effect, 12},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        chunk->AddGameObject(cases[i].first, std::int32_t(i % 8), 0);
        EXPECT_EQ(cases[i].first->PriorityZ, cases[i].second) << "case " << i;
    }
    // These objects are freed at the end of the test, before the fixture's map. Unlinking them
    // first keeps the cells from pointing at freed memory.
    for (auto& c : cases)
        c.first->RemoveFromTile();
}

TEST_F(MapChunkTest, TiesPutLandFirstHouseComponentsNextAndEverythingElseLast) {
    map.GetChunk2(0, 0, true);
    std::vector<GameObject*> cell = w.Cell(1, 1);
    ASSERT_EQ(cell.size(), 2u); // land at 2 (priority 0), the static at 5
    GameObject* land = cell[0];
    GameObject* loaded = cell[1];
    // Same priority as the loaded static (5): the item goes after it, a component before it.
    Item& item = w.world->GetOrCreateItem(0x40000010);
    item.Graphic = Plain;
    item.Z = 5;
    item.AddToTile(1, 1);
    auto component = Multi::Create(*w.world, Plain);
    component->Z = 5;
    component->AddToTile(1, 1);
    EXPECT_EQ(w.Cell(1, 1), (std::vector<GameObject*>{land, component.get(), loaded, &item}));

    // A component level with the land goes after it.
    auto low = Multi::Create(*w.world, Plain);
    // Land at height 2 has priority 0, which makes this component equal to it.
    low->Z = 0;
    low->AddToTile(1, 1);
    EXPECT_EQ(w.Cell(1, 1)[1], low.get());

    // A land tile level with a static goes in front of it though the static came first.
    land->RemoveFromTile();
    auto level = Static::Create(*w.world, Plain, 0, 9);
    level->Z = 0;
    level->AddToTile(1, 1);
    land->AddToTile(1, 1);
    EXPECT_EQ(w.Cell(1, 1),
              (std::vector<GameObject*>{land, low.get(), level.get(), component.get(), loaded, &item}));
    // The local components go away before the map does, so they leave their cell first.
    for (GameObject* o : {static_cast<GameObject*>(&item), static_cast<GameObject*>(component.get()),
                          static_cast<GameObject*>(low.get()), static_cast<GameObject*>(level.get())})
        o->RemoveFromTile();
}

TEST_F(MapChunkTest, EveryObjectOfACellStaysReachableWhenItsAnchorLeavesOrComesBack) {
    Chunk* chunk = map.GetChunk2(0, 0, true);
    GameObject* land = w.Cell(1, 1)[0];
    GameObject* loaded = w.Cell(1, 1)[1];
    ASSERT_EQ(chunk->GetAnchor(1, 1), land);
    auto under = Static::Create(*w.world, Plain, 0, 9);
    under->Z = -20;
    under->AddToTile(1, 1);
    // In front of the anchor: the height query from the anchor does not see it.
    EXPECT_EQ(chunk->GetAnchor(1, 1), land);
    EXPECT_EQ(w.Cell(1, 1), (std::vector<GameObject*>{under.get(), land, loaded}));

    // The land is the anchor here. When it leaves, another object has to take over, or the rest of
    // the cell could no longer be found. Coming back does not win the anchor back.
    land->RemoveFromTile();
    EXPECT_EQ(w.Cell(1, 1), (std::vector<GameObject*>{under.get(), loaded}));
    land->AddToTile(1, 1);
    EXPECT_EQ(w.Cell(1, 1), (std::vector<GameObject*>{under.get(), land, loaded}));
    // The anchor moved to the first object when the land left.
    EXPECT_EQ(chunk->GetAnchor(1, 1), under.get());

    under->RemoveFromTile();
    EXPECT_EQ(chunk->GetAnchor(1, 1), land);
    EXPECT_EQ(w.Cell(1, 1), (std::vector<GameObject*>{land, loaded}));
}

TEST_F(MapChunkTest, MapZWalksFromTheAnchorOnly) {
    map.GetChunk2(0, 0, true);
    GameObject* land = w.Cell(1, 1)[0];
    land->RemoveFromTile();
    auto high = Static::Create(*w.world, Plain, 0, 9);
    high->Z = 30;
    high->AddToTile(1, 1); // now the anchor is the loaded static
    land->AddToTile(1, 1); // goes in front of it
    std::int8_t ground = 0, top = 0;
    // The land's height here is 2, so a walk over the whole cell would give a ground of 2;
    // starting at the anchor leaves it at 0.
    map.GetMapZ(1, 1, ground, top);
    EXPECT_EQ(ground, 0) << "the land lies in front of the anchor";
    EXPECT_EQ(top, 30);
    high->RemoveFromTile();
}

TEST_F(MapChunkTest, TheRoofSearchSpreadsOverConnectedRoofsAndGivesTheLowest) {
    map.GetChunk2(0, 0, true);
    // Roofs at (2, 4) z 20, (3, 4) z 24 and (4, 4) z 17: 17 is 7 below 24 and not connected.
    Map::ClearNearZMarks();
    // The search starts on the roof at 24 and reaches its neighbour at 20, which is 4 away. The
    // marks are shared by the whole class and stay after a query, so they are cleared before a
    // search that should start afresh.
    EXPECT_EQ(map.CalculateNearZ(127, 3, 4, 24), 20);
    Map::ClearNearZMarks();
    EXPECT_EQ(map.CalculateNearZ(15, 3, 4, 24), 15) << "never above the default";
    Map::ClearNearZMarks();
    // The link is missing in this direction as well: the roof at 24 is not entered from 17, so 17
    // stands alone.
    EXPECT_EQ(map.CalculateNearZ(127, 4, 4, 17), 17);
    EXPECT_EQ(map.CalculateNearZ(127, 4, 4, 17), 127) << "a marked tile is not looked at again";
    Map::ClearNearZMarks();
    EXPECT_EQ(map.CalculateNearZ(127, 3, 4, 40), 127) << "no roof near that height";
    EXPECT_EQ(map.CalculateNearZ(127, 20, 20, 0), 127) << "a block not loaded";
}

TEST_F(MapChunkTest, TheCleanUpFreesChunksUntouchedForMoreThanThreeSecondsThatHoldOnlyMapObjects) {
    // The clock is moved freely, since the clean-up compares just the stored times. At 13000 the
    // ages are 3000, 3001 and 13000 ms; the oldest chunk survives because of the item put on tile
    // (2, 26), which lies in block (0, 3).
    w.services.now = 10000;
    Chunk* exact = map.GetChunk2(0, 1, true);
    w.services.now = 9999;
    map.GetChunk2(0, 2, true);
    w.services.now = 0;
    Chunk* holding = map.GetChunk2(0, 3, true);
    Item& dropped = w.world->GetOrCreateItem(0x40000020);
    dropped.Graphic = Plain;
    dropped.AddToTile(2, 26);
    // The pool is shared by all maps, so the sizes are compared with this one and not with fixed
    // numbers.
    const std::size_t pooled = Chunk::PoolSize();

    w.services.now = 13000;
    map.ClearUnusedBlocks();
    EXPECT_EQ(map.GetChunk(1), exact) << "touched exactly 3000 ms ago";
    EXPECT_EQ(map.GetChunk(2), nullptr) << "touched 3001 ms ago";
    EXPECT_EQ(map.GetChunk(3), holding) << "holds an item";
    EXPECT_EQ(map.UsedIndices, (std::list<std::int32_t>{1, 3}));
    EXPECT_EQ(Chunk::PoolSize(), pooled + 1);
    // A new chunk comes from the pool.
    map.GetChunk2(5, 5, true);
    EXPECT_EQ(Chunk::PoolSize(), pooled);
    dropped.RemoveFromTile();
}

TEST_F(MapChunkTest, OneCleanUpFreesAtMostFiftyChunks) {
    w.services.now = 100;
    // Loads the blocks 0 to 59 in index order. The clean-up works from the front of the list, so
    // after fifty the list begins with 50, and the next run takes the last ten.
    for (std::int32_t b = 0; b < 60; ++b)
        map.GetChunk2(b / 8, b % 8, true);
    w.services.now = 5000;
    map.ClearUnusedBlocks();
    EXPECT_EQ(map.UsedIndices.size(), 10u);
    EXPECT_EQ(map.UsedIndices.front(), 50);
    map.ClearUnusedBlocks();
    EXPECT_TRUE(map.UsedIndices.empty());
}

TEST_F(MapChunkTest, NothingIsOldEnoughBeforeThreeSecondsOfGameTime) {
    w.services.now = 1000;
    map.GetChunk2(0, 0, true);
    // The chunk was touched at 1000, later than the first of these times. A limit worked out as
    // now - 3000 in unsigned 32 bits would wrap at 2999 to 4294967295, and the chunk would look
    // old. At 4001 its age is 3001 and it goes.
    for (std::uint32_t now : {0u, 2999u}) {
        w.services.now = now;
        map.ClearUnusedBlocks();
        EXPECT_EQ(map.UsedIndices.size(), 1u) << now;
    }
    w.services.now = 4001;
    map.ClearUnusedBlocks();
    EXPECT_TRUE(map.UsedIndices.empty());
}

TEST_F(MapChunkTest, DestroyingTheMapFreesEveryChunkButSparesThePlayer) {
    w.world->CreatePlayer(0x100);
    PlayerMobile& player = *w.world->Player;
    map.GetChunk2(0, 0, true);
    map.GetChunk2(3, 3, true);
    // Puts the player into a cell of a chunk about to be freed. The world still owns the player,
    // so the map must take it out of the cell without destroying it, and its links must end up
    // null instead of pointing at freed neighbours.
    player.AddToTile(1, 1);
    map.Destroy();
    EXPECT_TRUE(map.UsedIndices.empty());
    EXPECT_EQ(map.GetChunk(0), nullptr);
    EXPECT_FALSE(player.IsDestroyed);
    EXPECT_EQ(player.TileNext, nullptr);
    EXPECT_EQ(player.TilePrevious, nullptr);
}
