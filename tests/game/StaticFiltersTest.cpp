/*
 * Loads the cave, tree and vegetation lists into a table of marks per graphic and checks both the
 * marks and the files. Load first writes a list that is missing, using the tile data to sort trees
 * and plants by whether they block, and then takes the marks from the files. The marks are bits,
 * so one graphic can be a tree and vegetation at once. They are static, and the fixture resets
 * them after each test.
 */
#include "game/StaticFilters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ClientFolder.h"
#include "base/maps/StaticTiles.h"
#include "support/LogCapture.h"

namespace {

using WorldTest::ClientFolder;

// Tile data in which the two graphics are impassable.
std::vector<StaticTiles> Tiles(std::initializer_list<std::uint16_t> impassable) {
    // Room for each 16-bit graphic, so a lookup by graphic cannot run past the end.
    std::vector<StaticTiles> tiles(0x10000);
    for (const std::uint16_t g : impassable)
        tiles[g].Flags = TileFlag::Impassable;
    return tiles;
}

std::size_t Lines(const std::string& text) {
    return std::size_t(std::count(text.begin(), text.end(), '\n'));
}

class StaticFiltersTest : public ::testing::Test {
protected:
    void TearDown() override { StaticFilters::StaticInit(); }
};

TEST_F(StaticFiltersTest, MissingListsAreWrittenSortedByTheTileData) {
    ClientFolder folder("filters-defaults");
    // 0x0C95 is a tree that blocks, 0x0C96 one that does not; 3230 blocks but has no stump;
    // 0x0D45 is a plant that blocks and so leaves the vegetation list.
    const auto tiles = Tiles({0x0C95, 3230, 0x0D45});
    StaticFilters::Load(tiles);

    EXPECT_EQ(Lines(folder.Read("cave.txt")), 24u);
    EXPECT_EQ(folder.Read("cave.txt").find("1360\n"), std::string::npos);
    // 3221 is 0x0C95. Only blocking trees are written here, and the value after the sign says
    // whether a stump is allowed.
    EXPECT_EQ(folder.Read("tree.txt"), "3221=1\n3230=0\n");
    const std::string vegetation = folder.Read("vegetation.txt");
    EXPECT_EQ(Lines(vegetation), 177u + 60u); // 178 plants less one, then the 60 passable trees
    // 3398 is 0x0D46, which comes first because the blocking 0x0D45 was left out.
    EXPECT_TRUE(vegetation.starts_with("3398\n"));
    EXPECT_TRUE(vegetation.ends_with("4797\n"));

    const struct {
        std::uint16_t graphic;
        std::uint8_t marks;
    } cases[] = {
        {1339, StaticFilters::Cave},
        {1360, 0},
        {0x0C95, StaticFilters::Tree | StaticFilters::TreeWithStump},
        {3230, StaticFilters::Tree},
        {0x0C96, StaticFilters::Vegetation},
        {0x0D45, 0},
        {0x0D46, StaticFilters::Vegetation},
        {0x1234, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StaticFilters::Marks[c.graphic], c.marks) << c.graphic;
    EXPECT_EQ(StaticFilters::CaveList.size(), 24u);
    EXPECT_EQ(StaticFilters::TreeList, (std::vector<std::uint16_t>{0x0C95, 3230}));
}

TEST_F(StaticFiltersTest, AMissingTreeListAddsThePassableTreesToAKeptVegetationList) {
    ClientFolder folder("filters-append");
    folder.Write("vegetation.txt", "3333 # grass\n");
    StaticFilters::Load(Tiles({}));
    const std::string vegetation = folder.Read("vegetation.txt");
    EXPECT_TRUE(vegetation.starts_with("3333 # grass\n3221\n3222\n"));
    // The kept line plus all 62 trees, since nothing blocks here and none goes to the tree list.
    EXPECT_EQ(Lines(vegetation), 1u + 62u);
    EXPECT_EQ(folder.Read("tree.txt"), "");
    EXPECT_TRUE(StaticFilters::IsVegetation(3333));
    EXPECT_TRUE(StaticFilters::IsVegetation(3221));
    EXPECT_FALSE(StaticFilters::IsTree(3221));

    // The next start keeps both files as they are.
    StaticFilters::Load(Tiles({}));
    // The tree list is empty but now exists, so the trees are not appended a second time.
    EXPECT_EQ(folder.Read("vegetation.txt"), vegetation);
}

TEST_F(StaticFiltersTest, EditedLinesSetTheirMarksAndBadOnesAreSkipped) {
    ClientFolder folder("filters-edited");
    folder.Write("cave.txt", "1339\nrock\n70000\n");
    // Both the equals sign and a comma separate graphic from value. A value that is no number, as
    // in 3225 x, keeps the tree without a stump, whereas a missing value or a negative graphic
    // skips the line.
    folder.Write("tree.txt", "3221 = 1\n3222=0\n3223\n3224,300\n3225 x\n-1=1\n");
    folder.Write("vegetation.txt", "3222\n3333 # grass\n12ab\n");
    // Has to exist before Load, or the warnings would be missed.
    TestSupport::LogCapture log;
    StaticFilters::Load(Tiles({}));

    const struct {
        std::uint16_t graphic;
        std::uint8_t marks;
    } cases[] = {
        {1339, StaticFilters::Cave},
        {3221, StaticFilters::Tree | StaticFilters::TreeWithStump},
        {3222, StaticFilters::Tree | StaticFilters::Vegetation},
        {3223, 0},                   // a graphic without a value marks nothing
        {3224, StaticFilters::Tree}, // a value above 255 allows no stump
        {3225, StaticFilters::Tree},
        {3333, StaticFilters::Vegetation},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StaticFilters::Marks[c.graphic], c.marks) << c.graphic;
    EXPECT_EQ(StaticFilters::CaveList, (std::vector<std::uint16_t>{1339}));
    EXPECT_EQ(StaticFilters::TreeList, (std::vector<std::uint16_t>{3221, 3222, 3224, 3225}));
    for (const char* warning : {"cave.txt line 2", "cave.txt line 3", "tree.txt line 3", "tree.txt line 6",
                                "vegetation.txt line 3"})
        EXPECT_TRUE(log.Contains(warning)) << warning;
}

} // namespace
