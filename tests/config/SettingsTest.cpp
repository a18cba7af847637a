#include "config/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/AppTestSupport.h"
#include "config/ConfigurationResolver.h"
#include "config/SettingsJsonContext.h"

namespace {

using AppTest::ReadFile;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::ScratchDir("program");
        AppTest::ResetGlobals(folder);
    }
    void TearDown() override { AppTest::ResetGlobals(); }

    static Settings Parse(const std::string& text) {
        auto read = ConfigurationResolver::Parse(text, SettingsJsonContext::get_Settings(), true);
        EXPECT_TRUE(read);
        return read.value_or(Settings{});
    }

    std::filesystem::path folder;
};

TEST_F(SettingsTest, DefaultsAreWrittenExactlyAsTheGoldenFile) {
    Settings{}.Save();
    const auto path = folder / "settings.json";
    EXPECT_EQ(ReadFile(path), AppTest::Golden("settings-defaults.json"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SettingsTest, SettingsPathFollowsTheOverride) {
    EXPECT_EQ(Settings::GetSettingsFilepath(), folder / "settings.json");
    Settings::PathOverride = "custom.json";
    EXPECT_EQ(Settings::GetSettingsFilepath(), folder / "custom.json");
    Settings::PathOverride = "/etc/elsewhere/s.json";
    EXPECT_EQ(Settings::GetSettingsFilepath(), "/etc/elsewhere/s.json");
    // An empty override would name the program folder itself.
    Settings::PathOverride = "";
    EXPECT_EQ(Settings::GetSettingsFilepath(), folder / "settings.json");
}

TEST_F(SettingsTest, EmptyObjectGivesEveryDefault) {
    EXPECT_EQ(Parse("{}"), Settings{});
}

TEST_F(SettingsTest, KeysMatchCaseSensitivelyAndUnknownKeysAreSkipped) {
    const Settings read = Parse(R"({"FPS": 10, "Fps": 11, "unknown": {"deep": [1, 2]}, "port": 2594})");
    EXPECT_EQ(read.FPS, 60);
    EXPECT_EQ(read.Port, 2594);
}

TEST_F(SettingsTest, SaveWritesTheAccountOnlyWhenAskedAndNeverThePassword) {
    auto& current = *Settings::Current;
    current.Username = "alice";
    current.Password = "1-ABCD";
    current.ProfilesPath = "/tmp/profiles";

    current.SaveAccount = false;
    current.Save();
    Settings written = Parse(ReadFile(folder / "settings.json"));
    EXPECT_EQ(written.Username, "");
    EXPECT_EQ(written.Password, "");
    EXPECT_EQ(written.ProfilesPath, "");
    EXPECT_EQ(current.Username, "alice");
    EXPECT_EQ(current.Password, "1-ABCD");

    current.SaveAccount = true;
    current.Save();
    written = Parse(ReadFile(folder / "settings.json"));
    EXPECT_EQ(written.Username, "alice");
    EXPECT_EQ(written.Password, "");
    EXPECT_EQ(written.ProfilesPath, "");
    EXPECT_EQ(ReadFile(folder / "settings.json").find("1-ABCD"), std::string::npos);
}

TEST_F(SettingsTest, WindowPositionReadsAnyTwoNumberObjectByOrder) {
    const struct {
        const char* json;
        std::optional<Point2> expected;
    } cases[] = {
        {"null", std::nullopt},
        {R"({"X": 1, "Y": 2})", Point2{1, 2}},
        {R"({"Y": 5, "X": 9})", Point2{5, 9}},
        {R"({"a": -3, "b": 4})", Point2{-3, 4}},
        {"[1, 2]", Point2{0, 0}},
        {"\"10,20\"", Point2{0, 0}},
        {R"({"X": 1})", Point2{0, 0}},
        {R"({"X": 1, "Y": 2, "Z": 3})", Point2{0, 0}},
        {R"({"X": "1", "Y": 2})", Point2{0, 0}},
    };
    for (const auto& c : cases) {
        const Settings read = Parse(std::string(R"({"window_position": )") + c.json + ", \"fps\": 30}");
        EXPECT_EQ(read.WindowPosition, c.expected) << c.json;
        EXPECT_EQ(read.FPS, 30) << c.json;
    }
}

// Start-up forces the repair, so a backslash that would start a valid JSON escape
// (\n, \t, \b) is still a folder separator; a doubled one is JSON's escaped backslash.
TEST_F(SettingsTest, HandWrittenWindowsPathsReadAsTyped) {
    const auto path = folder / "settings.json";
    AppTest::WriteFile(path, R"({
  "eldmooronlinedirectory": "C:\new\table",
  "files_override": "C:\temp\bin",
  "maps_layouts": "C:\\Games\\Data\\",
  "plugins": ["C:\fonts\roll\a.dll", "D:\"]
})");
    const auto read = ConfigurationResolver::Load(path, SettingsJsonContext::get_Settings(), true);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->EldmoorOnlineDirectory, "C:\\new\\table");
    EXPECT_EQ(read->OverrideFile, "C:\\temp\\bin");
    EXPECT_EQ(read->MapsLayouts, "C:\\Games\\Data\\");
    EXPECT_EQ(read->Plugins, (std::vector<std::string>{"C:\\fonts\\roll\\a.dll", "D:\\"}));
}

TEST_F(SettingsTest, WrongTypesFailTheWholeRead) {
    const char* cases[] = {
        R"({"fps": "60"})",         R"({"port": 70000})",      R"({"port": -1})",
        R"({"encryption": 256})",   R"({"plugins": "a.dll"})", R"({"saveaccount": 1})",
        R"({"screen_scale": "1"})", R"({"fps": 60.5})",        R"({"window_size": {"X": 1.5, "Y": 2}})",
    };
    for (const char* text : cases)
        EXPECT_THROW(ConfigurationResolver::Parse(text, SettingsJsonContext::get_Settings(), true),
                     JsonException)
            << text;
}

TEST_F(SettingsTest, ChangedRecordRoundTripsThroughTheFile) {
    auto& s = *Settings::Current;
    s.SaveAccount = true;
    s.Username = "Zé";
    s.IP = "127.0.0.1";
    s.Port = 65535;
    s.IgnoreRelayIp = true;
    s.EldmoorOnlineDirectory = "/games/eldmoor";
    s.ClientVersion = "7.0.95.0";
    s.Language = "ENU";
    s.VoiceInputDevice = "Mic \"USB\"\tC:\\new\n\U0001F3A4";
    s.VoiceOutputDevice = "Out";
    s.LastServerNum = 3;
    s.LastServerName = "Vesmar";
    s.FPS = 144;
    s.ScreenScale = 1.25f;
    s.WindowPosition = Point2{-8, 12};
    s.WindowSize = Point2{1280, 720};
    s.IsWindowMaximized = false;
    s.AutoLogin = s.Reconnect = s.UseVerdata = true;
    s.ReconnectTime = 30;
    s.LoginMusic = s.FixedTimeStep = s.RunMouseInASeparateThread = false;
    s.LoginMusicVolume = 5;
    s.ForceDriver = 2;
    s.MapsLayouts = "0,7168,4096";
    s.Encryption = 0;
    s.Plugins = std::vector<std::string>{};
    s.OverrideFile = "over.txt";
    s.CipherTablesPath = "/etc/vesmar/ciphers.txt";
    s.ConnectTimeoutMs = 5000;
    s.Save();
    const auto read =
        ConfigurationResolver::Load(folder / "settings.json", SettingsJsonContext::get_Settings(), true);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, s);
    EXPECT_NE(ReadFile(folder / "settings.json").find("\"plugins\": [],"), std::string::npos);
}

TEST_F(SettingsTest, ConnectTimeoutIsKeptWithinItsRange) {
    const struct {
        const char* json;
        std::int64_t used;
    } cases[] = {
        {"{}", 15000},
        {R"({"connect_timeout_ms": 3000})", 3000},
        {R"({"connect_timeout_ms": 0})", 1000},
        {R"({"connect_timeout_ms": -5})", 1000},
        {R"({"connect_timeout_ms": 2147483647})", 120000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.json).ConnectTimeout().count(), c.used) << c.json;
}

} // namespace
