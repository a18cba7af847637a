// The house designer's rules: what a build plans and where it may go, what an erase takes, the
// support model over plans of pieces, and the commit check.
#include <gtest/gtest.h>

#include "game/DesignerFixture.h"
#include "game/Mobile.h"
#include "game/managers/HouseManager.h"

using namespace DesignerTest;

namespace {

class HouseDesignRulesTest : public DesignerFixture {
protected:
    // The table is written before a test opens the designer. Opening is left to the tests because
    // they need foundations of different sizes. Graphic 258 has no named constant, so the tests
    // use the bare number.
    void SetUp() override {
        DesignerFixture::SetUp();
        // Allowed on the west column and north row, not on their corner.
        WriteTable("suppinfo.txt", "wall 256 0 1 1 0 1 0 1 0 1 0 1 0 0 0\n"
                                   "joiner 257 0 0 0 0 1 0 0 0 1 0 0 0 0 0\n"
                                   "edge 258 0 1 0 0 0 0 0 0 0 0 0 1 1 0\n");
    }
    // The plot -3..3 around (100, 100): plot x 97 to 103, y 97 to 104; interior 98 to 103.
    void OpenSmall() {
        Foundation(-3, -3, 3, 3);
        Open();
    }
    // Asks for a plan without building or sending anything. The caller's list is replaced, not
    // added to, so one vector can serve several calls. A null planned or kind means the caller
    // doesn't need it, and a null under leaves out the tile, so that the limits alone decide.
    bool Build(std::uint16_t graphic, GameObject* under, std::vector<CustomBuildObject>* planned = nullptr,
               CUSTOM_HOUSE_BUILD_TYPE* kind = nullptr) {
        designer->SelectedGraphic = graphic;
        std::vector<CustomBuildObject> list;
        CUSTOM_HOUSE_BUILD_TYPE found = BUILD_NORMAL;
        const bool answer = designer->CanBuildAt(list, found, under);
        if (planned)
            *planned = list;
        if (kind)
            *kind = found;
        return answer;
    }
    // Stands in for bare ground under the mouse. Each call takes the next serial from 0x60 on, so
    // several can exist in one test. The default height 0 is below the first floor at 7.
    Mobile& Ground(std::int32_t x, std::int32_t y, std::int32_t z = 0) {
        Mobile& m = MobileAt(0x60 + next_++, std::uint16_t(x), std::uint16_t(y));
        m.Z = std::int8_t(z);
        return m;
    }

private:
    std::uint32_t next_ = 0;
};

TEST_F(HouseDesignRulesTest, BuildsAtTheirLimitAreRefusedButStillPlanned) {
    OpenSmall();
    struct Case {
        std::uint16_t graphic;
        std::int32_t components, fixtures;
        bool answer;
        CUSTOM_HOUSE_BUILD_TYPE kind;
    };
    const std::int32_t c = designer->ComponentLimit;
    const std::int32_t f = designer->FixtureLimit;
    // The limit itself is already too many: with a limit of 237, a wall is accepted at 236
    // components and refused at 237. Doors and teleporters count against the fixture limit and
    // ignore the component count, and walls do the reverse.
    const Case cases[] = {
        {Wall, c - 1, f, true, BUILD_NORMAL},   {Wall, c, 0, false, BUILD_NORMAL},
        {Door, c, f - 1, true, BUILD_NORMAL},   {Door, 0, f, false, BUILD_NORMAL},
        {Teleporter, 0, f, false, BUILD_FLOOR}, {Teleporter, c, 0, true, BUILD_FLOOR},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.graphic);
        designer->ComponentCount = k.components;
        designer->FixtureCount = k.fixtures;
        std::vector<CustomBuildObject> list;
        // Starts as a kind that no row expects, so a call that leaves it unset would fail the
        // check.
        CUSTOM_HOUSE_BUILD_TYPE kind = BUILD_ROOF;
        EXPECT_EQ(Build(k.graphic, nullptr, &list, &kind), k.answer);
        EXPECT_EQ(kind, k.kind);
        EXPECT_EQ(list, (std::vector<CustomBuildObject>{{k.graphic, 0, 0, 0}}));
    }
    designer->ComponentCount = 0;
    designer->SelectedGraphic = 0;
    std::vector<CustomBuildObject> list;
    CUSTOM_HOUSE_BUILD_TYPE kind = BUILD_ROOF;
    EXPECT_FALSE(designer->CanBuildHere(list, kind));
    EXPECT_EQ(kind, BUILD_NORMAL);
}

TEST_F(HouseDesignRulesTest, PlacementRulesKeepPiecesOffThePlotsEdges) {
    OpenSmall();
    struct Case {
        std::uint16_t graphic;
        std::int32_t x, y;
        bool allowed;
    };
    const Case cases[] = {
        {FloorTile, 97, 100, true},  {FloorTile, 97, 97, true},    {FloorTile, 103, 104, true},
        {FloorTile, 96, 100, false}, {FloorTile, 100, 105, false}, {Wall, 97, 100, false},
        {Wall, 100, 97, false},      {Wall, 100, 100, true},       {258, 97, 100, true},
        {258, 100, 97, true},        {258, 97, 97, false},
    };
    // Coordinates are passed directly, so the answer depends on the graphic's placement rule and
    // the plot, with no clicked object or plan involved.
    for (const Case& c : cases)
        EXPECT_EQ(designer->ValidateItemPlace(c.graphic, c.x, c.y), c.allowed)
            << c.graphic << " at " << c.x << "," << c.y;
}

TEST_F(HouseDesignRulesTest, ASingleStairGoesInTheRowSouthOfTheInterior) {
    OpenSmall();
    designer->ActiveTab = TAB_STAIR;
    struct Case {
        std::int32_t x, y, z;
        bool allowed;
        std::int32_t pieceY;
    };
    // The interior's last row is 103 and the plot's is 104. A click at y 103 plans the stair at
    // offset 1, which is row 104. From y 102 the same offset gives 103, still inside, and is
    // refused. The plan is filled in either way, so pieceY is checked for refused rows too.
    const Case cases[] = {
        {100, 103, 0, true, 1},  // one tile south, into that row
        {100, 104, 0, true, 0},  // already in it: on the tile itself
        {100, 102, 0, false, 1}, // would stand inside
        {97, 103, 0, false, 1},  // the plot's west column
        {100, 103, 7, false, 1}, // at the first floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        std::vector<CustomBuildObject> list;
        CUSTOM_HOUSE_BUILD_TYPE kind = BUILD_NORMAL;
        EXPECT_EQ(Build(StairNorth, &Ground(c.x, c.y, c.z), &list, &kind), c.allowed);
        EXPECT_EQ(kind, BUILD_STAIR);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].Y, c.pieceY);
    }
}

TEST_F(HouseDesignRulesTest, AReadyMadeStaircaseNeedsFourInteriorTilesAndAFloorAbove) {
    OpenSmall();
    designer->StaircaseMode = true;
    std::vector<CustomBuildObject> list;
    EXPECT_TRUE(Build(StairNorth, &Ground(100, 102), &list));
    // Step n lies n tiles north and 5 * n high, with n blocks stacked beneath it from height 0.
    // The fourth step, at 15, therefore has blocks at 0, 5 and 10, and the total is ten pieces.
    const std::vector<CustomBuildObject> steps{
        {StairNorth, 0, 0, 0},  {StairNorth, 0, -1, 5},  {StairBlock, 0, -1, 0},  {StairNorth, 0, -2, 10},
        {StairBlock, 0, -2, 0}, {StairBlock, 0, -2, 5},  {StairNorth, 0, -3, 15}, {StairBlock, 0, -3, 0},
        {StairBlock, 0, -3, 5}, {StairBlock, 0, -3, 10},
    };
    EXPECT_EQ(list, steps);
    // For an east stair the steps advance along x instead of y. This call is made for its plan,
    // and its answer is not checked.
    Build(StairEast, &Ground(98, 100), &list);
    EXPECT_EQ(list[1], (CustomBuildObject{StairEast, 1, 0, 5}));

    // From y 100 the fourth step would land on 97, the plot's north row. From x 101 the east
    // staircase would reach 104, past the last column, 103.
    EXPECT_FALSE(Build(StairNorth, &Ground(100, 100)));
    EXPECT_FALSE(Build(StairEast, &Ground(101, 100)));
    // The staircase leads up to the next floor, so the top floor has nowhere for it to go.
    designer->CurrentFloor = designer->FloorCount;
    EXPECT_FALSE(Build(StairNorth, &Ground(100, 102)));
    designer->CurrentFloor = 1;
    // Nine places are left and the staircase needs ten. The whole plan is counted, not just the
    // selected piece.
    designer->ComponentCount = designer->ComponentLimit - 9;
    EXPECT_FALSE(Build(StairNorth, &Ground(100, 102)));
}

TEST_F(HouseDesignRulesTest, BuildsAreBlockedByStairsAndStairsByWalls) {
    OpenSmall();
    Piece(StairNorth, 101, 101, 7);
    Piece(Wall, 102, 102, 7);
    Piece(FloorTile, 100, 101, 7);
    // Gives the stair and floor pieces their kind flags before the blocking checks look at them.
    designer->GenerateFloorPlace();
    EXPECT_FALSE(Build(Wall, &Ground(101, 101)));
    // A wall on a wall is no obstacle, since a build replaces a piece of its own class.
    EXPECT_TRUE(Build(Wall, &Ground(102, 102)));
    designer->ActiveTab = TAB_FLOOR;
    EXPECT_TRUE(Build(FloorTile, &Ground(101, 101)));
    designer->ActiveTab = TAB_WALL;
    designer->StaircaseMode = true;
    // The steps run from y 103 to 100 and cross the wall at 102, 102. The same run at x 100
    // crosses just a floor piece, which doesn't block.
    EXPECT_FALSE(Build(StairNorth, &Ground(102, 103)));
    EXPECT_TRUE(Build(StairNorth, &Ground(100, 103)));
    // Another floor's pieces are not in the way.
    designer->StaircaseMode = false;
    designer->CurrentFloor = 2;
    EXPECT_TRUE(Build(Wall, &Ground(101, 101)));
}

TEST_F(HouseDesignRulesTest, WhatAnEraseMayTake) {
    OpenSmall();
    struct Case {
        const char* name;
        bool custom;
        std::uint32_t state;
        std::int32_t x, z;
        bool allowed;
        CUSTOM_HOUSE_BUILD_TYPE kind;
    };
    // Each piece has the wall's graphic, so the kind can come from the state flags alone. Floors,
    // stairs and roofs may be taken even at x 90, far off the plot, while an ordinary piece must
    // be on the plot and no lower than the first floor's 7.
    const Case cases[] = {
        {"generated", true, CHMOF_GENERIC_INTERNAL | CHMOF_FLOOR, 100, 7, false, BUILD_NORMAL},
        {"the multi's own", false, 0, 100, 7, false, BUILD_NORMAL},
        {"floor", true, CHMOF_FLOOR, 90, 0, true, BUILD_FLOOR},
        {"stair", true, CHMOF_STAIR, 90, 0, true, BUILD_STAIR},
        {"roof", true, CHMOF_ROOF, 90, 0, true, BUILD_ROOF},
        {"wall at the first floor", true, 0, 100, 7, true, BUILD_NORMAL},
        {"wall below it", true, 0, 100, 6, false, BUILD_NORMAL},
        {"wall off the plot", true, 0, 96, 7, false, BUILD_NORMAL},
    };
    for (const Case& c : cases) {
        CUSTOM_HOUSE_BUILD_TYPE kind = BUILD_ROOF;
        EXPECT_EQ(designer->CanEraseHere(&Piece(Wall, c.x, 100, c.z, c.custom, c.state), kind), c.allowed)
            << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
    }
    CUSTOM_HOUSE_BUILD_TYPE kind = BUILD_ROOF;
    EXPECT_FALSE(designer->CanEraseHere(&Ground(100, 100), kind));
    EXPECT_FALSE(designer->CanEraseHere(nullptr, kind));
}

TEST_F(HouseDesignRulesTest, AStaircaseEraseTakesTheFullestFourTileWindow) {
    OpenSmall();
    std::vector<Multi*> column;
    // Heights 7 to 11 over rows 99 to 103. The state is given directly, so no rebuild is needed to
    // mark these as stairs.
    for (std::int32_t y = 99; y <= 103; ++y)
        column.push_back(&Piece(StairNorth, 100, y, 7 + (y - 99), true, CHMOF_STAIR));
    // Another band, and a piece that is no stair.
    Piece(StairNorth, 100, 100, 30, true, CHMOF_STAIR);
    Piece(Wall, 100, 102, 8);
    // Five steps are present but a window covers four tiles. For the step at y 101, rows 99 to 102
    // and 100 to 103 are equally full, and the more northern window is taken. For the step at y
    // 103, rows 100 to 103 are the fullest.
    EXPECT_EQ(designer->SelectStaircase(*house, *column[2]),
              (std::vector<Multi*>{column[0], column[1], column[2], column[3]}));
    EXPECT_EQ(designer->SelectStaircase(*house, *column[4]),
              (std::vector<Multi*>{column[1], column[2], column[3], column[4]}));

    // A longer row wins over the column.
    std::vector<Multi*> row{column[2]};
    for (std::int32_t x = 101; x <= 102; ++x)
        row.push_back(&Piece(StairNorth, x, 101, 9, true, CHMOF_STAIR));
    Multi& lone = Piece(StairNorth, 103, 98, 9, true, CHMOF_STAIR);
    // The clicked step at x 102 has three steps along its row and just itself in its column, so
    // the row is chosen. The lone step has no neighbour in either direction and comes back alone.
    EXPECT_EQ(designer->SelectStaircase(*house, *row[2]), row);
    EXPECT_EQ(designer->SelectStaircase(*house, lone), std::vector<Multi*>{&lone});
}

TEST_F(HouseDesignRulesTest, UpperFloorsSpanAtMostEighteenTilesFromWhatCarriesThem) {
    Foundation(-12, -3, 12, 3);
    Open();
    // Row 1 has walls at columns 1 and 21, row 3 at 1 and 22. The empty row between them keeps the
    // two spans apart.
    Plan(0, {"", ".W" + std::string(19, '.') + "W", "", ".W" + std::string(20, '.') + "W"});
    Plan(1, {"", "." + std::string(21, 'F'), "", "." + std::string(22, 'F')});
    designer->GenerateFloorPlace();
    // An X marks a misplaced piece. The tile over a wall and the one beside it hold. In row 1 the
    // inner ends, columns 2 and 20, are 18 apart and the span stands. In row 3 they are 2 and 21,
    // 19 apart, so the 18 tiles between them fail.
    EXPECT_EQ(Marks(1, 4, 25), (Rows{std::string(25, '.'), "." + std::string(21, 'F') + "...",
                                     std::string(25, '.'), ".FF" + std::string(18, 'X') + "FF.."}));
    EXPECT_EQ(Marks(0, 2, 23), (Rows{std::string(23, '.'), ".W" + std::string(19, '.') + "W."}));
}

TEST_F(HouseDesignRulesTest, AWallOffTheFloorNeedsADirectlySupportedNeighbour) {
    OpenSmall();
    // In row 1 the first joiner leans on the wall, but the second touches just that joiner, which
    // is not directly supported, so it fails. Row 5 has a joiner with no neighbour at all.
    Plan(0, {"", ".WJJ", "", "..JW", "", "J"});
    designer->GenerateFloorPlace();
    // The joiner joins east and west only, and only a directly supported wall passes support on.
    EXPECT_EQ(Marks(0, 6, 5), (Rows{".....", ".WJX.", ".....", "..JW.", ".....", "X...."}));
}

TEST_F(HouseDesignRulesTest, TheTopFloorTakesNoTallPiecesAndExemptTilesAreNeverMisplaced) {
    OpenSmall();
    Plan(0, {"", ".W.W"});
    Plan(1, {"", ".W.W", "", "....F"});
    // Index 2 is the top floor of this three-floor house. Its T and F in row 1 both stand over
    // walls, so the T fails for its height and not for lack of support.
    Plan(2, {"", ".T.F", "", "....T"});
    Multi& exempt = Piece(Exempt, designer->PlotX + 2, designer->PlotY + 3, FloorZ(1));
    // The wall shares the exempt piece's tile, with nothing beneath it on the floor below. Neither
    // may be marked misplaced, and the wall still gets the validated flag.
    Multi& wall = Piece(Joiner, designer->PlotX + 2, designer->PlotY + 3, FloorZ(1));
    designer->GenerateFloorPlace();
    EXPECT_EQ(Marks(2, 4, 6), (Rows{"......", ".X.F..", "......", "....X."}));
    EXPECT_EQ(Marks(1, 4, 6)[3], "..J.X.");
    EXPECT_EQ(exempt.State & CHMOF_INCORRECT_PLACE, 0u);
    EXPECT_EQ(wall.State & CHMOF_INCORRECT_PLACE, 0u);
    EXPECT_TRUE(wall.State & CHMOF_VALIDATED_PLACE);
    // Sparing the exempt tile doesn't make the design acceptable: the other misplaced pieces are
    // enough to refuse the commit.
    EXPECT_FALSE(designer->ValidateHouseForCommit());
}

TEST_F(HouseDesignRulesTest, TheCommitCheck) {
    struct Case {
        const char* name;
        Item::MultiBounds bounds;
        bool stray;
        bool accepted;
    };
    // Bounds of -15 to 16 make a plot 32 wide and, without the west column, an interior of 31. At
    // that width even the stray piece passes, because nothing gets marked. One column more and the
    // commit is refused although the design has no stray.
    const Case cases[] = {
        {"a supported design", {-3, -3, 3, 3}, false, true},
        {"a misplaced piece", {-3, -3, 3, 3}, true, false},
        // Too wide for the grid: nothing is validated.
        {"interior 31 wide", {-15, -3, 16, 3}, true, true},
        {"interior 32 wide", {-15, -3, 17, 3}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world->HouseManager->Remove(HouseSerial);
        Foundation(c.bounds.MinX, c.bounds.MinY, c.bounds.MaxX, c.bounds.MaxY);
        Open();
        Plan(0, {"", ".FW"});
        // A floor tile on the second floor with nothing beneath it, so it is misplaced wherever
        // validation runs.
        if (c.stray)
            Plan(1, {"", "", "", "...F"});
        EXPECT_EQ(designer->ValidateHouseForCommit(), c.accepted);
        // Drops the designer before the next case removes its house and lays a foundation of
        // another size, so every case opens a new one.
        world->HouseCustomizationManager.reset();
    }
    Open();
    // The designer is still open when its house disappears from the manager. With no pieces to
    // look at, the check must answer no.
    world->HouseManager->Remove(HouseSerial);
    EXPECT_FALSE(designer->ValidateHouseForCommit());
}

} // namespace
