#include "config/ConfigurationResolver.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/AppTestSupport.h"
#include "config/SettingsJsonContext.h"
#include "support/LogCapture.h"

namespace {

using AppTest::ReadFile;
using AppTest::WriteFile;
using TestSupport::LogCapture;

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 0777;
}

const JsonTypeInfo<Settings>& Description() {
    return SettingsJsonContext::get_Settings();
}

TEST(ConfigurationResolver, RepairDoublesEveryLoneBackslashAndKeepsRuns) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {R"("C:\Games\Data")", R"("C:\\Games\\Data")"},
        // A lone backslash is a separator even where it would start an escape.
        {R"("C:\new\table\bin")", R"("C:\\new\\table\\bin")"},
        {R"("D:\")", R"("D:\\")"},
        {R"("\\server\share")", R"("\\server\\share")"},
        {R"("a\\\b")", R"("a\\\b")"},
        {R"(\)", R"(\\)"},
        // The writer's escapes stay: control characters, quotation marks and surrogates.
        {R"("\u0022\u000A\u001f\uD83D\uDE00")", R"("\u0022\u000A\u001f\uD83D\uDE00")"},
        {R"("\\\u0022")", R"("\\\u0022")"},
        // Any other \u is a folder: C:\users, C:\ubeef, C:\u0041.
        {R"("C:\users\ubeef\u0041\u002")", R"("C:\\users\\ubeef\\u0041\\u002")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigurationResolver::RepairBackslashes(c.in), c.out) << c.in;
}

// Every character the writer escapes, alone, after a backslash, before one and between two, in
// each text of the record: the forced repair gives back what was written.
TEST(ConfigurationResolver, EveryEscapedCharacterReadsBackUnchangedNextToBackslashes) {
    std::vector<std::string> escaped = {"\"", "\U0001F600", "\U0010FFFF", "\U00010000"};
    for (char c = 1; c < 0x20; ++c)
        escaped.emplace_back(1, c);
    for (const std::string& e : escaped) {
        Settings settings;
        settings.Username = e;
        settings.Password = "\\" + e;
        settings.IP = e + "\\";
        settings.ClientVersion = "\\\\" + e + "\\\\";
        settings.Language = "C:\\new\\" + e + "table\\" + e;
        settings.LastServerName = e + e + "\\" + e + "u0022";
        settings.MapsLayouts = "\\u0022" + e;
        settings.Plugins = std::vector<std::string>{e, "\\" + e + "\\", "x\\uD83D" + e};
        const std::string text = ConfigurationResolver::Serialize(settings, Description());
        const auto read = ConfigurationResolver::Parse(text, Description(), /*repair=*/true);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, settings) << text;
    }
}

TEST(ConfigurationResolver, WhatTheWriterWroteReadsBackUnchangedAndTheFileStays) {
    Settings settings;
    settings.EldmoorOnlineDirectory = "C:\\Games\\Eldmoor\\";
    settings.LastServerName = "The \"Best\"\tshard\n\\x\U0001F600\x01\b";
    settings.MapsLayouts = "\\u0041 stays";
    settings.OverrideFile = "C:\\new\\table\\";
    const std::string text = ConfigurationResolver::Serialize(settings, Description());
    const auto read = ConfigurationResolver::Parse(text, Description(), /*repair=*/true);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, settings);

    const auto dir = TestSupport::ScratchDir("cfg-writer");
    const auto path = dir / "settings.json";
    ConfigurationResolver::Save(settings, path, Description());
    const auto loaded = ConfigurationResolver::TryLoad(path, Description(), true);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, settings);
    EXPECT_EQ(ReadFile(path), text);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.bad"));
}

TEST(ConfigurationResolver, HandWrittenWindowsPathsReadAsTyped) {
    // Typed with single backslashes; the second path alone makes the text no JSON.
    const char* const paths[] = {R"(C:\Games\bin\Data)", R"(C:\new\table)", R"(D:\)", R"(C:\Games\)"};
    const auto dir = TestSupport::ScratchDir("cfg-hand");
    for (const char* typed : paths) {
        SCOPED_TRACE(typed);
        const auto path = dir / "settings.json";
        WriteFile(path, std::string(R"({"eldmooronlinedirectory": ")") + typed +
                            R"(", "files_override": "E:\Vesmar\override.txt", "fps": 30})");
        const auto read = ConfigurationResolver::TryLoad(path, Description(), true);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->EldmoorOnlineDirectory, typed);
        EXPECT_EQ(read->OverrideFile, R"(E:\Vesmar\override.txt)");
        EXPECT_EQ(read->FPS, 30);
        EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.bad"));
    }
}

TEST(ConfigurationResolver, LoadHonoursByteOrderMarkAndReportsMissingFile) {
    LogCapture log;
    const auto dir = TestSupport::ScratchDir("cfg");
    WriteFile(dir / "s.json", "\xEF\xBB\xBF{\"fps\": 99}");
    const auto read = ConfigurationResolver::Load(dir / "s.json", Description(), true);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->FPS, 99);

    EXPECT_FALSE(ConfigurationResolver::Load(dir / "none.json", Description(), true));
    EXPECT_TRUE(log.Contains((dir / "none.json").string() + " not found.")) << log.Text();
}

TEST(ConfigurationResolver, TopLevelNullIsNoRecordAndOtherShapesFail) {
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
    ConfigurationResolver::Save(Settings{}, dir / "settings.json", Description());
    const std::string file = (dir / "settings.json").string();
    const auto errors = log.Texts("Error");
    ASSERT_EQ(errors.size(), 1u) << log.Text();
    EXPECT_EQ(errors[0].rfind("Cannot save " + file + ": cannot replace " + file + ": ", 0), 0u) << errors[0];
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
        EXPECT_EQ(ReadFile(dir / "settings.json.bad"), c.text) << c.name;
        EXPECT_EQ(log.Texts("Warning"),
                  std::vector<std::string>{path.string() + " could not be read; it was kept as " +
                                           (dir / "settings.json.bad").string()})
            << c.name;
    }
}

} // namespace
