/*
 * Checks how ProfessionLoader reads the begin/end blocks of Prof.txt into a list of top-level
 * entries, with categories paired with their member professions and a built-in "Advanced" entry at
 * the end. The fixture writes small game files into a scratch folder and loads clilocs and skills
 * before professions, because name ids and skill names are resolved through them. Further tests
 * cover malformed blocks, a missing file, an oversized file and defaults that depend on the client
 * version.
 */
#include "base/clilocs/ProfessionLoader.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "base/clilocs/SkillsLoader.h"
#include "support/GameDataWriter.h"
#include "support/TestPaths.h"
#include "support/TextDataWriter.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::GameDataWriter;
using T = TestSupport::TextDataWriter;
using Slots = ProfessionInfo::SkillSlots;
using Stats = ProfessionInfo::Stats;

class ProfessionTest : public ::testing::Test {
protected:
    // The folder gets 58 skills and a single cliloc text, so 1061300 is the one name id that can
    // be resolved; another id, such as 42, shows the fallback.
    void SetUp() override {
        dir_ = TestSupport::ScratchDir("professions");
        T::WriteSkills(dir_, T::StandardSkills(58));
        GameDataWriter::WriteFile(dir_ / "Cliloc.enu", T::ClilocFile({{1061300, "blade master"}}));
    }
    // Each call replaces the manager that owns the loader, so a reference from an earlier call
    // dangles afterwards. Finish the checks on one result before loading the next text.
    ProfessionLoader& Load(std::string_view text, std::int32_t version = 0x07003200) {
        GameDataWriter::WriteText(dir_ / "Prof.txt", text);
        manager_ = std::make_unique<EOFileManager>(version, dir_, EOFilesOverrideMap(""));
        manager_->get_Clilocs()->Load("enu");
        manager_->get_Skills()->Load();
        manager_->get_Professions()->Load();
        return *manager_->get_Professions();
    }
    void TearDown() override {
        // A test that builds its own manager never calls Load, which leaves this pointer null.
        if (manager_)
            manager_->Dispose();
    }
    std::filesystem::path dir_;
    std::unique_ptr<EOFileManager> manager_;
};

TEST_F(ProfessionTest, CategoriesCollectTheirMembersAndAdvancedComesLast) {
    ProfessionLoader& loader =
        Load("begin\n name Fighters\n truename fighters\n type category\n toplevel TRUE\n"
             " children warrior, paladin\n gump 5577\nend\n"
             "begin\n name Warrior\n truename warrior\n type profession\n desc 3\nend\n"
             "begin\n name Lost\n truename lost\n type profession\nend\n"
             "begin\n name \"Holy Paladin\"  ; a comment\n truename paladin\n type x\nend\n");
    const auto& list = loader.get_Professions();
    // Four blocks give two entries: the category and "Advanced". "Warrior" and "Holy Paladin" move
    // under the category because its children line lists their truename, while "Lost" is neither
    // top level nor a child and disappears.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].first->Name, u"Fighters");
    EXPECT_EQ(list[0].first->Type, ProfessionLoaderType::Category);
    EXPECT_TRUE(list[0].first->TopLevel);
    EXPECT_EQ(list[0].first->Graphic, 5577);
    EXPECT_FALSE(list[0].first->Children); // discarded after loading
    ASSERT_TRUE(list[0].second);
    ASSERT_EQ(list[0].second->size(), 2u);
    EXPECT_EQ((*list[0].second)[0]->Name, u"Warrior");
    EXPECT_EQ((*list[0].second)[0]->DescriptionIndex, 3);
    // The quotes keep the two words together, and the text after the semicolon is ignored.
    EXPECT_EQ((*list[0].second)[1]->Name, u"Holy Paladin");
    // The unknown type "x" falls back to a profession instead of ending the file.
    EXPECT_EQ((*list[0].second)[1]->Type, ProfessionLoaderType::Profession);
    // A profession keeps four empty slots when it names no skill.
    EXPECT_EQ((*list[0].second)[0]->SkillDefVal, (Slots{{{255, 0}, {255, 0}, {255, 0}, {255, 0}}}));
    EXPECT_EQ((*list[0].second)[0]->StatsVal, (Stats{0, 0, 0}));

    const ProfessionInfo& advanced = *list[1].first;
    EXPECT_EQ(advanced.Name, u"Advanced");
    EXPECT_EQ(advanced.TrueName, u"advanced");
    EXPECT_EQ(advanced.Localization, 1061176);
    EXPECT_EQ(advanced.Description, 1061226);
    EXPECT_EQ(advanced.Graphic, 0x15A9);
    EXPECT_EQ(advanced.DescriptionIndex, -1);
    // Only a category carries a member list, so here the optional is empty rather than an empty
    // list.
    EXPECT_FALSE(list[1].second);
    EXPECT_EQ(advanced.SkillDefVal, (Slots{{{0, 30}, {0, 30}, {0, 30}, {0, 30}}}));
}

TEST_F(ProfessionTest, SkillsStatsNamesAndFlags) {
    ProfessionLoader& loader =
        Load("begin\n type profession\n toplevel yes\nend\n"
             "begin\n type profession\n toplevel true\n name old\n nameid 1061300\n"
             " descid 1061301\n"
             " skill Alchemy 10\n skill evaluateintelligence 20\n skill Nothing 99\n"
             " skill Anatomy\n skill Tactics 30\n skill Healing x\n skill Magery 50\n"
             " stat str 60\n stat int bad\n stat dex 25\n stat luck 9\nend\n"
             "begin\n type profession\n toplevel true\n name \"keep me\"\n nameid 42\nend\n");
    const auto& list = loader.get_Professions();
    ASSERT_EQ(list.size(), 3u); // "toplevel yes" is not top level: dropped
    const ProfessionInfo& p = *list[0].first;
    // The cliloc text replaces "old", and its words are capitalised.
    EXPECT_EQ(p.Name, u"Blade Master");
    EXPECT_EQ(p.Localization, 1061300);
    EXPECT_EQ(p.Description, 1061301);
    // Five skill lines: the fifth overwrites slot 0.
    EXPECT_EQ(p.SkillDefVal, (Slots{{{25, 50}, {16, 20}, {27, 30}, {17, 0}}}));
    // The order is str, int, dex. The unreadable "bad" leaves 0, and the unknown stat "luck" is
    // ignored.
    EXPECT_EQ(p.StatsVal, (Stats{60, 0, 25}));
    // Id 42 has no cliloc text, so the name from the file stays, but it is capitalised all the
    // same.
    EXPECT_EQ(list[1].first->Name, u"Keep Me");
}

TEST_F(ProfessionTest, ABlockWithoutTypeStopsTheFileAndAMissingEndSkipsTheNextBlock) {
    ProfessionLoader& untyped = Load("begin\n name A\n type profession\n toplevel true\nend\n"
                                     "begin\n name B\nend\n"
                                     "begin\n name C\n type profession\n toplevel true\nend\n");
    // Block B has no type, which ends the reading there: A was already stored, C is never reached,
    // and "Advanced" is still added.
    ASSERT_EQ(untyped.get_Professions().size(), 2u);
    EXPECT_EQ(untyped.get_Professions()[0].first->Name, u"A");

    ProfessionLoader& open = Load("begin\n name A\n type profession\n toplevel true\n"
                                  "begin\n name B\n type profession\n toplevel true\nend\n"
                                  "begin\n name C\n type profession\n toplevel true\nend\n");
    // Without its "end", A stays valid but the following "begin" is used up, so B is lost and
    // reading resumes at C. With "Advanced" that makes three.
    ASSERT_EQ(open.get_Professions().size(), 3u);
    EXPECT_EQ(open.get_Professions()[0].first->Name, u"A");
    EXPECT_EQ(open.get_Professions()[1].first->Name, u"C");
}

TEST_F(ProfessionTest, WithoutAFileOnlyAdvancedAndAnOversizedFileFails) {
    std::filesystem::remove(dir_ / "Prof.txt");
    // Neither clilocs nor skills are loaded here; a missing Prof.txt must not need them. The
    // version lies just below 0x07001000, so the older defaults apply, with 0 in the third slot.
    EOFileManager manager(0x07000FFF, dir_, EOFilesOverrideMap(""));
    manager.get_Professions()->Load();
    ASSERT_EQ(manager.get_Professions()->get_Professions().size(), 1u);
    EXPECT_EQ(manager.get_Professions()->get_Professions()[0].first->SkillDefVal,
              (Slots{{{0, 50}, {0, 50}, {0, 0}, {0, 50}}}));

    // One byte over the limit: 1048576 + 1 = 1048577, the number the message has to quote.
    GameDataWriter::WriteText(dir_ / "Prof.txt", std::string(ProfessionLoader::MaxFileSize + 1, ' '));
    EOFileManager big(0x07003200, dir_, EOFilesOverrideMap(""));
    try {
        big.get_Professions()->Load();
        // Without this line the test would pass if Load threw nothing.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(
            std::string(e.what()).find(" exceeds the maximum 1Megabyte allowed size for a string text file"),
            std::string::npos);
        EXPECT_NE(std::string(e.what()).find("-> 1048577 file size"), std::string::npos);
    }
}

TEST(ProfessionInfoTest, DefaultsByClientVersion) {
    // 0x07000FFF and 0x07001000 are neighbours, which pins the version where the defaults change.
    EXPECT_EQ(ProfessionInfo::GetDefaults(0x07000FFF).first, (Slots{{{0, 50}, {0, 50}, {0, 0}, {0, 50}}}));
    EXPECT_EQ(ProfessionInfo::GetDefaults(0x07000FFF).second, (Stats{60, 10, 10}));
    EXPECT_EQ(ProfessionInfo::GetDefaults(0x07001000).first, (Slots{{{0, 30}, {0, 30}, {0, 30}, {0, 30}}}));
    EXPECT_EQ(ProfessionInfo::GetDefaults(0x07001000).second, (Stats{60, 15, 15}));
    // Key words ignore case but must match as a whole: "begins" gives 0, the code for an unknown
    // word, although it starts with "begin".
    EXPECT_EQ(ProfessionLoader::GetKeyCode(u"BEGIN"), 1);
    EXPECT_EQ(ProfessionLoader::GetKeyCode(u"descid"), 18);
    EXPECT_EQ(ProfessionLoader::GetKeyCode(u"begins"), 0);
}

} // namespace
