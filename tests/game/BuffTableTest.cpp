/*
 * Loads the buff graphics from a scratch program folder, with and without a buff.txt, and looks
 * them up by buff number, where 1001 is the first entry of the table. The table and the program
 * folder are static, so the fixture puts both back after each test. Two small tests at the end
 * cover the text of a skill and the equality of buff icons.
 */
#include "game/BuffTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/CRVEnviroment.h"
#include "game/BuffIcon.h"
#include "game/Skill.h"
#include "support/TestPaths.h"

namespace {

class BuffTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::ScratchDir("buff-table");
        CRVEnviroment::SetProgramFolderForTests(folder);
    }
    void TearDown() override {
        CRVEnviroment::SetProgramFolderForTests({});
        BuffTable::Table = BuffTable::BuiltIn();
    }
    // Binary mode keeps the line ends and the byte order mark as given. The temporary stream
    // closes at the end of the statement, so the text is on disk before Load reads it.
    void Write(const std::string& text) const {
        std::filesystem::create_directories(folder / "Data" / "Client");
        std::ofstream(folder / "Data" / "Client" / "buff.txt", std::ios::binary) << text;
    }

    std::filesystem::path folder;
};

// The 189 entries cover 1001 to 1189. A 0 is an entry that exists, while a number outside the
// range gives nullopt.
TEST_F(BuffTableTest, WithoutBuffTxtTheBuiltInTableServesAndNothingIsWritten) {
    BuffTable::Load();
    EXPECT_EQ(BuffTable::Table.size(), 189u);
    EXPECT_EQ(BuffTable::GraphicOf(1001), 30028);
    EXPECT_EQ(BuffTable::GraphicOf(1189), 2385);
    EXPECT_EQ(BuffTable::GraphicOf(1003), 0);
    EXPECT_EQ(BuffTable::GraphicOf(1004), 0);
    EXPECT_EQ(BuffTable::GraphicOf(1053), 0);
    EXPECT_EQ(BuffTable::GraphicOf(1190), std::nullopt);
    EXPECT_EQ(BuffTable::GraphicOf(1000), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Data" / "Client"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Data" / "Client" / "buff.txt"));
}

// Only the first value of a line counts, and it must fit 16 bits: 70000 and -1 are skipped, +5
// reads as 5. An empty file gives an empty table, not the built-in one. The literal is split after
// the byte order mark because a hex escape would take in the digits that follow.
TEST_F(BuffTableTest, BuffTxtGivesOneEntryPerLineThatStartsWithAGraphic) {
    struct Case {
        const char* file;
        std::vector<std::uint16_t> table;
    } cases[] = {
        {"30028\n30026\n", {30028, 30026}},
        {"# first a comment\nabc\n30046\n", {30046}},
        {"30028, 99\n70000\n-1\n+5\n", {30028, 5}},
        {"\xEF\xBB\xBF"
         "30028\r\n\"30026\"\n",
         {30028, 30026}},
        {"", {}},
    };
    for (const Case& c : cases) {
        Write(c.file);
        BuffTable::Load();
        EXPECT_EQ(BuffTable::Table, c.table) << c.file;
    }
    Write("30028\n30026\n");
    BuffTable::Load();
    EXPECT_EQ(BuffTable::GraphicOf(1002), 30026);
    EXPECT_EQ(BuffTable::GraphicOf(1003), std::nullopt);
}

TEST(SkillTest, ToStringShowsTheValueWithOneDecimal) {
    Skill skill(u"Alchemy", 0, true);
    for (const auto& [value, shown] : {std::pair{1000, u" - 100.0"}, {5, u" - 0.5"}, {755, u" - 75.5"}}) {
        skill.Value = std::uint16_t(value);
        const std::u16string text = skill.ToString();
        EXPECT_TRUE(text.ends_with(shown)) << value;
        EXPECT_NE(text.find(u"Alchemy"), std::u16string::npos);
    }
}

// Only the first argument decides: a and b differ in the last two, c shares those with a but not
// the kind.
TEST(BuffIconTest, IconsOfTheSameKindAreEqual) {
    const BuffIcon a(1001, 30028, 100, u"one");
    const BuffIcon b(1001, 30028, 200, u"two");
    const BuffIcon c(1002, 30028, 100, u"one");
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(&c));
    EXPECT_FALSE(a.Equals(nullptr));
}

} // namespace
