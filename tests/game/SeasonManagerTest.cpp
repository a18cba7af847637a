/*
 * Checks the season replacement rules from file to lookup. One test lets StaticInit write its
 * default file, counts and samples the rows, queries the resulting tables and then initialises
 * again over a file without rules. The other passes text straight to ApplyRules and checks which
 * lines take effect and which are reported. Seasons run from 0, spring, to 4, desolation, and
 * statics and land have separate tables. Those tables are static, so they are emptied after each
 * test.
 */
#include "game/SeasonManager.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "ClientFolder.h"
#include "support/LogCapture.h"

namespace {

using WorldTest::ClientFolder;

class SeasonManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (auto& table : SeasonManager::StaticTables)
            table.clear();
        for (auto& table : SeasonManager::LandTables)
            table.clear();
    }
};

TEST_F(SeasonManagerTest, TheDefaultFileIsWrittenOnceAndHoldsTheRulesInOrder) {
    ClientFolder folder("seasons-default");
    SeasonManager::StaticInit();
    ASSERT_TRUE(folder.Exists("seasons.txt"));
    const std::string text = folder.Read("seasons.txt");
    EXPECT_EQ(text, SeasonManager::DefaultSeasonsText());
    EXPECT_TRUE(text.starts_with(
        "spring,static,0x0CA7,0x0C84\nspring,static,0x0CAC,0x0C46\nspring,static,0x0CAD,0x0C48\n"));

    // Rows by season and kind in the order they come, and the targets the counts speak of.
    std::vector<std::pair<std::string, int>> runs;
    std::map<std::string, int> targets;
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        // Cuts at the second comma, which leaves season and kind, such as "winter,static".
        const std::string kind = line.substr(0, line.find(',', line.find(',') + 1));
        // A new run begins whenever the kind changes, so a group split in two would show up as an
        // extra entry and fail the comparison.
        if (runs.empty() || runs.back().first != kind)
            runs.push_back({kind, 0});
        ++runs.back().second;
        // The tail keeps its comma, giving keys such as "winter,static,0x17CD" that count the rows
        // with one target.
        ++targets[kind + line.substr(line.rfind(','))];
    }
    // The five groups add up to it: 17 + 27 + 70 + 312 + 72.
    EXPECT_EQ(count, 498);
    EXPECT_EQ(runs, (std::vector<std::pair<std::string, int>>{{"spring,static", 17},
                                                              {"fall,static", 27},
                                                              {"winter,static", 70},
                                                              {"winter,landtile", 312},
                                                              {"desolation,static", 72}}));
    EXPECT_EQ(targets["winter,static,0x17CD"], 22);
    EXPECT_EQ(targets["winter,static,0x1BAE"], 10);
    EXPECT_EQ(targets["desolation,static,0x1BAE"], 34);
    // The line breaks on both sides make each search match a whole row and not the beginning of a
    // longer one.
    for (const char* row :
         {"\nfall,static,0x0CD1,0x0CD2\n", "\nwinter,static,0x0CAF,0x17CD\n", "\nwinter,landtile,196,282\n",
          "\nwinter,landtile,199,285\n", "\nwinter,landtile,200,282\n", "\nwinter,landtile,219,285\n",
          "\ndesolation,static,0x1B7E,0x1E34\n"})
        EXPECT_NE(text.find(row), std::string::npos) << row;

    // A graphic without a rule comes back unchanged, as does any graphic for a season outside the
    // tables, 5 or -1. Number 197 becomes 283 as winter land but stays 197 as a winter static.
    const struct {
        std::int32_t season;
        bool land;
        std::uint16_t graphic;
        std::uint16_t shown;
    } cases[] = {
        {0, false, 0x0CA7, 0x0C84}, {1, false, 0x0CA7, 0x0CA7}, {3, false, 0x0CAF, 0x17CD},
        {3, true, 197, 283},        {3, false, 197, 197},       {1, true, 197, 197},
        {4, false, 0x1B7E, 0x1E34}, {5, false, 0x0CA7, 0x0CA7}, {-1, true, 197, 197},
    };
    for (const auto& c : cases) {
        const std::uint16_t shown = c.land ? SeasonManager::GetLandSeasonGraphic(c.season, c.graphic)
                                           : SeasonManager::GetSeasonGraphic(c.season, c.graphic);
        EXPECT_EQ(shown, c.shown) << c.season << " " << c.graphic;
    }
    // Summer replaces nothing at all.
    for (std::uint32_t g = 0; g < 0x10000; ++g)
        ASSERT_EQ(SeasonManager::GetSeasonGraphic(1, std::uint16_t(g)), g);

    // A file of comments only is read as it is: no rule, and nothing rewritten.
    folder.Write("seasons.txt", "# nothing\n// here\n");
    // The spring rule for 0x0CA7 loaded earlier must be gone after this call, so reading a file
    // replaces the tables and doesn't add to them.
    SeasonManager::StaticInit();
    EXPECT_EQ(folder.Read("seasons.txt"), "# nothing\n// here\n");
    EXPECT_EQ(SeasonManager::GetSeasonGraphic(0, 0x0CA7), 0x0CA7);
}

TEST_F(SeasonManagerTest, RulesAreReadByTheirFieldsAndBadOnesAreSkipped) {
    TestSupport::LogCapture log;
    // The first line has a byte order mark, capitals and a Windows line end, and still has to
    // count as a winter static rule. The fifth field of the third line is ignored. 16384 is one
    // past the last land graphic, 16383, and 0x10000 one past 16 bits.
    SeasonManager::ApplyRules("\xEF\xBB\xBF"
                              "WINTER,Static,0X0CA7,3270\r\n"
                              "winter,tree,196,300\n"
                              "fall,static,0x0C84,0x0C85,extra\n"
                              "fall,static,0x0C84,0\n"
                              "spring,static,12x,0x10\n"
                              "summer,static,0x20\n"
                              "autumn,static,0x21,0x22\n"
                              "winter,landtile,16384,3\n"
                              "winter,static,0x30,0x10000\n"
                              "winter,static,0xZZ,5\n"
                              " winter,static,0x31,0x32\n"
                              "spring, static, 40 ,41\n",
                              "seasons.txt");
    // Since results are compared as numbers, a rule may mix notations: 0X0CA7 to 3270, which is
    // 0x0CC6.
    const struct {
        std::int32_t season;
        bool land;
        std::uint16_t graphic;
        std::uint16_t shown;
    } cases[] = {
        {3, false, 0x0CA7, 3270}, {3, true, 196, 300},        // any kind but "static..." is land
        {3, false, 196, 196},     {2, false, 0x0C84, 0x0C84}, // a later rule to 0 removes the replacement
        {0, false, 0, 0x10},                                  // a decimal that does not parse is 0
        {3, false, 0x30, 0x30},   {3, false, 0x31, 0x31},     // no trimming: " winter" is no season
        {0, true, 40, 41}, // nor " static"; blanks around a decimal are allowed
    };
    for (const auto& c : cases) {
        const std::uint16_t shown = c.land ? SeasonManager::GetLandSeasonGraphic(c.season, c.graphic)
                                           : SeasonManager::GetSeasonGraphic(c.season, c.graphic);
        EXPECT_EQ(shown, c.shown) << c.season << " " << c.graphic;
    }
    // Lines are counted from 1, and skipped ones count too, or the later numbers would be off. A
    // hexadecimal number that doesn't parse, 0xZZ, rejects its line, unlike the decimal 12x.
    for (const char* warning :
         {"seasons.txt line 6: fewer than four fields", "seasons.txt line 7: not a season",
          "seasons.txt line 8: graphic outside the table", "seasons.txt line 9: not a 16-bit graphic",
          "seasons.txt line 10: not a 16-bit", "seasons.txt line 11: not a season"})
        EXPECT_TRUE(log.Contains(warning)) << warning;
}

} // namespace
