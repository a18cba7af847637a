// Land, statics and multi pieces: creation, seasons, stretching over the map's heights, normals,
// heights by direction, the transparency rules and the boat-deck cover test.
#include <gtest/gtest.h>

#include <cmath>

#include "DrawingSupport.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/Multi.h"
#include "game/SeasonManager.h"
#include "game/Static.h"
#include "game/StaticFilters.h"
#include "game/VesmarBoatDeck.h"
#include "support/SampleGameFolder.h"

using namespace WorldTest;
using Sample = TestSupport::SampleGameFolder;

namespace {

class LandStaticTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The services get only a raw pointer, so the fixture has to own the file for as long as
        // the world may use it. Grass is pointed at texture 7 because a tile needs a texture entry
        // to stretch.
        texmaps = FileWithEntries("land-texmaps", 0x4000);
        services.texmapFile = texmaps.get();
        GlobalStateGuard::LandTile(Sample::Grass).TexID = 7;
    }

    // The sample map, 64 tiles wide: height (x + y) mod 3 in the top 64 rows, water at -5 below.
    static std::int8_t SampleZ(std::int32_t x, std::int32_t y) {
        // At (10, 10) this gives 20 mod 3 = 2. The tests compute expected heights from it, so it
        // must agree with the sample map. Meant for x and y from 0 up, as % would give negative
        // remainders below that.
        return std::int8_t(y < 64 ? (x + y) % 3 : -5);
    }

    GlobalStateGuard globals;
    std::unique_ptr<EOFile> texmaps;
};

} // namespace

// Water at -5 is a real height, while -125 marks a place without a tile, be it a negative
// coordinate or the first column past the file's last block.
TEST_F(LandStaticTest, TheMapGivesTileHeightsAndMinus125WhereItHasNone) {
    EnterWorld();
    EXPECT_EQ(world->Map->GetTileZ(10, 10), SampleZ(10, 10));
    EXPECT_EQ(world->Map->GetTileZ(11, 10), SampleZ(11, 10));
    EXPECT_EQ(world->Map->GetTileZ(63, 2), SampleZ(63, 2));
    EXPECT_EQ(world->Map->GetTileZ(2, 100), -5);
    EXPECT_EQ(world->Map->GetTileZ(-1, 2), -125);
    EXPECT_EQ(world->Map->GetTileZ(2, -1), -125);
    // Beyond the block columns the sample's map file holds.
    EXPECT_EQ(world->Map->GetTileZ(static_cast<std::int32_t>(Sample::MapBlockColumns * 8), 2), -125);
}

// The corners are the tile itself and its neighbours at x + 1, y + 1 and both, stored in the order
// top, right, left, bottom. Each offset is the height times 4, so heights 2, 0, 0, 1 become 8, 0,
// 0, 4. The average is (0 + 0) / 2 = 0.
TEST_F(LandStaticTest, StretchTakesTheCornerHeightsNormalsAndAverage) {
    EnterWorld();
    auto land = Land::Create(*world, Sample::Grass);
    land->ApplyStretch(*world->Map, 10, 10, SampleZ(10, 10));
    // t = 2, r = 0, l = 0, b = 1: the right-left pair differs less, so it gives the average.
    EXPECT_TRUE(land->IsStretched);
    EXPECT_EQ(land->YOffsets, (YOffsets{8, 0, 0, 4}));
    EXPECT_EQ(land->AvgZ, 0);
    EXPECT_EQ(land->MinZ, 0);
    // CalculateNormal takes the tile's own height, then those of its north, east, south and west
    // neighbours, here 2, 1, 0, 0, 1. Passing them in another order would turn the normal.
    Platform::Vector3 expected;
    EXPECT_TRUE(
        Land::CalculateNormal(2, SampleZ(10, 9), SampleZ(11, 10), SampleZ(10, 11), SampleZ(9, 10), expected));
    EXPECT_EQ(land->NormalTop, expected);

    // A stretched tile keeps its corners.
    land->ApplyStretch(*world->Map, 10, 11, SampleZ(10, 11));
    EXPECT_EQ(land->YOffsets, (YOffsets{8, 0, 0, 4}));

    // t = 0, r = 1, l = 1, b = 2: top and bottom give the average.
    auto next = Land::Create(*world, Sample::Grass);
    next->ApplyStretch(*world->Map, 10, 11, SampleZ(10, 11));
    EXPECT_EQ(next->YOffsets, (YOffsets{0, 4, 4, 8}));
    EXPECT_EQ(next->AvgZ, 1);

    // Out in the flat water every corner is -5: flat normals, not stretched.
    auto water = Land::Create(*world, Sample::Grass);
    water->ApplyStretch(*world->Map, 10, 100, -5);
    // The offsets are filled in, -5 times 4, even though the tile counts as not stretched.
    EXPECT_FALSE(water->IsStretched);
    EXPECT_EQ(water->AvgZ, -5);
    EXPECT_EQ(water->MinZ, -5);
    EXPECT_EQ(water->YOffsets, (YOffsets{-20, -20, -20, -20}));
    EXPECT_EQ(water->NormalBottom, (Platform::Vector3{0, 0, 1}));
}

// Position (10, 10) has uneven corners, so only the missing texture can keep these tiles flat.
// Such a tile takes the height passed in, 2, as both its average and its minimum.
TEST_F(LandStaticTest, TilesWithoutATextureOrWetWithoutOneNeverStretch) {
    EnterWorld();
    // Set before Create, which reads the tile data and marks a wet tile without a texture as
    // stretched. ApplyStretch then clears the mark.
    GlobalStateGuard::LandTile(Sample::Dirt) = {TileFlag::Wet, 0, u"water"};
    auto wet = Land::Create(*world, Sample::Dirt);
    EXPECT_TRUE(wet->IsStretched); // the mark ApplyStretch reads
    wet->ApplyStretch(*world->Map, 10, 10, 2);
    EXPECT_FALSE(wet->IsStretched);
    EXPECT_EQ(wet->AvgZ, 2);
    EXPECT_EQ(wet->MinZ, 2);

    // Grass still names texture 7, but that entry is now empty, which counts as having no texture.
    texmaps->get_Entries()[7] = {};
    auto grass = Land::Create(*world, Sample::Grass);
    grass->ApplyStretch(*world->Map, 10, 10, 2);
    EXPECT_FALSE(grass->IsStretched);
}

// The result tells whether the ground slopes. Flat ground returns false and still sets the normal
// to straight up. The slope's sum has a length of about 3880, so the unit normal is roughly
// (-0.045, 0.045, 0.998): mostly up, with a small lean.
TEST(LandNormal, FlatIsUpAndASlopeLeansAwayFromTheHigherNeighbour) {
    Platform::Vector3 n;
    EXPECT_FALSE(Land::CalculateNormal(3, 3, 3, 3, 3, n));
    EXPECT_EQ(n, (Platform::Vector3{0, 0, 1}));
    // North one step higher: the four cross products sum to (-176, 176, 3872).
    EXPECT_TRUE(Land::CalculateNormal(0, 1, 0, 0, 0, n));
    const float length = std::sqrt(176.0f * 176.0f * 2 + 3872.0f * 3872.0f);
    EXPECT_NEAR(n.x, -176 / length, 1e-6);
    EXPECT_NEAR(n.y, 176 / length, 1e-6);
    EXPECT_NEAR(n.z, 3872 / length, 1e-6);
    EXPECT_TRUE(Land::CalculateNormal(0, 0, 0, 0, -1, n));
    EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1.0f, 1e-6);
}

TEST_F(LandStaticTest, HeightByDirectionPicksACornerOrAPairOfCorners) {
    auto land = Land::Create(*world, Sample::Grass);
    land->Z = 10;
    land->YOffsets = {40, 16, 24, 32}; // right 4, left 6, bottom 8
    // Odd directions take one corner: 1 right, 3 bottom, 5 left, 7 top. Even ones average the two
    // corners beside them: direction 0 gives (10 + 4) / 2 = 7 from top and right, and direction 6
    // gives (6 + 10) / 2 = 8 from left and top. The offsets are divided by 4 to get heights back.
    const std::int32_t expected[8] = {7, 4, 6, 8, 7, 6, 8, 10};
    for (std::int32_t direction = 0; direction < 8; ++direction)
        EXPECT_EQ(land->CalculateCurrentAverageZ(direction), expected[direction]) << direction;
}

// The season's graphic is looked up from BaseGraphic, which stays 2, and not from the graphic now
// shown. That is why going back to season 1 restores 2, and why whether the tile is drawn has to
// be decided again at each update.
TEST_F(LandStaticTest, LandOfGraphicTwoIsNotDrawnUnlessItsSeasonReplacesIt) {
    EXPECT_FALSE(Land::Create(*world, 2)->AllowedToDraw);
    EXPECT_TRUE(Land::Create(*world, 3)->AllowedToDraw);
    SeasonManager::LandTables[3].assign(0x4000, 0);
    SeasonManager::LandTables[3][2] = 0x11;
    world->Season = 3;
    auto winter = Land::Create(*world, 2);
    EXPECT_EQ(winter->Graphic, 0x11);
    EXPECT_EQ(winter->BaseGraphic, 2);
    EXPECT_TRUE(winter->AllowedToDraw);
    EXPECT_EQ(winter->AlphaHue, 255);
    world->Season = 1;
    winter->UpdateGraphicBySeason();
    EXPECT_EQ(winter->Graphic, 2);
    EXPECT_FALSE(winter->AllowedToDraw);
}

TEST_F(LandStaticTest, StaticsMayBeSeenThroughByHeightAndFlags) {
    struct Case {
        std::uint8_t height;
        TileFlag flags;
        std::int32_t transparent;
    };
    // Height 0 or 6 is enough alone, and so is a Wall or Roof flag at height 3. Surface needs
    // help: at height 3 it counts only together with Background, while at height 5 it counts by
    // itself. Height 5 without flags does not.
    const Case cases[] = {
        {0, TileFlag::None, 1},
        {6, TileFlag::None, 1},
        {3, TileFlag::None, 0},
        {3, TileFlag::Wall, 1},
        {3, TileFlag::Roof, 1},
        {3, TileFlag::Surface, 0},
        {3, TileFlag::Surface | TileFlag::Background, 1},
        {5, TileFlag::Surface, 1},
        {5, TileFlag::None, 0},
    };
    for (const Case& c : cases) {
        // The tile data is changed before the pieces are made, because Create works out
        // CanBeTransparent from it. Statics and multi pieces must agree on every row.
        StaticTiles& tile = GlobalStateGuard::Tile(0x700);
        tile.Height = c.height;
        tile.Flags = c.flags;
        EXPECT_EQ(Static::Create(*world, 0x700, 0, 0)->CanBeTransparent, c.transparent) << int(c.height);
        EXPECT_EQ(Multi::Create(*world, 0x700)->CanBeTransparent, c.transparent) << int(c.height);
    }
}

// With height 10 and Z 20, a viewer height of 30 or more fails, since 30 - 10 = 20 is no longer
// under the piece. Below 20 the answer depends on CanBeTransparent, which is set by hand because a
// height of 10 would make it 1. A plain GameObject answers false.
TEST_F(LandStaticTest, TheTransparencyTestLooksAtTheHeightAboveThePiece) {
    GlobalStateGuard::Tile(0x701).Height = 10;
    auto wall = Static::Create(*world, 0x701, 0, 0);
    wall->Z = 20;
    wall->CanBeTransparent = 0;
    EXPECT_FALSE(wall->TransparentTest(30)); // 30 - 10 reaches the piece
    EXPECT_TRUE(wall->TransparentTest(29));
    EXPECT_TRUE(wall->TransparentTest(20));
    EXPECT_FALSE(wall->TransparentTest(19)); // below it, and it may not be seen through
    wall->CanBeTransparent = 1;
    EXPECT_TRUE(wall->TransparentTest(19));
    EXPECT_FALSE(GameObject(*world).TransparentTest(0));
}

// The vegetation mark is looked up for the graphic shown, 0x900, and not for the base 0x800. When
// the season's replacement falls away, the mark goes with it. Statics start with AlphaHue 0, while
// multi pieces start at the full 255.
TEST_F(LandStaticTest, SeasonsAndMarksFollowTheStaticsGraphic) {
    StaticFilters::Marks[0x900] = StaticFilters::Vegetation;
    SeasonManager::StaticTables[2].assign(0x10000, 0);
    SeasonManager::StaticTables[2][0x800] = 0x900;
    SeasonManager::StaticTables[2][0x801] = 1; // a graphic that is never drawn
    world->Season = 2;
    auto plant = Static::Create(*world, 0x800, 0x22, 7);
    EXPECT_EQ(plant->Graphic, 0x900);
    EXPECT_EQ(plant->BaseGraphic, 0x800);
    EXPECT_EQ(plant->Hue, 0x22);
    EXPECT_EQ(plant->Index, 7);
    EXPECT_TRUE(plant->IsVegetation);
    EXPECT_EQ(plant->AlphaHue, 0); // the scene fades statics in
    EXPECT_FALSE(Static::Create(*world, 0x801, 0, 0)->AllowedToDraw);
    auto piece = Multi::Create(*world, 0x800);
    EXPECT_EQ(piece->Graphic, 0x900);
    EXPECT_TRUE(piece->IsVegetation);
    EXPECT_EQ(piece->AlphaHue, 255);
    EXPECT_FALSE(Multi::Create(*world, 0x801)->AllowedToDraw);
    world->Season = 7; // no such season: the graphic itself
    plant->UpdateGraphicBySeason();
    EXPECT_EQ(plant->Graphic, 0x800);
    EXPECT_FALSE(plant->IsVegetation);
}

// The distance counts in both directions: with the deck at -5, an item at -3 covers it and so does
// one at -7, but -2 is too far. Corpses and items that are multis do not cover a deck at any of
// the heights tried.
TEST_F(LandStaticTest, ADeckPieceIsCoveredByAnItemWithinTwoOfItsHeight) {
    EnterWorld(30, 30);
    auto deck = Multi::Create(*world, 0x3EE9);
    deck->X = 31;
    deck->Y = 32;
    deck->Z = -5;
    deck->IsDeckSurface = true;
    deck->AddToTile(31, 32);
    EXPECT_FALSE(VesmarBoatDeck::Covered(*deck));

    Item& crate = GroundItem(0x40000001, 31, 32);
    crate.Graphic = 0x0E3D;
    crate.Z = -2;
    EXPECT_FALSE(VesmarBoatDeck::Covered(*deck)); // 3 steps above
    crate.Z = -3;
    EXPECT_TRUE(VesmarBoatDeck::Covered(*deck)); // 2 steps above
    crate.Z = -7;
    EXPECT_TRUE(VesmarBoatDeck::Covered(*deck));
    crate.Graphic = Item::CorpseGraphic;
    EXPECT_FALSE(VesmarBoatDeck::Covered(*deck));
    // The graphic is put back and the height left at -7, so the multi flag alone makes the
    // difference in the next check.
    crate.Graphic = 0x0E3D;
    crate.IsMulti = true;
    EXPECT_FALSE(VesmarBoatDeck::Covered(*deck));

    // Without a loaded chunk there is nothing to look at.
    deck->X = 40000;
    EXPECT_FALSE(VesmarBoatDeck::Covered(*deck));
}
