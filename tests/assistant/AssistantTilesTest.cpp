// Harvest places: the nearest-first order, the range clamp, the memo of a fruitless search, keeping
// and dropping the current place, resting places with their bound, and the host's findtile,
// tiledistance and ignoretile over a small map written by the map writer and read through the real
// map loader (statics before the land under them, unloaded chunks never loaded).
#include "assistant/commands/AssistantTiles.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "../scenes/effects/LandFixture.h"
#include "assistant/AssistantGate.h"
#include "assistant/AssistantJournal.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/script/ScriptError.h"
#include "core/Utf.h"

namespace {

using Range = AssistantResource::Range;
using Tile = std::pair<std::int32_t, std::int32_t>;

// Grass lies outside both ranges of the test resource, 15 is inside its land range of 10 to 20,
// and 35 is inside its range of 30 to 40 for statics.
constexpr std::uint16_t Grass = 3;
constexpr std::uint16_t RockLand = 15;
constexpr std::uint16_t RockFace = 35;

// Each call creates a separate object with equal contents. The memo test uses this to show that
// another object counts as another resource. The rest is given in seconds.
std::shared_ptr<const AssistantResource> Rock(std::int32_t rest = 600) {
    return std::make_shared<const AssistantResource>(u"rock", std::vector<Range>{{10, 20}},
                                                     std::vector<Range>{{30, 40}}, 2, rest);
}

// A test that finds the resource on the given tiles and counts its calls.
struct Places {
    // The lookup reads this set at each call, so a test can add or remove tiles between two
    // searches with the same object.
    std::set<Tile> tiles;
    int calls = 0;
    ResourceLookup Test() {
        // The lambda holds a pointer to this object, so the object has to outlive the lookup made
        // from it.
        return [this](std::int32_t x, std::int32_t y, const AssistantResource&) -> std::optional<ResourceTile> {
            ++calls;
            if (!tiles.contains({x, y}))
                return std::nullopt;
            return ResourceTile{x, y, 0, RockFace, true};
        };
    }
};

// Distance is compared as the squared straight line, and equal distances go by row and then by
// column. That is why north comes first, then west, east and south.
TEST(AssistantTilesTest, TheSearchOrderIsByDistanceThenRowThenColumn) {
    const auto& order = AssistantTiles::NearestFirst();
    // The table covers 18 tiles to each side: 37 x 37 = 1369 offsets.
    ASSERT_EQ(order.size(), 1369u);
    const std::vector<std::pair<int, int>> first = {{0, 0},   {0, -1}, {-1, 0}, {1, 0}, {0, 1},
                                                    {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(std::make_pair(int(order[i].Dx), int(order[i].Dy)), first[i]) << i;
    // The corners come last, at 18 * 18 + 18 * 18 = 648.
    EXPECT_EQ(order.back().Dx * order.back().Dx + order.back().Dy * order.back().Dy, 648);
}

TEST(AssistantTilesTest, FindTakesTheNearestPlaceAndOfTheNeighboursNorthFirst) {
    const auto rock = Rock();
    const std::vector<std::pair<std::set<Tile>, Tile>> cases = {
        {{{100, 100}, {100, 99}}, {100, 100}},
        {{{100, 101}, {101, 100}, {99, 100}, {100, 99}}, {100, 99}},
        {{{100, 101}, {101, 100}, {99, 100}}, {99, 100}},
        {{{100, 101}, {101, 100}}, {101, 100}},
        {{{101, 101}, {100, 102}}, {101, 101}},
    };
    for (const auto& [tiles, nearest] : cases) {
        // A new object for every case, because a place kept from the case before would be checked
        // first and could hide the order.
        AssistantTiles harvest;
        Places places{tiles};
        ASSERT_TRUE(harvest.Find(rock, 100, 100, 10, 0, places.Test()));
        EXPECT_EQ(Tile(harvest.Place.X, harvest.Place.Y), nearest);
    }
}

TEST(AssistantTilesTest, TheRangeIsClampedToEighteenAndCoversTheWholeSquare) {
    const auto rock = Rock();
    struct Case {
        Tile place;
        std::int32_t range;
        bool found;
    };
    // The range is a square around (100, 100), so its corner counts: (118, 82) is 18 away on both
    // axes. A range of 30 is cut to 18, which leaves (119, 100) out, and -5 acts as 0.
    const std::vector<Case> cases = {
        {{100, 100}, 0, true},  {{101, 100}, 0, false}, {{100, 100}, -5, true}, {{103, 97}, 3, true},
        {{104, 100}, 3, false}, {{118, 82}, 30, true},  {{119, 100}, 30, false}, {{82, 118}, 18, true},
    };
    for (const Case& c : cases) {
        AssistantTiles harvest;
        Places places{{c.place}};
        EXPECT_EQ(harvest.Find(rock, 100, 100, c.range, 0, places.Test()), c.found)
            << c.place.first << "," << c.place.second << " range " << c.range;
        EXPECT_LE(places.calls, 1369);
    }
    AssistantTiles harvest;
    // A missing resource or lookup means that nothing is found, and neither is used.
    EXPECT_FALSE(harvest.Find(nullptr, 100, 100, 5, 0, Places{}.Test()));
    EXPECT_FALSE(harvest.Find(rock, 100, 100, 5, 0, nullptr));
}

// A script may ask for a tile every frame. The memo of spot, range, resource and time keeps an
// empty area from being searched again at each call.
TEST(AssistantTilesTest, AFruitlessSearchIsNotRepeatedFromTheSameSpotWithinASecond) {
    const auto rock = Rock();
    AssistantTiles harvest;
    Places places;
    const auto search = [&](std::int32_t x, std::int32_t range, std::int64_t now) {
        places.calls = 0;
        EXPECT_FALSE(harvest.Find(rock, x, 100, range, now, places.Test()));
        return places.calls;
    };
    // A full search looks at (2 * range + 1) squared tiles: 11 * 11 = 121 for range 5 and 13 * 13
    // = 169 for range 6. A count of 0 shows that the memo answered.
    EXPECT_EQ(search(100, 5, 1000), 121);
    EXPECT_EQ(search(100, 5, 1999), 0);
    EXPECT_EQ(search(100, 3, 1500), 0) << "a smaller range is covered";
    EXPECT_EQ(search(100, 6, 1500), 169) << "a larger range searches again";
    EXPECT_EQ(search(101, 6, 1600), 169) << "another spot searches again";
    // The last search was at 1600, so at 2600 exactly 1000 ms have passed and the memo no longer
    // holds. At 1999 above, only 999 ms had passed.
    EXPECT_EQ(search(101, 6, 2600), 169) << "a second later";
    // The time is now before that of the memo. Without this case a clock that went back would keep
    // the old answer for too long.
    EXPECT_EQ(search(101, 6, 2000), 169) << "the clock went back";
    EXPECT_EQ(search(101, 6, 2000), 0);
    EXPECT_EQ(search(101, 6, 2000), 0);
    places.tiles = {{101, 100}};
    EXPECT_FALSE(harvest.Find(rock, 101, 100, 6, 2000, places.Test())) << "within the memo a new place is not seen";
    // The contents equal those of the first resource, so the memo has to compare the objects
    // themselves.
    EXPECT_TRUE(harvest.Find(Rock(), 101, 100, 6, 2000, places.Test())) << "another resource searches";
}

TEST(AssistantTilesTest, ThePlaceIsKeptWhileItHoldsAndDroppedWhenItChangesRestsOrIsOutOfRange) {
    const auto rock = Rock();
    AssistantTiles harvest;
    Places places{{{102, 100}, {95, 100}}};
    // The place at x 102 is 2 tiles away and the one at 95 is 5, so the first is taken.
    ASSERT_TRUE(harvest.Find(rock, 100, 100, 10, 0, places.Test()));
    EXPECT_EQ(harvest.Place, (ResourceTile{102, 100, 0, RockFace, true}));
    places.calls = 0;
    ASSERT_TRUE(harvest.Find(rock, 100, 100, 10, 0, places.Test()));
    EXPECT_EQ(places.calls, 1) << "only the place itself is looked at";
    EXPECT_EQ(harvest.Distance(100, 100), 2);
    // Distance is the larger of the two differences: 8 in x and 3 in y give 8. This differs from
    // the straight line used for the search order.
    EXPECT_EQ(harvest.Distance(110, 97), 8);

    // From x 97 the kept place is 5 tiles away, beyond the range of 3, while 95 is only 2 away.
    ASSERT_TRUE(harvest.Find(rock, 97, 100, 3, 0, places.Test()));
    EXPECT_EQ(harvest.Place.X, 95) << "out of range: a new search";
    places.tiles.erase({95, 100});
    ASSERT_TRUE(harvest.Find(rock, 100, 100, 10, 0, places.Test()));
    EXPECT_EQ(harvest.Place.X, 102) << "the rock face was removed: a new search";
    places.tiles.clear();
    EXPECT_FALSE(harvest.Find(rock, 100, 100, 10, 0, places.Test()));
    EXPECT_FALSE(harvest.HasPlace);
    // -1 stands for no place, and the script condition turns it into 999.
    EXPECT_EQ(harvest.Distance(100, 100), -1);
}

TEST(AssistantTilesTest, ARestingPlaceIsSkippedUntilItsRestEnds) {
    const auto rock = Rock();
    AssistantTiles harvest;
    Places places{{{100, 100}, {101, 100}}};
    harvest.Rest(0, 10);
    EXPECT_TRUE(harvest.RestUntil.empty()) << "without a place nothing rests";

    ASSERT_TRUE(harvest.Find(rock, 100, 100, 5, 0, places.Test()));
    // Resting ends the hold on the place at once, so the next search has to choose another tile.
    harvest.Rest(0, 600);
    EXPECT_FALSE(harvest.HasPlace);
    ASSERT_TRUE(harvest.Find(rock, 100, 100, 5, 1000, places.Test()));
    EXPECT_EQ(harvest.Place.X, 101);
    harvest.Rest(1000, 0);
    // Both places rest now: the first until 600000 and the second until 2000, as a rest of 0 is
    // raised to one second.
    EXPECT_FALSE(harvest.Find(rock, 100, 100, 5, 1999, places.Test()));
    // Range 6 is needed because the failed search at 1999 covers range 5 from this spot for a
    // second. The larger range gets past that memo.
    ASSERT_TRUE(harvest.Find(rock, 100, 100, 6, 2000, places.Test())) << "rest 0 counts as 1 s";
    EXPECT_EQ(harvest.Place.X, 101);
    ASSERT_TRUE(harvest.Find(rock, 100, 100, 5, 2000, places.Test()));
    // The two coordinates share one 64-bit key, 32 bits each. The value is the end time in
    // milliseconds, 0 + 600 * 1000.
    EXPECT_EQ(harvest.RestUntil.at((std::uint64_t(100) << 32) | 100), 600000);
    EXPECT_EQ(harvest.Place.X, 101);
}

TEST(AssistantTilesTest, RestingPlacesNeverExceed4096) {
    const auto rock = Rock();
    AssistantTiles harvest;
    Places places;
    // The searched spot is the tile itself with range 0, so each call finds and rests exactly that
    // tile.
    const auto rest = [&](std::int32_t x, std::int32_t y, std::int64_t now, std::int32_t seconds) {
        places.tiles = {{x, y}};
        ASSERT_TRUE(harvest.Find(rock, x, y, 0, now, places.Test()));
        harvest.Rest(now, seconds);
    };
    // The first ten rest for 1 s and end at 1000, the others end at 100000. That fills the table
    // to its bound.
    for (std::int32_t i = 0; i < 4096; ++i)
        rest(i, 0, 0, i < 10 ? 1 : 100);
    EXPECT_EQ(harvest.RestUntil.size(), 4096u);
    rest(0, 1, 5000, 100);
    // A new place on a full table first removes the rests that have ended: 4096 - 10 + 1 = 4087.
    EXPECT_EQ(harvest.RestUntil.size(), 4087u) << "the ten that ended are gone";
    for (std::int32_t i = 0; i < 9; ++i)
        rest(i, 2, 5000, 100);
    EXPECT_EQ(harvest.RestUntil.size(), 4096u);
    rest(0, 3, 5000, 100);
    // At 5000 the other rests are still running, so nothing can be removed singly. The table is
    // emptied and holds just the new place, which keeps memory bounded at the cost of forgetting
    // rests early.
    EXPECT_EQ(harvest.RestUntil.size(), 1u) << "none ended: all go";
}

// The host over a 64 x 64 map: grass, rock land and rock faces, the player at (32, 32).
class AssistantTilesHostTest : public ::testing::Test {
protected:
    // Every test has to call this first, since world and host are empty until then. Tiles that are
    // not listed become grass at height 0, and statics stand at height 5, which tells the two
    // apart in the results.
    void Build(const std::map<Tile, std::uint16_t>& land, const std::map<Tile, std::uint16_t>& statics) {
        std::map<std::uint32_t, std::vector<LandTest::MW::Static>> blocks;
        // Statics are stored by blocks of 8 x 8 tiles, numbered column by column with 8 blocks in
        // each. Tile (33, 32) falls in block 4 * 8 + 4 = 36, at offset (1, 0).
        for (const auto& [tile, graphic] : statics)
            blocks[std::uint32_t((tile.first / 8) * 8 + tile.second / 8)].push_back(
                {graphic, std::uint8_t(tile.first % 8), std::uint8_t(tile.second % 8), 5, 0});
        world = LandTest::BuildWorld(
            "assistant-tiles",
            [land](std::int32_t x, std::int32_t y) {
                const auto found = land.find({x, y});
                return LandTest::MW::Cell{found == land.end() ? Grass : found->second, 0};
            },
            {blocks.begin(), blocks.end()});
        host = std::make_unique<AssistantHost>(*world->world, gate, journal, nullptr);
        // The host asks for a resource by name through this function, and a null answer becomes
        // the script error for an unknown resource. Case is ignored, so ROCK works too.
        host->ResourceByName = [this](std::u16string_view id) { return ScriptText::Same(id, u"rock") ? rock : nullptr; };
    }
    double Read(const std::u16string& name, AssistantHost::Args args = {}) {
        return host->Read(name, args).Number;
    }

    ChunkTest::GlobalTables tables;
    std::unique_ptr<ChunkTest::ChunkWorld> world;
    AssistantGate gate;
    AssistantJournal journal;
    std::unique_ptr<AssistantHost> host;
    std::shared_ptr<const AssistantResource> rock = Rock();
};

TEST_F(AssistantTilesHostTest, FindTileTakesARockFaceBeforeTheRockLandUnderItAndReadsItsDistance) {
    Build({{{33, 32}, RockLand}}, {{{33, 32}, RockFace}, {{30, 32}, RockFace}});
    // Without a place the condition reads 999, so a script that tests for a small distance is not
    // misled by a negative number.
    EXPECT_EQ(Read(u"tiledistance"), 999);
    ASSERT_EQ(Read(u"findtile", {ScriptValue::Of(u"ROCK")}), 1);
    // Both the land and the static on this tile match. Height 5 and the last field show that the
    // static was taken.
    EXPECT_EQ(host->Tiles.Place, (ResourceTile{33, 32, 5, RockFace, true}));
    EXPECT_EQ(Read(u"tiledistance"), 1);
    // Only the player moves here. The distance is worked out from the current position, 33 - 28 =
    // 5, without a new search.
    world->world->Player->X = 28;
    EXPECT_EQ(Read(u"tiledistance"), 5);

    ASSERT_EQ(host->Execute(u"ignoretile", {}), ScriptStep::Done);
    EXPECT_EQ(Read(u"tiledistance"), 999);
    world->world->Player->X = 32;
    ASSERT_EQ(Read(u"findtile", {ScriptValue::Of(u"rock")}), 1);
    // The rest applies to the tile as a whole, so the matching rock land under the resting static
    // is not offered in its place.
    EXPECT_EQ(host->Tiles.Place.X, 30) << "the first place rests";
    EXPECT_EQ(host->Tiles.RestUntil.size(), 1u);
    // The end of the rest comes from the resource, 600 seconds, added to the host's clock in
    // milliseconds.
    EXPECT_EQ(host->Tiles.RestUntil.begin()->second, host->get_Now() + 600000);
}

// 0x0ABC is outside the range for statics, so the search goes on to the land beneath it and
// returns height 0 from the ground.
TEST_F(AssistantTilesHostTest, RockLandCountsWhereNoStaticIsAndStaticsOfOtherKindsDoNotHideIt) {
    Build({{{32, 34}, RockLand}}, {{{32, 34}, 0x0ABC}});
    ASSERT_EQ(Read(u"findtile", {ScriptValue::Of(u"rock"), ScriptValue::Of(2)}), 1);
    EXPECT_EQ(host->Tiles.Place, (ResourceTile{32, 34, 0, RockLand, false}));
    // The place is still held from the line before, but it is 2 tiles away. A smaller range drops
    // it, and nothing else is near.
    EXPECT_EQ(Read(u"findtile", {ScriptValue::Of(u"rock"), ScriptValue::Of(1)}), 0);
}

TEST_F(AssistantTilesHostTest, AnUnknownResourceIsAScriptErrorAndUnloadedChunksAreNeverLoaded) {
    Build({}, {{{40, 32}, RockFace}});
    try {
        host->Read(u"findtile", {ScriptValue::Of(u"sand")});
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.English, u"the shard has no resource called \"sand\"");
        EXPECT_EQ(e.Portuguese, u"o shard não tem um recurso chamado \"sand\"");
    }
    // A number is no name of a resource and raises the same kind of error.
    EXPECT_THROW(host->Read(u"findtile", {ScriptValue::Of(7)}), ScriptError);

    // Chunk (5, 4) holds tile (40, 32), as 40 / 8 = 5 and 32 / 8 = 4. Destroying it sets up a map
    // where the rock exists in the files but its chunk is not loaded.
    world->map().GetChunk2(5, 4, true)->Destroy();
    ASSERT_FALSE(world->map().PeekChunk(40, 32));
    // The rock is 8 tiles away and within the range of 10, so the missing chunk is the reason for
    // the miss. Loading chunks from a search would make a script's query slow and change the map's
    // state.
    EXPECT_EQ(Read(u"findtile", {ScriptValue::Of(u"rock"), ScriptValue::Of(10)}), 0);
    EXPECT_FALSE(world->map().PeekChunk(40, 32)) << "the search loads nothing";
    // A position outside the map gives no resource, so a search near the edge can pass its whole
    // square without checking bounds first.
    EXPECT_FALSE(host->ResourceAt(-1, 3, *rock));
}

} // namespace
