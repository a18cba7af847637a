// Skill groups: skillsgroups.xml, the game folder's skillgrp.mul and the built-in groups.
#include <gtest/gtest.h>

#include "ProfileListFixture.h"
#include "game/managers/SkillsGroupManager.h"

namespace {

using Ids = std::vector<int>;

// Each test works on the skill groups manager of the fixture's world, with skillsgroups.xml in the
// profile folder and skillgrp.mul in the game folder. Which of the two exists when Load runs
// decides where the groups come from.
class SkillsGroupManagerTest : public ProfileListTest::Fixture {
protected:
    SkillsGroupManager& Manager() { return *world->SkillsGroupManager; }
    std::filesystem::path Path() const { return File("skillsgroups.xml"); }
    std::filesystem::path Mul() const { return services.gameFolder / "skillgrp.mul"; }

    // Takes the first Count entries; the slots behind them are not part of the group.
    static Ids IdsOf(const SkillsGroup& group) {
        return Ids(group.Skills.begin(), group.Skills.begin() + group.Count);
    }
    std::vector<std::u16string> Names() {
        std::vector<std::u16string> names;
        for (const auto& group : Manager().Groups)
            names.push_back(group->Name);
        return names;
    }

    // skillgrp.mul: the count (after -1 in the wide form), the names and the skills' group numbers.
    static std::string MulFile(std::int32_t count, const std::vector<std::string>& names,
                               const std::vector<std::int32_t>& groups, bool wide = false) {
        std::string bytes;
        // Appends the number low byte first. The cast to unsigned makes the shifts work on the bit
        // pattern, so -1 gives four 0xFF bytes.
        auto int32 = [&](std::int32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes += char((std::uint32_t(v) >> (8 * i)) & 0xFF);
        };
        if (wide)
            int32(-1);
        // The count includes the first group, which has no name in the file, so a valid file holds
        // one name fewer than this.
        int32(count);
        for (const std::string& name : names) {
            // Names have a fixed width of 17 characters, padded with zeros; the wide form uses two
            // bytes for each and leaves the high one 0. A longer name would be written past the
            // entry. One of exactly 17 has no zero behind it.
            std::string entry(wide ? 34 : 17, '\0');
            for (std::size_t i = 0; i < name.size(); ++i)
                entry[wide ? 2 * i : i] = name[i];
            bytes += entry;
        }
        // The position in this list is the skill's id, the value is the group it belongs to.
        for (std::int32_t g : groups)
            int32(g);
        return bytes;
    }
};

TEST_F(SkillsGroupManagerTest, BuiltInGroupsFollowTheSkillCount) {
    struct Case {
        std::size_t fileSkills;
        Ids combat;
        Ids magic;
    };
    // A file of 46 skills is completed to 55, one of 58 stays at 58.
    const Case cases[] = {
        {0, {1, 31, 42, 17, 41, 5, 40, 27, 43}, {16, 25, 46, 26, 32}},
        {46, {1, 31, 42, 17, 41, 5, 40, 27, 43, 50, 51, 52, 53}, {16, 25, 46, 26, 54, 32, 49}},
        {58, {1, 31, 42, 17, 41, 5, 40, 27, 57, 43, 50, 51, 52, 53}, {16, 56, 25, 46, 55, 26, 54, 32, 49}},
    };
    // The case without a file has to come first, because the skills set by UseSkills stay for the
    // rest of the test. With 55 skills the ids 49 to 54 join the groups, and with 58 also 55, 56
    // and 57.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileSkills);
        if (c.fileSkills > 0)
            UseSkills(c.fileSkills);
        Manager().Groups.clear();
        Manager().MakeDefaultCombat();
        Manager().MakeDefaultMagic();
        ASSERT_EQ(Manager().Groups.size(), 2u);
        EXPECT_EQ(IdsOf(*Manager().Groups[0]), c.combat);
        EXPECT_EQ(IdsOf(*Manager().Groups[1]), c.magic);
    }
}

TEST_F(SkillsGroupManagerTest, WithoutAnyFileTheSortedBuiltInGroupsAreSavedAndReadBack) {
    UseSkills(58);
    Manager().Load();
    EXPECT_TRUE(log.Contains("No skillsgroups.xml file. Creating a default file."));
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Miscellaneous", u"Combat", u"Trade Skills", u"Magic",
                                                    u"Wilderness", u"Thieving", u"Bard"}));
    // Sorted by name: Arms Lore, Begging, Camping, Cartography, Forensic Evaluation, Item Identification,
    // Taste.
    EXPECT_EQ(IdsOf(*Manager().Groups[0]), (Ids{4, 6, 10, 12, 19, 3, 36}));
    EXPECT_EQ(IdsOf(*Manager().Groups[6]), (Ids{15, 29, 9, 22}));
    const std::string text = Read(Path());
    // Searching backwards from position 0 can match only at the start, so this tests how the file
    // begins: byte order mark, declaration, then the first group with its tabs.
    EXPECT_EQ(
        text.rfind(
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<skillsgroups>\n"
            "\t<group name=\"Miscellaneous\">\n\t\t<skillids>\n\t\t\t<skill id=\"4\" />\n",
            0),
        0u)
        << text;

    // A second manager on the same world reads the saved file, which leaves the first one's groups
    // untouched for the comparison.
    SkillsGroupManager reloaded(*world);
    reloaded.Load();
    ASSERT_EQ(reloaded.Groups.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(reloaded.Groups[i]->Name, Manager().Groups[i]->Name);
        EXPECT_EQ(IdsOf(*reloaded.Groups[i]), IdsOf(*Manager().Groups[i]));
    }
}

TEST_F(SkillsGroupManagerTest, GroupsReadFromTheFileComeBackInSortedOrderOnceEach) {
    UseSkills(58);
    // Alchemy 0, Anatomy 1, Magery 25; 70 is beyond the skills and stays after them.
    Write(Path(), Document("skillsgroups",
                           R"(<group><skillids><skill id="25"/><skill id="70"/><skill id="1"/>)"
                           R"(<skill id="25"/><skill id=" 0 "/></skillids></group><group name="Empty"/>)"));
    Manager().Load();
    ASSERT_EQ(Manager().Groups.size(), 2u);
    EXPECT_EQ(Manager().Groups[0]->Name, u"");
    // The second 25 is dropped and the blanks around 0 are accepted. Id 70 is kept although there
    // are 58 skills, so a file made with more skills does not lose entries.
    EXPECT_EQ(IdsOf(*Manager().Groups[0]), (Ids{0, 1, 25, 70}));
    EXPECT_EQ(Manager().Groups[1]->Name, u"Empty");
    EXPECT_EQ(Manager().Groups[1]->Count, 0);
    EXPECT_TRUE(Manager().get_ReadInFull());
}

TEST_F(SkillsGroupManagerTest, AFaultPartWayKeepsTheGroupsBeforeItAndTheFile) {
    std::string sixtyOne;
    // One more than the 60 skills a group can hold.
    for (int id = 0; id < 61; ++id)
        sixtyOne += "<skill id=\"" + std::to_string(id) + "\"/>";
    const std::string good = R"(<group name="good"><skillids><skill id="3"/></skillids></group>)";
    const std::pair<const char*, std::string> cases[] = {
        {"id too large", R"(<group><skillids><skill id="256"/></skillids></group>)"},
        {"id missing", R"(<group><skillids><skill/></skillids></group>)"},
        {"id not a number", R"(<group><skillids><skill id="x"/></skillids></group>)"},
        {"more than 60 skills", "<group><skillids>" + sixtyOne + "</skillids></group>"},
    };
    for (const auto& [what, broken] : cases) {
        SCOPED_TRACE(what);
        // The broken group stands between two good ones: the first is kept, and reading stops at
        // the fault, so the last is missing from the result.
        const std::string text = Document("skillsgroups", good + broken + good);
        Write(Path(), text);
        Manager().Load();
        EXPECT_EQ(Names(), std::vector<std::u16string>{u"good"});
        EXPECT_FALSE(Manager().get_ReadInFull());
        // After a partial read AutoSave must leave the file alone, or the groups behind the fault
        // would be overwritten and lost.
        Manager().AutoSave();
        EXPECT_EQ(Read(Path()), text);
    }
    // An explicit save does write after a partial read. It replaces the broken file with the one
    // good group and marks the groups as read in full, so the next Load finds no fault.
    Manager().Save();
    EXPECT_TRUE(Manager().get_ReadInFull());
    Manager().Load();
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"good"});
}

// Differs from a fault part way: text that is not valid XML yields no groups at all, so the
// built-in ones are made and saved at once, and the flag for a full read is set.
TEST_F(SkillsGroupManagerTest, AnUnparsableFileIsKeptAsBakBeforeTheDefaultsReplaceIt) {
    const std::string text = "<skillsgroups><group name=";
    Write(Path(), text);
    Manager().Load();
    EXPECT_EQ(Read(File("skillsgroups.xml.bak")), text);
    EXPECT_EQ(Manager().Groups.size(), 7u);
    EXPECT_TRUE(Manager().get_ReadInFull());
    EXPECT_NE(Read(Path()).find("<group name=\"Bard\">"), std::string::npos);
    const auto errors = log.Texts("Error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("skillsgroups.xml: ", 0), 0u) << errors[0];
    // Log lines name the file but must not reveal the folder it lies in.
    EXPECT_EQ(log.Text().find(folder.string()), std::string::npos) << log.Text();
}

TEST_F(SkillsGroupManagerTest, SkillgrpMulGivesTheGameFoldersGroups) {
    UseSkills(58);
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::u16string> names;
        std::vector<Ids> ids;
    };
    // In the first row the numbers 1, 2, 0, 1 put skill 0 in group 1, skill 1 in group 2, skill 2
    // in group 0 and skill 3 in group 1 again. In the last row 2 is out of range for two groups
    // and uses up no skill, so the following 1 belongs to skill 0 and the 0 to skill 1.
    const Case cases[] = {
        {"narrow names",
         MulFile(3, {"Fighting", "A seventeen-chars"}, {1, 2, 0, 1}),
         {u"Miscellaneous", u"Fighting", u"A seventeen-chars"},
         {{2}, {0, 3}, {1}}},
        {"wide names", MulFile(2, {"Wide"}, {1, 0}, true), {u"Miscellaneous", u"Wide"}, {{1}, {0}}},
        // Group 2 of 2 is skipped and the next number goes to the same skill.
        {"a number equal to the count", MulFile(2, {"G"}, {2, 1, 0}), {u"Miscellaneous", u"G"}, {{1}, {0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(Mul(), c.file);
        Manager().Groups.clear();
        ASSERT_TRUE(Manager().LoadMULFile(Mul()));
        ASSERT_EQ(Names(), c.names);
        for (std::size_t i = 0; i < c.ids.size(); ++i)
            EXPECT_EQ(IdsOf(*Manager().Groups[i]), c.ids[i]) << i;
    }
    // Without a skills file the load sorts and saves the game folder's groups.
    Write(Mul(), MulFile(2, {"Fighting"}, {1, 1, 0}));
    // The direct calls above saved nothing, so there is still no skillsgroups.xml that Load would
    // prefer. It also replaces the groups left by the last case.
    Manager().Load();
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Miscellaneous", u"Fighting"}));
    EXPECT_EQ(IdsOf(*Manager().Groups[1]), (Ids{0, 1}));
    EXPECT_NE(Read(Path()).find("<group name=\"Fighting\">"), std::string::npos);
}

TEST_F(SkillsGroupManagerTest, ABrokenSkillgrpMulGivesTheBuiltInGroupsAndOneErrorLine) {
    // More skills than a group holds.
    UseSkills(61);
    // Puts all 61 skills in group 0, so the last one finds the group full.
    std::vector<std::int32_t> sixtyOne(61, 0);
    const std::pair<const char*, std::string> cases[] = {
        {"count 0", MulFile(0, {}, {})},
        {"negative count", MulFile(-5, {}, {})},
        {"names past the end", MulFile(4, {"A"}, {})},
        {"negative group number", MulFile(2, {"A"}, {1, -1})},
        {"a cut number", MulFile(2, {"A"}, {1}) + "\x01"},
        {"shorter than a count", "\x01\x00"},
        {"more than 60 skills in a group", MulFile(1, {}, sixtyOne)},
    };
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        Write(Mul(), file);
        // A capture of its own for each case, so that the count of error lines starts at zero.
        TestSupport::LogCapture lines;
        Manager().Groups.clear();
        EXPECT_FALSE(Manager().LoadMULFile(Mul()));
        // Groups filled before the fault must go too: in the row with a negative number, skill 0
        // already had its group.
        EXPECT_TRUE(Manager().Groups.empty());
        const auto errors = lines.Texts("Error");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(
            errors[0].rfind("Error while reading skillgrp.mul, using CRV defaults! exception given is: ", 0),
            0u);
        // LoadMULFile reports the failure but does not build the defaults itself; that is a
        // separate call, made on the empty list.
        Manager().MakeDefault();
        EXPECT_EQ(Manager().Groups.size(), 7u);
    }
}

} // namespace
