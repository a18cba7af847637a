#include "app/Bootstrap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "app/AppTestSupport.h"
#include "core/Profiler.h"
#include "support/LogCapture.h"

namespace {

using Args = std::vector<std::string>;

// What the hooks saw during one run.
struct Seen {
    int packetLogOpens = 0;
    std::vector<std::string> lastCharacter;
};

class BootstrapArgsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { AppTest::ResetGlobals(); }

    void Reset() {
        AppTest::ResetGlobals("/program");
        seen = {};
        auto& hooks = Bootstrap::Hooks();
        hooks.OpenPacketLog = [this] { ++seen.packetLogOpens; };
        hooks.SetLastCharacterName = [this](const std::string& name) { seen.lastCharacter.push_back(name); };
    }

    Settings& S() { return *Settings::Current; }
    Seen seen;
};

TEST_F(BootstrapArgsTest, EveryKeyAppliesItsValue) {
    using Vec = std::vector<std::string>;
    const struct {
        Args args;
        std::function<void()> check;
    } cases[] = {
        {{"-username", "Alice"}, [&] { EXPECT_EQ(S().Username, "Alice"); }},
        {{"-password", "Secret"}, [&] { EXPECT_EQ(S().Password, "Secret"); }},
        // An older start-up's scrambled form is decoded into memory.
        {{"-password_enc", "55626B7B6F7F"}, [&] { EXPECT_EQ(S().Password, "Secret"); }},
        {{"-ip", "play.example.org"}, [&] { EXPECT_EQ(S().IP, "play.example.org"); }},
        {{"-port", " +2600 "}, [&] { EXPECT_EQ(S().Port, 2600); }},
        {{"-eldmooronlinedirectory", "/g/Eldmoor"},
         [&] { EXPECT_EQ(S().EldmoorOnlineDirectory, "/g/Eldmoor"); }},
        {{"-eopath", "/g/Other"}, [&] { EXPECT_EQ(S().EldmoorOnlineDirectory, "/g/Other"); }},
        {{"-profilespath", "/p"}, [&] { EXPECT_EQ(S().ProfilesPath, "/p"); }},
        {{"-clientversion", "7.0.95.0"}, [&] { EXPECT_EQ(S().ClientVersion, "7.0.95.0"); }},
        {{"-language", "ptb"}, [&] { EXPECT_EQ(S().Language, "PTB"); }},
        {{"-lastservernum", "4"}, [&] { EXPECT_EQ(S().LastServerNum, 4); }},
        {{"-last_server_name", "Vesmar"}, [&] { EXPECT_EQ(S().LastServerName, "Vesmar"); }},
        {{"-fps", "100"}, [&] { EXPECT_EQ(S().FPS, 100); }},
        {{"-reconnect", " TRUE "}, [&] { EXPECT_TRUE(S().Reconnect); }},
        {{"-reconnect_time", "30"}, [&] { EXPECT_EQ(S().ReconnectTime, 30); }},
        {{"-login_music", "false"}, [&] { EXPECT_FALSE(S().LoginMusic); }},
        {{"-music", "False"}, [&] { EXPECT_FALSE(S().LoginMusic); }},
        {{"-login_music_volume", "250"}, [&] { EXPECT_EQ(S().LoginMusicVolume, 250); }},
        {{"-music_volume", "7"}, [&] { EXPECT_EQ(S().LoginMusicVolume, 7); }},
        {{"-fixed_time_step", "false"}, [&] { EXPECT_FALSE(S().FixedTimeStep); }},
        {{"-force_driver", "2"}, [&] { EXPECT_EQ(S().ForceDriver, 2); }},
        {{"-use_verdata", "true"}, [&] { EXPECT_TRUE(S().UseVerdata); }},
        {{"-maps_layouts", "0,7168,4096"}, [&] { EXPECT_EQ(S().MapsLayouts, "0,7168,4096"); }},
        {{"-encryption", "0"}, [&] { EXPECT_EQ(S().Encryption, 0); }},
        {{"-plugins", "a.so,,b.so"},
         [&] {
             EXPECT_EQ(S().Plugins, (Vec{"a.so", "b.so"}));
         }},
        {{"-filesoverride", "o.txt"}, [&] { EXPECT_EQ(S().OverrideFile, "o.txt"); }},
        {{"-eofilesoverride", "p.txt"}, [&] { EXPECT_EQ(S().OverrideFile, "p.txt"); }},
        {{"-saveaccount", "true"}, [&] { EXPECT_TRUE(S().SaveAccount); }},
        {{"-autologin", "true"}, [&] { EXPECT_TRUE(S().AutoLogin); }},
        {{"-settings", "other.json"},
         [&] { EXPECT_EQ(Settings::GetSettingsFilepath(), "/program/other.json"); }},
        {{"-lastcharactername", "Bob"}, [&] { EXPECT_EQ(seen.lastCharacter, Vec{"Bob"}); }},
        {{"-lastcharname", "Eve"}, [&] { EXPECT_EQ(seen.lastCharacter, Vec{"Eve"}); }},
        {{"-skiploginscreen"}, [&] { EXPECT_TRUE(CRVEnviroment::SkipLogin); }},
        {{"-no_server_ping"}, [&] { EXPECT_TRUE(CRVEnviroment::NoPing); }},
        {{"-debug"}, [&] { EXPECT_TRUE(CRVEnviroment::DebugMode); }},
        {{"-highdpi"}, [&] { EXPECT_TRUE(CRVEnviroment::HighDpi); }},
        {{"-profiler", "true"}, [&] { EXPECT_TRUE(Profiler::Enabled()); }},
        {{"-packetlog"}, [&] { EXPECT_EQ(seen.packetLogOpens, 1); }},
    };
    static_assert(std::size(cases) == 38);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        Reset();
        Bootstrap::ReadSettingsFromArgs(c.args);
        c.check();
    }
}

TEST_F(BootstrapArgsTest, ValueFormsAndEdgeCases) {
    const struct {
        Args args;
        std::function<void()> check;
    } cases[] = {
        {{"-fps", "5"}, [&] { EXPECT_EQ(S().FPS, 12); }},
        {{"-FPS", "1000"}, [&] { EXPECT_EQ(S().FPS, 250); }},
        {{"-Username", "MixedCase"}, [&] { EXPECT_EQ(S().Username, "MixedCase"); }},
        {{"-plugins", "-debug"},
         [&] {
             EXPECT_EQ(S().Plugins, std::vector<std::string>{});
             EXPECT_TRUE(CRVEnviroment::DebugMode);
         }},
        {{"-language", "pt-BR"}, [&] { EXPECT_EQ(S().Language, "ENU"); }},
        {{"-language", "enu"}, [&] { EXPECT_EQ(S().Language, "ENU"); }},
        {{"-language"}, [&] { EXPECT_EQ(S().Language, "ENU"); }},
        {{"-language", "rus"}, [&] { EXPECT_EQ(S().Language, "RUS"); }},
        {{"-reconnect_time", "0"}, [&] { EXPECT_EQ(S().ReconnectTime, 1); }},
        {{"-reconnect_time", "soon"}, [&] { EXPECT_EQ(S().ReconnectTime, 1); }},
        {{"-force_driver", "3"}, [&] { EXPECT_EQ(S().ForceDriver, 0); }},
        {{"-force_driver", "1"}, [&] { EXPECT_EQ(S().ForceDriver, 1); }},
        {{"-force_driver", "x"}, [&] { EXPECT_EQ(S().ForceDriver, 0); }},
        {{"-debug", "word", "-fps", "30"},
         [&] {
             EXPECT_TRUE(CRVEnviroment::DebugMode);
             EXPECT_EQ(S().FPS, 30);
         }},
        {{"-ip", "-5"}, [&] { EXPECT_EQ(S().IP, ""); }},
        {{"-ip", "   "}, [&] { EXPECT_EQ(S().IP, ""); }},
        {{"-fps", "30", "-fps", "40"}, [&] { EXPECT_EQ(S().FPS, 40); }},
        {{"--fps", "30"}, [&] { EXPECT_EQ(S().FPS, 60); }},
        {{"fps", "30", "", "-"}, [&] { EXPECT_EQ(S().FPS, 60); }},
        // Strict keys keep the previous value when the value does not parse.
        {{"-port", "70000"}, [&] { EXPECT_EQ(S().Port, 2593); }},
        {{"-port", "-1"}, [&] { EXPECT_EQ(S().Port, 2593); }},
        {{"-fps", "12.5"}, [&] { EXPECT_EQ(S().FPS, 60); }},
        {{"-encryption", "256"}, [&] { EXPECT_EQ(S().Encryption, 1); }},
        {{"-saveaccount", "yes"}, [&] { EXPECT_FALSE(S().SaveAccount); }},
        {{"-saveaccount"}, [&] { EXPECT_FALSE(S().SaveAccount); }},
        {{"-profiler", "maybe"}, [&] { EXPECT_FALSE(Profiler::Enabled()); }},
        // Not clamped; a negative value looks like the next key and is no value.
        {{"-login_music_volume", "+120"}, [&] { EXPECT_EQ(S().LoginMusicVolume, 120); }},
        {{"-login_music_volume", "-20"}, [&] { EXPECT_EQ(S().LoginMusicVolume, 70); }},
        {{"-settings", "/abs/s.json"}, [&] { EXPECT_EQ(Settings::GetSettingsFilepath(), "/abs/s.json"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        Reset();
        Bootstrap::ReadSettingsFromArgs(c.args);
        c.check();
    }
}

TEST_F(BootstrapArgsTest, SecondPassActsAgain) {
    const Args args = {"-packetlog", "-fps", "90"};
    Bootstrap::ReadSettingsFromArgs(args);
    *Settings::Current = Settings{};
    Bootstrap::ReadSettingsFromArgs(args);
    EXPECT_EQ(seen.packetLogOpens, 2);
    EXPECT_EQ(S().FPS, 90);
}

TEST_F(BootstrapArgsTest, PasswordsStayInMemoryAsTypedOrDecodedAndNeverReachTheLog) {
    TestSupport::LogCapture log;
    Bootstrap::ReadSettingsFromArgs(
        {"-username", "alice", "-password", "hunter2", "-password_enc", "7274", "-ip", "h.example"});
    EXPECT_EQ(S().Password, "pw");
    Bootstrap::ReadSettingsFromArgs({"-password_enc", "6F7D677E6E7E3F"});
    EXPECT_EQ(S().Password, "hunter2");
    Bootstrap::ReadSettingsFromArgs({"-password", "typed"});
    EXPECT_EQ(S().Password, "typed");
    EXPECT_TRUE(log.Contains("ARG: password, VALUE: \n")) << log.Text();
    EXPECT_TRUE(log.Contains("ARG: password_enc, VALUE: \n")) << log.Text();
    EXPECT_TRUE(log.Contains("ARG: username, VALUE: \n")) << log.Text();
    EXPECT_TRUE(log.Contains("ARG: ip, VALUE: h.example")) << log.Text();
    for (const char* secret : {"hunter2", "6F7D677E6E7E3F", "7274", "typed", "alice"})
        EXPECT_EQ(log.Text().find(secret), std::string::npos) << secret;
}

TEST_F(BootstrapArgsTest, ScrubClearsOnlySecretValuesInArgumentMemory) {
    std::string storage[] = {"vesmar-shard", "-password", "-debug",        "-PASSWORD", "hunter2",
                             "-ip",          "host",      "-password_enc", "7274"};
    std::vector<char*> argv;
    for (auto& s : storage)
        argv.push_back(s.data());
    const Args copy(storage + 1, storage + std::size(storage));
    Bootstrap::ScrubSecretArguments(static_cast<int>(argv.size()), argv.data());
    EXPECT_STREQ(argv[2], "-debug");
    EXPECT_STREQ(argv[4], "");
    EXPECT_EQ(std::string(storage[4].data(), 7), std::string(7, '\0'));
    EXPECT_STREQ(argv[6], "host");
    EXPECT_STREQ(argv[8], "");
    // The copy taken before the scrub still carries the password for both passes.
    Bootstrap::ReadSettingsFromArgs(copy);
    EXPECT_EQ(S().Password, "pw");
}

} // namespace
