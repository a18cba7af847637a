// The last character per account and server, in lastcharacter.json, and the start-up override.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "config/CRVEnviroment.h"
#include "game/managers/LastCharacterManager.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

namespace {

using M = LastCharacterManager;

class LastCharacterManagerTest : public ::testing::Test {
protected:
    // The manager keeps its list and its override in static members, so they are cleared on both
    // sides of a test. Otherwise a list loaded from one test's folder would answer in the next.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        program = TestSupport::ScratchDir(std::string("lastcharacter-") + info->name());
        CRVEnviroment::SetProgramFolderForTests(program);
        M::ResetForTests();
    }
    void TearDown() override {
        M::ResetForTests();
        CRVEnviroment::SetProgramFolderForTests({});
    }
    std::filesystem::path Path() const { return program / "Data" / "Profiles" / "lastcharacter.json"; }
    std::string Read() const {
        std::ifstream in(Path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& text) const {
        std::filesystem::create_directories(Path().parent_path());
        std::ofstream(Path(), std::ios::binary) << text;
    }

    std::filesystem::path program;
};

// A second save for the same account and server changes the entry where it stands: Archer replaces
// Knight and stays first in the file. Each Save reaches the disk at once, as the file is read
// right after.
TEST_F(LastCharacterManagerTest, EachAccountAndServerKeepsItsOwnCharacterWithLetterCase) {
    M::Save("Bob", "Shard", "Knight");
    M::Save("bob", "Shard", "Mage");
    M::Save("Bob", "Other", "Smith");
    M::Save("Bob", "Shard", "Archer");
    EXPECT_EQ(Read(), R"([{"AccountName":"Bob","ServerName":"Shard","LastCharacterName":"Archer"},)"
                      R"({"AccountName":"bob","ServerName":"Shard","LastCharacterName":"Mage"},)"
                      R"({"AccountName":"Bob","ServerName":"Other","LastCharacterName":"Smith"}])");
    // Drops the list in memory, so the lookups below have to be answered from the file.
    M::ResetForTests();
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Bob", "Shard", "Archer"}, {"bob", "Shard", "Mage"}, {"Bob", "Other", "Smith"},
        {"BOB", "Shard", ""},       {"Bob", "shard", ""},     {"Eve", "Shard", ""}};
    for (const auto& [account, server, character] : cases)
        EXPECT_EQ(M::GetLastCharacter(account, server), character) << account << " " << server;
}

// The override answers for any account, even one with no entry. Saving the overriding name itself,
// Alt, leaves it in force, and saving a different one, Mage, clears it, so that the saved entry
// counts again.
TEST_F(LastCharacterManagerTest, TheOverrideWinsUntilAnotherCharacterIsSaved) {
    M::Save("Bob", "Shard", "Knight");
    M::OverrideName = "Alt";
    EXPECT_EQ(M::GetLastCharacter("Bob", "Shard"), "Alt");
    EXPECT_EQ(M::GetLastCharacter("Nobody", "Shard"), "Alt");
    M::Save("Bob", "Shard", "Alt");
    EXPECT_EQ(M::OverrideName, "Alt");
    M::Save("Bob", "Shard", "Mage");
    EXPECT_EQ(M::OverrideName, "");
    EXPECT_EQ(M::GetLastCharacter("Bob", "Shard"), "Mage");
}

TEST_F(LastCharacterManagerTest, AMissingFileAndFolderAreCreatedEmpty) {
    M::Load();
    EXPECT_EQ(Read(), "[]");
    // Entries is an optional: after a load it holds a value even when the list is empty, which is
    // how a loaded empty list differs from no list.
    ASSERT_TRUE(M::Entries.has_value());
    EXPECT_TRUE(M::Entries->empty());
}

// The cases are an object in place of the list, an element that is no object, a name of the wrong
// type, a list cut short, and text that is no JSON at all.
TEST_F(LastCharacterManagerTest, AFileThatIsNotSuchAListIsLoggedOnceAndReplacedByTheNextSave) {
    const std::string cases[] = {"{\"AccountName\":\"Bob\"}", "[1]", "[{\"AccountName\":5}]",
                                 "[{\"AccountName\":\"Bob\"", "not json"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        M::ResetForTests();
        Write(text);
        // Made anew for each case, so the count of one error covers this text only. The second
        // lookup must not read and report the file again.
        TestSupport::LogCapture log;
        EXPECT_EQ(M::GetLastCharacter("Bob", "Shard"), "");
        EXPECT_EQ(M::GetLastCharacter("Bob", "Shard"), "");
        const auto errors = log.Texts("Error");
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match only at the start, so this tests for a prefix and lets
        // parser details follow.
        EXPECT_EQ(errors[0].rfind(
                      "Error reading the file 'lastcharacter.json'; it may have gotten corrupted? Ignoring "
                      "the file until it gets overridden in the next save.",
                      0),
                  0u)
            << errors[0];
        EXPECT_EQ(log.Text().find(program.string()), std::string::npos);
        // Reading leaves the damaged file as it was; only Save overwrites it.
        EXPECT_EQ(Read(), text);
        M::Save("Bob", "Shard", "Knight");
        EXPECT_EQ(Read(), R"([{"AccountName":"Bob","ServerName":"Shard","LastCharacterName":"Knight"}])");
    }
}

TEST_F(LastCharacterManagerTest, NullNamesAndUnknownPropertiesAreRead) {
    Write(
        R"([{"Extra":1,"AccountName":"Bob","ServerName":null,"LastCharacterName":"K"},{"AccountName":"\u00c9ve","ServerName":"S","LastCharacterName":"\u4e2d"}])");
    EXPECT_EQ(M::GetLastCharacter("Bob", ""), "K");
    EXPECT_EQ(M::GetLastCharacter("\xC3\x89ve", "S"), "\xE4\xB8\xAD");
}

} // namespace
