/*
 * Checks how SkillsLoader reads the skill files, completes short ones from a built-in table and
 * keeps a sorted view for display. An entry holds its current Name beside LoadedName, so renaming
 * for a translation can be undone. The fixture writes the skill files, then builds a manager and
 * loads only the skills. Other tests cover missing files, translated names and patches from
 * verdata.mul.
 */
#include "base/clilocs/SkillsLoader.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "base/text/HardCodedName.h"
#include "core/Utf.h"
#include "base/text/Vesmar.h"
#include "support/GameDataWriter.h"
#include "support/SampleGameFolder.h"
#include "support/TestPaths.h"
#include "support/TextDataWriter.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::GameDataWriter;
using T = TestSupport::TextDataWriter;

class SkillsTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = TestSupport::ScratchDir("skills"); }
    // Writes the files before the manager is built. The next call destroys that manager, so the
    // returned loader must not be used after it.
    SkillsLoader& Load(const std::vector<T::Skill>& skills) {
        T::WriteSkills(dir_, skills);
        manager_ = std::make_unique<EOFileManager>(0x07003200, dir_, EOFilesOverrideMap(""));
        manager_->get_Skills()->Load();
        return *manager_->get_Skills();
    }
    std::filesystem::path dir_;
    std::unique_ptr<EOFileManager> manager_;
};

TEST_F(SkillsTest, TheBuiltInTableCompletesShortFiles) {
    struct Case {
        std::size_t fileSkills;
        std::size_t listed;
        std::int32_t lastIndex;
    };
    // The built-in table adds indexes 52 to 57 to a file of 52 skills. A file of 46 gets only 49
    // to 57, because 46 to 48 are not filled in: 46 + 9 = 55 entries. Files longer than the table
    // keep their extra skills.
    const Case cases[] = {{58, 58, 57}, {52, 58, 57}, {46, 55, 57}, {49, 58, 57}, {60, 60, 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileSkills);
        // Only 58 standard skills are requested; the loop below adds "Extra 58" and "Extra 59" for
        // the case of 60.
        std::vector<T::Skill> skills = T::StandardSkills(std::min<std::size_t>(c.fileSkills, 58));
        while (skills.size() < c.fileSkills)
            skills.push_back({"Extra " + std::to_string(skills.size())});
        SkillsLoader& loader = Load(skills);
        ASSERT_EQ(loader.get_Skills().size(), c.listed);
        EXPECT_EQ(loader.get_Skills().back()->Index, c.lastIndex);
    }
    SkillsLoader& loader = Load(T::StandardSkills(52));
    EXPECT_EQ(loader.get_Skills()[52]->Name, u"Bushido");
    EXPECT_EQ(loader.get_Skills()[56]->Name, u"Imbuing");
    EXPECT_TRUE(loader.get_Skills()[56]->HasAction);
    EXPECT_FALSE(loader.get_Skills()[57]->HasAction);

    SkillsLoader& gap = Load(T::StandardSkills(46));
    // After a gap, position and index differ: position 46 holds skill 49. Find goes by index and
    // returns null for 47, so indexing the list with a skill number would give a wrong entry here.
    EXPECT_EQ(gap.get_Skills()[46]->Index, 49);
    EXPECT_EQ(gap.get_Skills()[46]->Name, u"Necromancy");
    EXPECT_EQ(gap.Find(47), nullptr);
    EXPECT_EQ(gap.Find(50)->Name, u"Focus");
}

TEST_F(SkillsTest, InvalidRecordsUseNoIndexAndPaddingIsRemoved) {
    SkillsLoader& loader = Load({{"Alpha", true, false, 5}, {"", false, true}, {"Beta", false, false, 0}});
    ASSERT_GE(loader.get_Skills().size(), 2u);
    EXPECT_EQ(loader.get_Skills()[0]->Name, u"Alpha");
    EXPECT_TRUE(loader.get_Skills()[0]->HasAction);
    // The nameless second record is dropped without using up a number, so "Beta" gets index 1 and
    // not 2.
    EXPECT_EQ(loader.get_Skills()[1]->Index, 1);
    EXPECT_EQ(loader.get_Skills()[1]->Name, u"Beta");
    EXPECT_EQ(loader.get_Skills()[1]->LoadedName, u"Beta");
    // Loaded once.
    loader.Load();
    // Two skills from the file plus the built-in 49 to 57 make 11. A second Load that read again
    // would change this count.
    EXPECT_EQ(loader.get_Skills().size(), 11u);
}

TEST_F(SkillsTest, SortedByCodeUnitsAndRenamedBackToTheLoadedNames) {
    SkillsLoader& loader = Load({{"Animal Lore"}, {"anatomy"}, {"Anatomy"}, {"Zoology"}});
    std::vector<std::u16string> sorted;
    for (const auto& s : loader.get_SortedSkills())
        sorted.push_back(s->Name);
    // Comparing code units puts capitals before small letters, so "anatomy" sorts behind
    // "Zoology". "Bushido" comes from the built-in table.
    EXPECT_EQ(std::vector<std::u16string>(sorted.begin(), sorted.begin() + 3),
              (std::vector<std::u16string>{u"Anatomy", u"Animal Lore", u"Bushido"}));
    EXPECT_EQ(sorted.back(), u"anatomy");

    // Renaming rebuilds the sorted view but leaves the main list in index order, as the two checks
    // below show.
    loader.Rename([](const SkillEntry& s) -> std::optional<std::u16string> {
        return s.Index == 3 ? std::optional<std::u16string>(u"Aardvarks") : std::nullopt;
    });
    EXPECT_EQ(loader.get_SortedSkills()[0]->Name, u"Aardvarks");
    EXPECT_EQ(loader.get_Skills()[0]->Name, u"Animal Lore");
    // An empty result means the loaded name, so a rename that returns nothing for the skills
    // restores them: "Aardvarks" becomes "Zoology" again.
    loader.Rename([](const SkillEntry&) { return std::optional<std::u16string>(); });
    EXPECT_EQ(loader.get_Skills()[3]->Name, u"Zoology");
    EXPECT_EQ(loader.get_Skills()[3]->ToString(), u"Zoology");
}

TEST_F(SkillsTest, MissingFilesNameTheirPath) {
    EOFileManager manager(0x07003200, dir_, EOFilesOverrideMap(""));
    try {
        manager.get_Skills()->Load();
        // Reached only if Load does not throw, which would otherwise go unnoticed.
        FAIL() << "no error";
    } catch (const EOFileLoader::FileNotFoundError& e) {
        EXPECT_EQ(std::string(e.what()), (dir_ / "skills.mul").string());
    }
    // The data file alone is not enough. A failed Load does not count as loaded, so the same
    // manager tries again and throws once more.
    GameDataWriter::WriteFile(dir_ / "skills.mul", {1, 'A'});
    EXPECT_THROW(manager.get_Skills()->Load(), EOFileLoader::FileNotFoundError);
}

TEST_F(SkillsTest, TranslationsRenameThroughTheClilocs) {
    GameDataWriter::WriteFile(dir_ / "Cliloc.enu", T::ClilocFile({{1044060, "Alchemy"}}));
    SkillsLoader& skills = Load(T::StandardSkills(58));
    ClilocLoader& clilocs = *manager_->get_Clilocs();
    // The source has to be set before the clilocs are loaded, as the folder holds only the English
    // file and the PTB texts come from this function.
    clilocs.set_TranslationSource(&Vesmar::Clilocs);
    clilocs.Load("PTB");
    Vesmar::TranslateSkills(skills);
    EXPECT_EQ(skills.get_Skills()[0]->Name, u"Alquimia");
    // LoadedName keeps the text of the skill file through the translation.
    EXPECT_EQ(skills.get_Skills()[0]->LoadedName, u"Alchemy");
    manager_->Dispose();
}

TEST(HardCodedNameTest, NamesByIndex) {
    EXPECT_EQ(HardCodedNames::Of(0), "Alchemy");
    EXPECT_EQ(HardCodedNames::Of(static_cast<int>(HardCodedName::Musicanship)), "Musicanship");
    EXPECT_EQ(HardCodedNames::Of(16), "EvaluateIntelligence");
    EXPECT_EQ(HardCodedNames::Of(57), "Throwing");
    // An index past the last name, 57, gives the number itself as text.
    EXPECT_EQ(HardCodedNames::Of(58), "58");
}

} // namespace

namespace {

TEST_F(SkillsTest, VerdataRenamesSingleSkillsButKeepsTheLoadedName) {
    // A whole folder, whose verdata.mul then holds skill records only.
    TestSupport::SampleGameFolder::Write(dir_);
    GameDataWriter::ByteWriter patched;
    // A skill record is an action flag, the name and padding; the padding must not end up in the
    // name.
    patched.U8(1).Raw("Brewing").Fill(3);
    // Block 0 renames a skill. Block 58 lies past the built-in indexes, and loading has to get
    // through it. Block 2 holds only the flag byte.
    GameDataWriter::WriteFile(dir_ / "verdata.mul",
                              GameDataWriter::Verdata({{.fileId = 16, .blockId = 0, .data = patched.Get()},
                                                       {.fileId = 16, .blockId = 58, .data = patched.Get()},
                                                       {.fileId = 16, .blockId = 2, .data = {0}}}));
    EOFileManager manager(0x07003200, dir_, EOFilesOverrideMap(""));
    manager.Load(true, "enu", std::nullopt);
    const auto& skills = manager.get_Skills()->get_Skills();
    EXPECT_EQ(skills[0]->Name, u"Brewing");
    EXPECT_TRUE(skills[0]->HasAction);
    // The patch changes Name alone; LoadedName still comes from the skill files.
    EXPECT_EQ(skills[0]->LoadedName, u"Alchemy");
    // A record without name bytes blanks the name but keeps the entry, so later skills do not move
    // up.
    EXPECT_EQ(skills[2]->Name, u"");
    EXPECT_FALSE(skills[2]->HasAction);
    manager.Dispose();
}

} // namespace
