// The step test, new Z, diagonal sliding, ghosts and doors, and the path search on ASCII plans.
#include <gtest/gtest.h>

#include "WalkFixture.h"
#include "game/Pathfinder.h"
#include "game/managers/WalkerManager.h"

namespace WalkTest {
namespace {

// Runs the player's Pathfinder on small drawn maps. The tests draw the plan first, then enter the
// world, and only then ask for steps or paths.
class PathfinderTest : public WalkFixture {
protected:
    // Needs a player, so EnterWorld must come first. After Reset the reference has to be fetched
    // again, because it belonged to the earlier world.
    Pathfinder& Finder() { return *world->Player->Pathfinder; }

    // CanWalk from (x, y, z); the tile, Z and direction taken, or nothing.
    struct Step {
        bool passed = false;
        std::int32_t x = 0, y = 0, z = 0;
        std::uint8_t direction = 0;
    };
    // A fresh world, plan and tile data for the next case of a table.
    void Reset() {
        // The framework has already run SetUp before the test body and runs TearDown after it, so
        // tearing down first keeps the calls paired.
        TearDown();
        SetUp();
    }

    Step Try(std::int32_t x, std::int32_t y, std::int32_t z, std::uint8_t direction) {
        Step step{false, x, y, z, direction};
        // CanWalk writes the direction and position it settled on back into its arguments, so the
        // step begins as the input and ends as the result.
        step.passed = Finder().CanWalk(step.direction, step.x, step.y, step.z);
        return step;
    }
};

TEST_F(PathfinderTest, StepHeightsFollowTheReachAndTheStandingRoom) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::int32_t startZ;
        bool passed;
        std::int32_t z;
    };
    const Case cases[] = {
        {"land two higher is climbed", {"35"}, 3, true, 5},
        {"land five higher blocks", {"38"}, 3, false, 0},
        {"land lower is stepped down to", {"90"}, 9, true, 0},
        {"a stair of height 10 is climbed to its middle", {".S"}, 0, true, 5},
        {"a table of height 10 blocks", {".T"}, 0, false, 0},
        {"a wall blocks", {".#"}, 0, false, 0},
        {"impassable land blocks", {".~"}, 0, false, 0},
        {"a tile outside the loaded map blocks", {". "}, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        plan->Draw(c.rows);
        EnterWorld(0, 0, static_cast<std::int8_t>(c.startZ));
        // Direction 2 is east, so the step goes from the first character of the row to the second.
        const Step step = Try(0, 0, c.startZ, 2);
        EXPECT_EQ(step.passed, c.passed);
        // Blocked cases carry a Z of 0 only as a filler, so position and height are compared for
        // passed steps alone.
        if (c.passed) {
            EXPECT_EQ(step.x, 1);
            EXPECT_EQ(step.z, c.z);
        }
    }
}

TEST_F(PathfinderTest, ASurfaceNeedsSixteenFreeBelowTheNextBlockerAbove) {
    for (const std::int8_t crateZ : {16, 17}) {
        SCOPED_TRACE(crateZ);
        Reset();
        plan->Draw({".."});
        plan->AddStatic(1, 0, 0, Floor);
        plan->AddStatic(1, 0, crateZ, Crate);
        EnterWorld(0, 0);
        const Step step = Try(0, 0, 0, 2);
        // The floor is stood on at Z 1. A crate at 16 leaves 15 free and blocks; one at 17 leaves
        // exactly 16 and lets the player through.
        EXPECT_EQ(step.passed, crateZ == 17);
        if (step.passed) {
            EXPECT_EQ(step.z, 1);
        }
    }
}

TEST_F(PathfinderTest, ADiagonalBetweenWallsFailsAndSlidesOnlyAlongAFreeSide) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool passed;
        std::uint8_t direction;
        std::int32_t x, y;
    };
    // Stepping south-east (3) from (0, 0).
    const Case cases[] = {
        {"open ground takes the diagonal", {"..", ".."}, true, 3, 1, 1},
        {"walls on both sides stop it", {".#", "#."}, false, 3, 0, 0},
        {"a wall east slides south", {".#", ".."}, true, 4, 0, 1},
        {"a wall south slides east", {"..", "#."}, true, 2, 1, 0},
        {"a blocked diagonal with both sides free slides south first", {"..", ".#"}, true, 4, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        plan->Draw(c.rows);
        EnterWorld(0, 0);
        const Step step = Try(0, 0, 0, 3);
        EXPECT_EQ(step.passed, c.passed);
        // A slide changes the direction as well as the tile: 4 is south and 2 is east. When both
        // sides are blocked, direction and position must come back as they were given.
        EXPECT_EQ(step.direction, c.direction);
        EXPECT_EQ(step.x, c.x);
        EXPECT_EQ(step.y, c.y);
    }
}

TEST_F(PathfinderTest, GhostsPassDoorsAndLightItemsThatBlockTheLiving) {
    plan->Draw({".D."});
    // The crate is added as an item and not as a static. The first try steps onto the door at x 1,
    // the second from there onto the crate at x 2.
    plan->AddItem(0x40000100, 2, 0, 0, Crate);
    PlayerMobile& player = EnterWorld(0, 0);
    EXPECT_FALSE(Try(0, 0, 0, 2).passed);
    EXPECT_FALSE(Try(1, 0, 0, 2).passed);

    player.DeadFlag = true;
    EXPECT_EQ(Finder().GetWalkKind(), Pathfinder::WalkKind::Ghost);
    EXPECT_TRUE(Try(0, 0, 0, 2).passed);
    EXPECT_TRUE(Try(1, 0, 0, 2).passed);

    // Smooth doors open for the living too; the crate still blocks them.
    player.DeadFlag = false;
    // The player is alive again at this point, so the door opens through the profile setting
    // alone.
    profile->SmoothDoors = true;
    EXPECT_TRUE(Try(0, 0, 0, 2).passed);
    EXPECT_FALSE(Try(1, 0, 0, 2).passed);
}

TEST_F(PathfinderTest, OtherMobilesBlockOnlyATiredPlayer) {
    plan->Draw({".."});
    PlayerMobile& player = EnterWorld(0, 0);
    Mobile& other = world->GetOrCreateMobile(0x200);
    other.X = 1;
    // Links the mobile into the tile's object list by hand, behind the head, so that the step test
    // meets it there.
    const auto link = [&] {
        GameObject* head = plan->GetTileHead(1, 0);
        head->TileNext = &other;
        other.TilePrevious = head;
    };
    link();
    EXPECT_TRUE(Try(0, 0, 0, 2).passed);
    // Only the stamina differs from the try before, so it alone turns the mobile into an obstacle.
    player.Stamina = 50;
    EXPECT_FALSE(Try(0, 0, 0, 2).passed);
    // The same tired player gets past once the other mobile carries this flag.
    other.Flags = 0x10;
    EXPECT_TRUE(Try(0, 0, 0, 2).passed);
    // Cuts the handmade link so that the plan's tile no longer points to the mobile when the
    // fixture is torn down.
    plan->GetTileHead(1, 0)->TileNext = nullptr;
}

TEST_F(PathfinderTest, TheSearchPrefersStraightStepsAndCostsTwoPerDiagonal) {
    plan->Draw({".......", ".......", "......."});
    EnterWorld(0, 1);
    Pathfinder& finder = Finder();
    // FindPath is called directly, without WalkTo, so the test fills in the start, the goal and
    // the walking state itself.
    finder.AutoWalking = true;
    finder.StartX = 0;
    finder.StartY = 1;
    finder.GoalX = 6;
    finder.GoalY = 1;
    finder.Distance = 0;
    ASSERT_TRUE(finder.FindPath(Pathfinder::SearchLimit));
    // The path includes the start node: six steps make seven nodes. At a cost of 1 per straight
    // step, the last G is 6.
    ASSERT_EQ(finder.PathSize, 7);
    EXPECT_EQ(finder.Path.back().G, 6);
    // Starts at 1 because node 0 is the start tile and no step led to it.
    for (std::size_t i = 1; i < finder.Path.size(); ++i)
        EXPECT_EQ(finder.Path[i].Direction, 2);

    // The same finder searches again from (0, 1), so leftovers of the first path must not count.
    // One diagonal at 2 and two straight steps at 1 add up to 4.
    finder.GoalY = 0;
    finder.GoalX = 3;
    ASSERT_TRUE(finder.FindPath(Pathfinder::SearchLimit));
    EXPECT_EQ(finder.Path.back().G, 4); // one diagonal and two straight steps
}

TEST_F(PathfinderTest, WalkToRunsFarGoalsAndWalksNearOnes) {
    for (const auto& [goal, run] : {std::pair{20, true}, std::pair{14, false}}) {
        SCOPED_TRACE(goal);
        Reset();
        plan->Draw({std::string(22, '.')});
        PlayerMobile& player = EnterWorld(0, 0);
        // Already facing east, the player needs no turn, so the single request sent at once is a
        // real step.
        player.Direction = 2;
        ASSERT_TRUE(player.Pathfinder->WalkTo(goal, 0, 0, 0));
        EXPECT_EQ(player.Pathfinder->Run, run);
        EXPECT_EQ(player.Pathfinder->PathSize, goal + 1);
        const auto walks = TakeWalks();
        ASSERT_EQ(walks.size(), 1u);
        // The second byte holds the direction, with 0x80 added for running: 0x80 + 2 gives 0x82.
        EXPECT_EQ(walks[0][1], run ? 0x82 : 0x02);
    }
}

TEST_F(PathfinderTest, WalkToABlockedGoalStopsNextToIt) {
    plan->Draw({".....#"});
    PlayerMobile& player = EnterWorld(0, 0);
    ASSERT_TRUE(player.Pathfinder->WalkTo(5, 0, 0, 0));
    // The wall stands at x 5. WalkTo still succeeds, with a path that ends on the last free tile
    // before it.
    EXPECT_EQ(player.Pathfinder->Path.back().X, 4);
}

TEST_F(PathfinderTest, AutoWalkTurnsThenStepsAndStopsWhenARequestIsRefused) {
    plan->Draw({"...."});
    PlayerMobile& player = EnterWorld(0, 0);
    // Facing away from the path makes WalkTo spend its first request on the turn, which leaves the
    // index at 1.
    player.Direction = 4;
    ASSERT_TRUE(player.Pathfinder->WalkTo(3, 0, 0, 0));
    // Facing south: the first request turns east and the node is used again.
    EXPECT_EQ(player.Pathfinder->PointIndex, 1);
    services.now = 100;
    // With the clock moved on, the second request takes the step itself, and only then does the
    // index advance to 2.
    player.Pathfinder->ProcessAutoWalk();
    EXPECT_EQ(player.Pathfinder->PointIndex, 2);
    EXPECT_EQ(services.walks, (std::vector<std::string>{"2 walk turn", "2 walk move"}));

    player.Walker->WalkingFailed = true;
    // The clock jumps far ahead so that waiting time can't hold the request back; the failed
    // walker is then what ends the walk and clears the path.
    services.now = 10000;
    player.Pathfinder->ProcessAutoWalk();
    EXPECT_FALSE(player.Pathfinder->AutoWalking);
    EXPECT_EQ(player.Pathfinder->PathSize, 0);
}

// A serpentine of one-tile corridors whose far end lies beyond the expansion limit.
std::vector<std::string> Serpentine(std::int32_t size) {
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < size; ++y) {
        std::string row(static_cast<std::size_t>(size), '.');
        // Even rows are open corridors and odd rows are walls with one gap. The gap switches
        // sides, at the right end for y 1 and the left end for y 3, so each corridor has to be
        // walked in full.
        if (y % 2 == 1) {
            row.assign(static_cast<std::size_t>(size), '#');
            row[(y / 2) % 2 == 0 ? size - 1 : 0] = '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(PathfinderTest, AMazeLongerThanTheLimitStopsTheSearchAtTheLimit) {
    const auto rows = Serpentine(160);
    plan->Draw(rows);
    PlayerMobile& player = EnterWorld(0, 0);
    // Row 158 is the last corridor and is entered from the right, so x 0 is its far end. The way
    // there covers 80 corridors of 160 tiles and 79 gaps, 12879 tiles in all.
    EXPECT_FALSE(player.Pathfinder->WalkTo(0, 158, 0, 0));
    // Hitting the limit exactly shows that the search was cut off, not that it ran out of tiles to
    // try.
    EXPECT_EQ(player.Pathfinder->get_Expanded(), Pathfinder::SearchLimit);
    EXPECT_FALSE(player.Pathfinder->AutoWalking);
    EXPECT_TRUE(TakeWalks().empty());
}

} // namespace
} // namespace WalkTest
