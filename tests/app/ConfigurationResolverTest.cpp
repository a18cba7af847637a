/*
 * Checks how settings travel between JSON text, files and the Settings record. Reading can first
 * repair lone backslashes, then parses by the type description; saving writes a temporary file
 * beside the target and renames it into place. Parse throws on a wrong shape, while a missing
 * file, a failed save and a broken file are reported in the log, so LogCapture is created before
 * the call it watches.
 */
#include "app/config/ConfigurationResolver.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "AppTestSupport.h"
#include "app/config/SettingsJsonContext.h"
#include "support/LogCapture.h"

namespace {

using AppTest::ReadFile;
using AppTest::WriteFile;
using TestSupport::LogCapture;

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    // Keeps the nine permission bits and drops the file type, so the result compares directly with
    // 0600.
    return info.st_mode & 0777;
}

const JsonTypeInfo<Settings>& Description() {
    return SettingsJsonContext::get_Settings();
}

TEST(ConfigurationResolver, RepairDoublesOnlyBackslashesThatAreNoEscape) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {R"("C:\Games\Data")", R"("C:\\Games\\Data")"},
        {R"("a\"b")", R"("a\"b")"},
        {R"("\\server\share")", R"("\\server\\share")"},
        {R"("\u00e9\u12")", R"("\u00e9\\u12")"},
        {R"("\n\t\/")", R"("\n\t\/")"},
        {R"("end\)", R"("end\\)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigurationResolver::RepairBackslashes(c.in), c.out) << c.in;
}

TEST(ConfigurationResolver, ForcedRepairNeverChangesWhatTheWriterWrote) {
    Settings settings;
    settings.EldmoorOnlineDirectory = "C:\\Games\\Eldmoor\\";
    settings.LastServerName = "The \"Best\"\tshard\n\\x\U0001F600\x01";
    // Text that merely looks like an escape is written with two backslashes; a repair that took
    // the pair apart would change the value read back.
    settings.MapsLayouts = "\\u0041 stays";
    const std::string text = ConfigurationResolver::Serialize(settings, Description());
    const auto read = ConfigurationResolver::Parse(text, Description(), /*repair=*/true);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, settings);
}

TEST(ConfigurationResolver, HandWrittenWindowsPathsRead) {
    const auto read = ConfigurationResolver::Parse(
        R"({"eldmooronlinedirectory": "C:\Games\Data", "fps": 30})", Description(), true);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->EldmoorOnlineDirectory, "C:\\Games\\Data");
    EXPECT_EQ(read->FPS, 30);
}

TEST(ConfigurationResolver, LoadHonoursByteOrderMarkAndReportsMissingFile) {
    LogCapture log;
    const auto dir = TestSupport::ScratchDir("cfg");
    // The three mark bytes stand before the opening brace, where a JSON parser would otherwise
    // reject them.
    WriteFile(dir / "s.json", "\xEF\xBB\xBF{\"fps\": 99}");
    const auto read = ConfigurationResolver::Load(dir / "s.json", Description(), true);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->FPS, 99);

    EXPECT_FALSE(ConfigurationResolver::Load(dir / "none.json", Description(), true));
    EXPECT_TRUE(log.Contains((dir / "none.json").string() + " not found.")) << log.Text();
}

TEST(ConfigurationResolver, TopLevelNullIsNoRecordAndOtherShapesFail) {
    // null gives an empty result without an exception, which callers must tell apart from the
    // JsonException for a wrong shape.
    EXPECT_FALSE(ConfigurationResolver::Parse("null", Description(), false));
    EXPECT_THROW(ConfigurationResolver::Parse("[]", Description(), false), JsonException);
    EXPECT_THROW(ConfigurationResolver::Parse("42", Description(), false), JsonException);
}

TEST(ConfigurationResolver, SaveCreatesFoldersAndReplacesTheFileWhole) {
    const auto dir = TestSupport::ScratchDir("cfg");
    const auto path = dir / "a" / "b" / "settings.json";
    Settings settings;
    settings.FPS = 144;
    ConfigurationResolver::Save(settings, path, Description());
    EXPECT_EQ(ReadFile(path), ConfigurationResolver::Serialize(settings, Description()));
    EXPECT_FALSE(std::filesystem::exists(dir / "a" / "b" / "settings.json.tmp"));
}

TEST(ConfigurationResolver, OwnerOnlyFilesAre0600EvenOverAnOlderWiderFile) {
    const auto dir = TestSupport::ScratchDir("cfg");
    const auto path = dir / "settings.json";
    WriteFile(path, "{}");
    ::chmod(path.c_str(), 0644);
    // The leftover temporary file matters because a mode given at creation has no effect on a file
    // that exists; its 0666 must not carry over to the saved settings.
    WriteFile(dir / "settings.json.tmp", "stale");
    ::chmod((dir / "settings.json.tmp").c_str(), 0666);
    ConfigurationResolver::Save(Settings{}, path, Description());
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(ConfigurationResolver, FailedSaveIsLoggedAndKeepsTheOldFile) {
    LogCapture log;
    const auto dir = TestSupport::ScratchDir("cfg");
    // A folder where the file should be: the rename cannot replace it.
    std::filesystem::create_directories(dir / "settings.json");
    // Save returns normally on failure, so the log is where the error shows, and the temporary
    // file is removed.
    ConfigurationResolver::Save(Settings{}, dir / "settings.json", Description());
    EXPECT_TRUE(log.Contains("Error")) << log.Text();
    EXPECT_TRUE(log.Contains("Cannot save " + (dir / "settings.json").string())) << log.Text();
    EXPECT_TRUE(std::filesystem::is_directory(dir / "settings.json"));
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.tmp"));
}

TEST(ConfigurationResolver, TryLoadKeepsABrokenFileAsBad) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"syntax", "{\"fps\": 60,,}"},
        {"type", "{\"fps\": \"60\"}"},
        {"shape", "[1]"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const auto dir = TestSupport::ScratchDir(c.name);
        const auto path = dir / "settings.json";
        WriteFile(path, c.text);
        EXPECT_FALSE(ConfigurationResolver::TryLoad(path, Description(), true)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
        // The text is kept unchanged under the new name, so hand-made edits can still be
        // recovered.
        EXPECT_EQ(ReadFile(dir / "settings.json.bad"), c.text) << c.name;
        EXPECT_TRUE(log.Contains("Warning")) << log.Text();
        EXPECT_TRUE(log.Contains((dir / "settings.json.bad").string())) << log.Text();
    }
}

} // namespace
