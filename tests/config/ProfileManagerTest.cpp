#include "config/ProfileManager.h"

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "config/ConfigurationResolver.h"
#include "config/ProfileJsonContext.h"
#include "support/LogCapture.h"

namespace {

using AppTest::ReadFile;
using AppTest::WriteFile;

class ProfileManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = TestSupport::ScratchDir("program");
        AppTest::ResetGlobals(program);
        root = program / "Data" / "Profiles";
    }
    void TearDown() override { AppTest::ResetGlobals(); }

    void WriteProfile(const std::filesystem::path& path, const Profile& profile) {
        ConfigurationResolver::Save(profile, path, ProfileJsonContext::get_Profile());
    }

    std::filesystem::path program;
    std::filesystem::path root;
};

TEST_F(ProfileManagerTest, RootIsUnderTheProgramFolderUnlessConfigured) {
    Settings::Current->ProfilesPath = " \t";
    EXPECT_EQ(ProfileManager::RootPath(), root);
    // Fixed for the run.
    Settings::Current->ProfilesPath = "/elsewhere";
    EXPECT_EQ(ProfileManager::RootPath(), root);

    ProfileManager::ResetForTests();
    EXPECT_EQ(ProfileManager::RootPath(), "/elsewhere");
}

TEST_F(ProfileManagerTest, FirstEntryGetsBuiltInDefaultsAndFoldersButNoFile) {
    ProfileManager::Load("Vesmar", "alice", "Hero");
    ASSERT_TRUE(ProfileManager::Current);
    ASSERT_TRUE(ProfileManager::Global);
    const Profile& p = *ProfileManager::Current;
    EXPECT_EQ(p.Username, "alice");
    EXPECT_EQ(p.ServerName, "Vesmar");
    EXPECT_EQ(p.CharacterName, "Hero");
    EXPECT_EQ(p.VesmarDefaults, 3);
    EXPECT_EQ(p.WindowClientBounds, (Point2{600, 480}));
    EXPECT_EQ(ProfileManager::Global->MaxJournalFiles, 100);
    EXPECT_EQ(ProfileManager::CharacterFolder, root / "alice" / "Vesmar" / "Hero");
    EXPECT_TRUE(std::filesystem::is_directory(ProfileManager::CharacterFolder));
    EXPECT_FALSE(std::filesystem::exists(ProfileManager::CharacterFolder / "profile.json"));
    EXPECT_FALSE(std::filesystem::exists(root / "globalprofile.json"));
}

TEST_F(ProfileManagerTest, SlashesAndNulsAreRemovedFromFolderNamesOnly) {
    const std::string character("A/B\0C", 5);
    ProfileManager::Load("srv", "acc", character);
    EXPECT_EQ(ProfileManager::CharacterFolder, root / "acc" / "srv" / "ABC");
    EXPECT_EQ(ProfileManager::Current->CharacterName, character);
}

TEST_F(ProfileManagerTest, UnusableNamesAreRefusedBeforeAnyFolderIsMade) {
    ProfileManager::Load("srv", "acc", "Kept");
    const auto kept = ProfileManager::Current;
    std::filesystem::remove_all(root / "acc");
    const std::string cases[] = {"", ".", "..", "/", "./", "/../", std::string("\0", 1)};
    for (const std::string& name : cases) {
        EXPECT_THROW(ProfileManager::Load("srv", "acc", name), ProfileManager::InvalidProfile) << name;
        EXPECT_THROW(ProfileManager::Load(name, "acc", "c"), ProfileManager::InvalidProfile) << name;
        EXPECT_THROW(ProfileManager::Load("srv", name, "c"), ProfileManager::InvalidProfile) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(root / "acc"));
    EXPECT_FALSE(std::filesystem::exists(program / "Data" / "c"));
    EXPECT_EQ(ProfileManager::Current, kept);
}

TEST_F(ProfileManagerTest, OneTimeProductDefaults) {
    const struct {
        int counter;
        bool lights;
        bool resume;
        int closeType;
        bool lightsAfter;
        bool resumeAfter;
        int closeAfter;
        int counterAfter;
    } cases[] = {
        {0, false, false, 0, true, true, 2, 3},   {-4, false, false, 1, true, true, 1, 3},
        {1, false, false, 0, false, true, 2, 3},  {2, false, false, 0, false, false, 2, 3},
        {3, false, false, 0, false, false, 0, 3}, {7, false, false, 0, false, false, 0, 7},
    };
    for (const auto& c : cases) {
        Profile p;
        p.VesmarDefaults = c.counter;
        p.UseColoredLights = p.UseDarkNights = c.lights;
        p.VesmarAssistantResume = c.resume;
        p.CloseHealthBarType = c.closeType;
        ProfileManager::ApplyVesmarDefaults(p);
        SCOPED_TRACE(c.counter);
        EXPECT_EQ(p.UseColoredLights, c.lightsAfter);
        EXPECT_EQ(p.UseDarkNights, c.lightsAfter);
        EXPECT_EQ(p.VesmarAssistantResume, c.resumeAfter);
        EXPECT_EQ(p.CloseHealthBarType, c.closeAfter);
        EXPECT_EQ(p.VesmarDefaults, c.counterAfter);
    }
}

TEST_F(ProfileManagerTest, WindowBoundsAreAtLeast600By480) {
    const std::pair<Point2, Point2> cases[] = {{{500, 900}, {600, 900}},
                                               {{800, 300}, {800, 480}},
                                               {{-1, -1}, {600, 480}},
                                               {{1920, 1080}, {1920, 1080}}};
    for (const auto& [in, out] : cases) {
        Profile p;
        p.Username = p.ServerName = p.CharacterName = "x";
        p.WindowClientBounds = in;
        ProfileManager::ValidateFields(p);
        EXPECT_EQ(p.WindowClientBounds, out) << in.X << "x" << in.Y;
    }
    Profile unnamed;
    EXPECT_THROW(ProfileManager::ValidateFields(unnamed), ProfileManager::InvalidProfile);
}

TEST_F(ProfileManagerTest, LoadReadsTheCharactersFileAndAppliesChecks) {
    Profile stored;
    stored.VesmarDefaults = 1;
    stored.CloseHealthBarType = 0;
    stored.UseColoredLights = false;
    stored.WindowClientBounds = {500, 900};
    stored.SoundVolume = 42;
    WriteProfile(root / "acc" / "srv" / "chr" / "profile.json", stored);
    ProfileManager::Load("srv", "acc", "chr");
    const Profile& p = *ProfileManager::Current;
    EXPECT_EQ(p.SoundVolume, 42);
    EXPECT_FALSE(p.UseColoredLights);
    EXPECT_TRUE(p.VesmarAssistantResume);
    EXPECT_EQ(p.CloseHealthBarType, 2);
    EXPECT_EQ(p.VesmarDefaults, 3);
    EXPECT_EQ(p.WindowClientBounds, (Point2{600, 900}));
}

TEST_F(ProfileManagerTest, SavedDefaultStartsNewCharactersUnderTheirOwnNames) {
    ProfileManager::Load("srv", "acc", "First");
    ProfileManager::Current->SoundVolume = 13;
    ProfileManager::Global->MaxJournalFiles = 7;
    ProfileManager::SetProfileAsDefault(*ProfileManager::Current);
    const std::string defaultText = ReadFile(root / "default.json");
    EXPECT_EQ(defaultText.find("First"), std::string::npos);
    EXPECT_NE(ReadFile(root / "globalprofile.json").find("\"max_journal_files\": 7"), std::string::npos);

    ProfileManager::Load("srv", "bob", "Second");
    EXPECT_EQ(ProfileManager::Current->SoundVolume, 13);
    EXPECT_EQ(ProfileManager::Current->CharacterName, "Second");
    EXPECT_EQ(ProfileManager::Current->Username, "bob");
    EXPECT_EQ(ProfileManager::Global->MaxJournalFiles, 7);
}

TEST_F(ProfileManagerTest, SaveWithoutGlobalProfileWritesOnlyTheGivenFile) {
    ProfileManager::Save(Profile{}, program / "out", "profile.json");
    EXPECT_EQ(ReadFile(program / "out" / "profile.json"), AppTest::Golden("profile-defaults.json"));
    EXPECT_FALSE(std::filesystem::exists(root / "globalprofile.json"));
}

TEST_F(ProfileManagerTest, BrokenFilesAreKeptAsBadAndFallBack) {
    TestSupport::LogCapture log;
    Profile fallback;
    fallback.MusicVolume = 5;
    WriteProfile(root / "default.json", fallback);
    const auto folder = root / "acc" / "srv" / "chr";
    WriteFile(folder / "profile.json", R"({"enable_sound": 0})");
    WriteFile(root / "globalprofile.json", "{broken");
    ProfileManager::Load("srv", "acc", "chr");
    EXPECT_EQ(ProfileManager::Current->MusicVolume, 5);
    EXPECT_EQ(ProfileManager::Global->MaxJournalFiles, 100);
    EXPECT_EQ(ReadFile(folder / "profile.json.bad"), R"({"enable_sound": 0})");
    EXPECT_EQ(ReadFile(root / "globalprofile.json.bad"), "{broken");
    EXPECT_TRUE(log.Contains((folder / "profile.json.bad").string())) << log.Text();

    // The next save replaces the broken files with good ones.
    ProfileManager::Save(*ProfileManager::Current, ProfileManager::CharacterFolder, "profile.json");
    EXPECT_TRUE(
        ConfigurationResolver::Load(folder / "profile.json", ProfileJsonContext::get_Profile(), false));
    EXPECT_TRUE(ConfigurationResolver::Load(root / "globalprofile.json",
                                            ProfileJsonContext::get_GlobalProfile(), false));
}

} // namespace
