// The house designer's tables: the columns of each record, the categories, the feature filter and
// the searches by graphic.
#include <gtest/gtest.h>

#include <string>

#include "game/CustomHouseDoor.h"
#include "game/CustomHouseFloor.h"
#include "game/CustomHouseMisc.h"
#include "game/CustomHousePlaceInfo.h"
#include "game/CustomHouseRoof.h"
#include "game/CustomHouseStair.h"
#include "game/CustomHouseTeleport.h"
#include "game/CustomHouseWall.h"
#include "game/DesignerFixture.h"

using namespace DesignerTest;

namespace {

// n columns: the first ones given, the rest zeros.
std::string Line(std::initializer_list<std::int32_t> first, std::size_t n) {
    // Writes n columns split by mixed separators: a tab plus a blank after the given values, a
    // single blank after the filler zeros, nothing after the last column. Line({1, 2}, 4) gives
    // "1\t 2\t 0 0", so every line made here also checks that a run of blanks and tabs counts as
    // one separator.
    std::string line;
    std::size_t i = 0;
    for (std::int32_t v : first) {
        line += std::to_string(v) + (i + 1 < n ? "\t " : "");
        ++i;
    }
    for (; i < n; ++i)
        line += std::string("0") + (i + 1 < n ? " " : "");
    return line;
}

TEST(HouseDesignerRecords, LinesNeedEveryColumnOfTheirRecord) {
    struct Case {
        const char* name;
        bool (*parse)(const std::string&);
        std::size_t columns;
    };
    // Turns a record type into a plain function pointer, so records without a common base fit in
    // one array. The argument serves for its type alone; each call parses into a fresh record, so
    // nothing carries over between lines. The unary plus forces the captureless lambda to become a
    // pointer.
    const auto parser = [](auto record) {
        return +[](const std::string& line) { return decltype(record){}.Parse(line); };
    };
    const Case cases[] = {
        {"walls", parser(CustomHouseWall{}), 18},   {"floors", parser(CustomHouseFloor{}), 18},
        {"doors", parser(CustomHouseDoor{}), 10},   {"misc", parser(CustomHouseMisc{}), 12},
        {"stairs", parser(CustomHouseStair{}), 15}, {"teleporters", parser(CustomHouseTeleport{}), 18},
        {"roofs", parser(CustomHouseRoof{}), 20},   {"rules", parser(CustomHousePlaceInfo{}), 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One column short must fail, which pins the exact count together with the next line.
        EXPECT_FALSE(c.parse(Line({1}, c.columns - 1)));
        EXPECT_TRUE(c.parse(Line({1}, c.columns)));
        // Surplus text after the last needed column is ignored, even where it is not a number.
        EXPECT_TRUE(c.parse(Line({1}, c.columns) + " 5 trailing remark"));
        // The unary plus belongs to C++ and not to the text: std::to_string writes "2". What this
        // line adds is a minus sign and blanks at both ends.
        EXPECT_TRUE(c.parse("  " + Line({-1, +2}, c.columns) + "  "));
        // A heading line (the rules' first column is a label, never read), and a column that is no number.
        EXPECT_EQ(c.parse("Category " + Line({}, c.columns - 1)), c.columns == 16);
        // A letter stuck to the last needed column ("0x") spoils that column, unlike the remark
        // above, which stands apart from it.
        EXPECT_FALSE(c.parse(Line({1, 2}, c.columns) + "x"));
        // 99999999999 does not fit in 32 bits (the largest value is 2147483647). The line has two
        // columns more than needed, so the overflow is what makes it fail, not the count. It sits
        // in the second column because the rules do not read their first.
        EXPECT_FALSE(c.parse("1 99999999999 " + Line({}, c.columns)));
    }
}

TEST(HouseDesignerRecords, WallWindowPiecesReplaceTheirSlots) {
    CustomHouseWall wall;
    //                       cat s  s  pieces 0-7                      w0  w1  w4  w5 w2  w6  mask
    ASSERT_TRUE(wall.Parse("3 7 8 10 11 12 13 14 15 16 17 20 21 0 25 22 26 64 extra"));
    // The two columns after the category (7 and 8 here) show up in none of the checked fields; the
    // pieces start at the fourth column.
    EXPECT_EQ(wall.Category, 3);
    EXPECT_EQ(wall.FeatureMask, 64);
    EXPECT_EQ(wall.Graphics, (std::array<std::uint16_t, 8>{10, 11, 12, 13, 14, 15, 16, 17}));
    // Starts as a copy of the wall pieces, then each non-zero window column replaces its slot.
    // Slots 3 and 7 have no window column and keep 13 and 17; slot 4 has one, but its 0 leaves 14
    // in place.
    EXPECT_EQ(wall.WindowGraphics, (std::array<std::uint16_t, 8>{20, 21, 22, 13, 14, 25, 26, 17}));
    // Both arrays are searched and share their slot numbers: 25 is the window piece of slot 5 and
    // 15 the plain wall of the same slot. A graphic in neither gives -1.
    EXPECT_EQ(wall.Contains(25), 5);
    EXPECT_EQ(wall.Contains(15), 5);
    EXPECT_EQ(wall.Contains(99), -1);

    // A lone window piece in column 13 lands in slot 5.
    ASSERT_TRUE(wall.Parse("3 7 8 10 11 12 13 14 15 16 17 0 0 30 0 0 0 0"));
    // The same column was 0 in the line above, where slot 5 took its piece from the next column
    // (25). Here that next column is 0 and column 13 holds 30, which goes to slot 5 and not to
    // slot 4.
    EXPECT_EQ(wall.WindowGraphics[4], 14);
    EXPECT_EQ(wall.WindowGraphics[5], 30);
}

TEST(HouseDesignerRecords, StairPiecesAndStaircases) {
    CustomHouseStair stair;
    ASSERT_TRUE(stair.Parse("2 50 51 52 53 54 60 61 62 63 0 71 0 73 8"));
    // Columns 1-5 (50 to 54) land in slots 4-8. Columns 6-9 (60 to 63) land in slots 0-3, but just
    // where the matching one of the columns 10-13 is non-zero: 0, 71, 0, 73 lets 61 and 63 through
    // and blanks 60 and 62.
    EXPECT_EQ(stair.Graphics, (std::array<std::uint16_t, 9>{0, 61, 0, 63, 50, 51, 52, 53, 54}));
    EXPECT_EQ(stair.MultiFor(51), 0);
    // The four columns 10-13 belong to the pieces 51 to 54 in turn, so 52 gives the second one,
    // 71. Piece 50 has no such column and gives 0, as does 51, whose column is 0.
    EXPECT_EQ(stair.MultiFor(52), 71);
    EXPECT_EQ(stair.MultiFor(54), 73);
    EXPECT_EQ(stair.MultiFor(50), 0);
    EXPECT_EQ(stair.FeatureMask, 8);
    // A graphic is its number's low 16 bits.
    ASSERT_TRUE(stair.Parse("2 65586 0 0 0 0 0 0 0 0 0 0 0 0 0"));
    // 65586 is 65536 + 50, so 50 is what remains. The number fits in 32 bits and the line is
    // therefore accepted, unlike an overflowing column.
    EXPECT_EQ(stair.Graphics[CustomHouseStair::BlockSlot], 50);
}

TEST(HouseDesignerRecords, PlacementRuleColumns) {
    CustomHousePlaceInfo rule;
    ASSERT_TRUE(rule.Parse("name 300 9 1 2 3 4 5 6 7 8 9 10 11 12 13"));
    EXPECT_EQ(rule.get_Graphic(), 300);
    EXPECT_EQ(rule.Category, 0);
    // The 9 in the third column does not end up in the mask: a rule leaves both Category and
    // FeatureMask at 0, so the feature filter has nothing to test on it.
    EXPECT_EQ(rule.FeatureMask, 0);
    // Listed in column order, so that field i must hold i + 1. As the 13 values all differ, two
    // swapped columns in Parse would show up.
    const std::int32_t fields[] = {
        rule.StandsOnFloor,  rule.NorthJoinA,   rule.NorthJoinB,         rule.EastJoinA, rule.EastJoinB,
        rule.SouthJoinA,     rule.SouthJoinB,   rule.WestJoinA,          rule.WestJoinB, rule.SupportsAbove,
        rule.FitsWestColumn, rule.FitsNorthRow, rule.FitsNorthWestCorner};
    for (std::int32_t i = 0; i < 13; ++i)
        EXPECT_EQ(fields[i], i + 1);
    // The third column is stored in none of the fields checked above, but it still has to be a
    // number.
    EXPECT_FALSE(rule.Parse("name 300 x 1 2 3 4 5 6 7 8 9 10 11 12 13"));
}

class HouseDesignerTables : public DesignerFixture {};

TEST_F(HouseDesignerTables, CategoriesKeepTheOrderTheirNumbersFirstOccur) {
    // Puts the awkward cases of a real file into one table: a byte order mark before the first
    // column, both kinds of line end, a line of blanks, and a last line with 17 columns that Parse
    // refuses. The refused line must not add a fourth item to category 3.
    WriteTable("walls.txt", "\xEF\xBB\xBF" + Line({3, 0, 0, 10}, 18) + "\r\n" + Line({3, 0, 0, 11}, 18) +
                                "\n   \n" + Line({1, 0, 0, 12}, 18) + "\n" + Line({3, 0, 0, 13}, 18) + "\n" +
                                Line({3}, 17) + "\n");
    Foundation(-3, -3, 3, 3);
    const HouseCustomizationManager& manager = Open();
    ASSERT_EQ(manager.Walls.size(), 2u);
    // Index is the category's number from the file, while its place in the list comes from the
    // first line that uses it. Category 3 therefore stands before category 1.
    EXPECT_EQ(manager.Walls[0].Index, 3);
    ASSERT_EQ(manager.Walls[0].Items.size(), 3u);
    // The line for 13 comes after the one of category 1 and still joins the existing category 3
    // instead of opening a second one.
    EXPECT_EQ(manager.Walls[0].Items[2].Graphics[0], 13);
    EXPECT_EQ(manager.Walls[1].Index, 1);
    EXPECT_EQ(manager.Walls[1].Items.at(0).Graphics[0], 12);
    // The pair holds positions, not file numbers: category 3 is entry 0 of Walls, and 13 is in its
    // item 2. Reading the first value as a category number would pick the wrong list.
    EXPECT_EQ(HouseCustomizationManager::SeekGraphicInCustomHouseObjectListWithCategory(manager.Walls, 13),
              std::make_pair(0, 2));
    // Without categories the pair is the record's position and the slot within that record.
    EXPECT_EQ(HouseCustomizationManager::SeekGraphicInCustomHouseObjectList(manager.Floors, 1306),
              std::make_pair(0, 1));
}

TEST_F(HouseDesignerTables, PiecesOfFeaturesTheServerLeftOffAreDropped) {
    WriteTable("doors.txt",
               Line({1, 700}, 9) + " 16\n" + Line({1, 701}, 9) + " 0\n" + Line({1, 702}, 9) + " 3\n");
    Foundation(-3, -3, 3, 3);
    // Loads the doors afresh under the given server flags and lists the first graphic of each door
    // that is left, in file order.
    const auto graphics = [&](std::uint32_t flags) {
        world->LockedFeatures.Flags = flags;
        // The old manager has to go first, so that the next Open fills its tables from the files
        // under the new flags instead of handing back a list filtered under the old ones.
        world->HouseCustomizationManager.reset();
        std::vector<std::uint16_t> found;
        for (const CustomHouseDoor& door : Open().Doors)
            found.push_back(door.Graphics[0]);
        return found;
    };
    // A mask of 0 ties the piece to no feature, so 701 stays under any of the three flag values.
    EXPECT_EQ(graphics(0), (std::vector<std::uint16_t>{701}));
    EXPECT_EQ(graphics(0x10), (std::vector<std::uint16_t>{700, 701}));
    // One shared bit is enough: 702 has mask 3 (bits 1 and 2), and 3 & 2 is not 0. Door 700 needs
    // 16, and 16 & 2 is 0.
    EXPECT_EQ(graphics(0x02), (std::vector<std::uint16_t>{701, 702}));
}

TEST_F(HouseDesignerTables, MissingFilesGiveEmptyTables) {
    // The names must match the files exactly, teleprts.txt included: std::filesystem::remove just
    // returns false for a file that does not exist, so a misspelt name would quietly leave its
    // table in place.
    for (const char* name : {"walls.txt", "floors.txt", "doors.txt", "misc.txt", "stairs.txt", "teleprts.txt",
                             "roof.txt", "suppinfo.txt"})
        std::filesystem::remove(folder / name);
    Foundation(-3, -3, 3, 3);
    const HouseCustomizationManager& manager = Open();
    EXPECT_TRUE(manager.Walls.empty() && manager.Floors.empty() && manager.Doors.empty() &&
                manager.Miscellaneous.empty() && manager.Stairs.empty() && manager.Teleports.empty() &&
                manager.Roofs.empty() && manager.PlacementRules.empty());
    CUSTOM_HOUSE_GUMP_STATE kind = TAB_MENU;
    // A miss gives -1 for both positions and leaves the kind as the caller set it, so callers have
    // to look at the pair before they trust the kind.
    EXPECT_EQ(manager.ExistsInList(kind, Wall), std::make_pair(-1, -1));
    EXPECT_EQ(kind, TAB_MENU);
}

TEST_F(HouseDesignerTables, SearchesFollowTheDesignersTableOrder) {
    // 1400 is a teleporter only; 1305 a floor and a roof.
    WriteTable("teleprts.txt", Line({1, 1500, 1400}, 18) + "\n" + Line({1, 1024}, 18) + "\n");
    // 1305 also stands in the fixture's floors. The floors are searched before the roofs, so the
    // case below expects TAB_FLOOR for it, while 520 is in the roof alone.
    WriteTable("roof.txt", Line({1, 0, 0, 520, 1305}, 20) + "\n");
    Foundation(-3, -3, 3, 3);
    const HouseCustomizationManager& manager = Open();
    struct Case {
        std::uint16_t graphic;
        CUSTOM_HOUSE_GUMP_STATE kind;
        std::pair<std::int32_t, std::int32_t> found;
    };
    const Case cases[] = {
        {Joiner, TAB_WALL, {0, 0}}, {1306, TAB_FLOOR, {0, 1}},          {1305, TAB_FLOOR, {0, 0}},
        {Door, TAB_DOOR, {0, 0}},   {Teleporter, TAB_TELEPORT, {1, 0}}, {StairSouth, TAB_STAIR, {0, 7}},
        {520, TAB_ROOF, {0, 0}},    {1400, TAB_MENU, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.graphic);
        // Set anew for each case because a miss does not write it; the kind of the previous case
        // would otherwise be compared.
        CUSTOM_HOUSE_GUMP_STATE kind = TAB_MENU;
        EXPECT_EQ(manager.ExistsInList(kind, c.graphic), c.found);
        EXPECT_EQ(kind, c.kind);
    }
    // Rules are looked up by exact graphic, and a graphic without a rule gives a null pointer.
    // Callers have to test for that, as it also happens for ordinary pieces such as FloorTile.
    EXPECT_EQ(manager.GetPlaceInfo(0), nullptr);
    ASSERT_NE(manager.GetPlaceInfo(Joiner), nullptr);
    EXPECT_EQ(manager.GetPlaceInfo(Joiner)->WestJoinA, 1);
    EXPECT_EQ(manager.GetPlaceInfo(FloorTile), nullptr);
}

} // namespace
