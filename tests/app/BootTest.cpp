/*
 * Runs the start-up sequence against replaced services and checks what it logs, saves, shows and
 * launches. The fixture gives each test a scratch program folder and puts recorders in place of
 * the set-up, language, browser, message box and game services. Most tests prepare a settings file
 * or arguments, call Boot, then compare the result with the recorded events, the log and
 * Settings::Current. Services, hooks and the terminate handler are process-wide, so TearDown
 * resets them before the next test. The last two tests call Client directly through its own hooks.
 */
#include "app/Bootstrap.h"

#include <gtest/gtest.h>

#include <map>

#include "app/AppTestSupport.h"
#include "VesmarBuildInfo.h"
#include "app/Client.h"
#include "config/ConfigurationResolver.h"
#include "app/DllMap.h"
#include "config/SettingsJsonContext.h"
#include "app/VesmarSetupSeam.h"
#include "core/Profiler.h"
#include "core/Utf.h"
#include "base/text/ResGeneral.h"
#include "support/FakeSecretStore.h"
#include "support/LogCapture.h"

namespace {

using Args = std::vector<std::string>;

// Restores one environment variable when it goes.
class SavedVariable {
public:
    // Keeps the name as a pointer, so it must outlive the object, as a string literal does. The
    // value is copied, because changing the environment can invalidate what getenv returned.
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name))
            value_ = value;
    }
    // A variable that was unset is removed again, not left behind as an empty one.
    ~SavedVariable() {
        if (value_)
            ::setenv(name_, value_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

// Gives an unset variable a text of its own, so a test can tell it from one set to nothing.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "<unset>";
}

// Records what start-up asked of the managed set-up.
class SetupDouble : public VesmarSetupSeam {
public:
    // Holds a reference to the caller's list, so set-up calls and service calls end up in one
    // sequence whose order can be compared.
    explicit SetupDouble(std::vector<std::string>& events) : events_(events) {}
    void Prepare(const std::vector<std::string>& args) override {
        events_.push_back("Prepare " + std::to_string(args.size()));
    }
    // Records the address as it is at the moment of the call, which shows whether the arguments
    // had already been applied.
    void Apply(Settings& settings) override { events_.push_back("Apply " + settings.IP); }
    void AfterExit() override { events_.push_back("AfterExit"); }
    bool get_Managed() const override { return managed; }
    bool managed = false;

private:
    std::vector<std::string>& events_;
};

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::ScratchDir("boot");
        AppTest::ResetGlobals(folder);
        // set_terminate hands back the handler it replaces, so the first call reads the current
        // one and the second puts it back. TearDown can then undo whatever handler a test leaves
        // behind.
        previousTerminate = std::set_terminate(nullptr);
        std::set_terminate(previousTerminate);

        auto& services = Bootstrap::BootServices();
        // Starts from empty services, so nothing an earlier test installed stays in place.
        services = {};
        services.Setup = &setup;
        // The language comes by reference and may be rewritten. The event keeps it as it was
        // handed in.
        services.ApplyLanguage = [this](std::string& language) {
            events.push_back("ApplyLanguage " + language);
            if (language == "ptb")
                language = "PTB";
        };
        services.OsLanguage = [this] { return osLanguage; };
        // With no clientExeVersion the read fails and leaves the text empty, as if there were no
        // readable client.exe.
        services.TryParseFromFile = [this](const std::filesystem::path& path, std::string& text) {
            events.push_back("TryParseFromFile " + path.filename().string());
            text = clientExeVersion.value_or("");
            return clientExeVersion.has_value();
        };
        services.ShowErrorMessage = [this](const std::string& text) { shown.push_back(text); };
        services.LaunchBrowser = [this](std::string_view address) { browsed.emplace_back(address); };
        // Stands in for the game and records the language and version that are current when it
        // would start.
        services.RunClient = [this](UnmanagedAssistantHost*) {
            events.push_back("RunClient " + Settings::Current->Language + " " +
                             Settings::Current->ClientVersion);
        };
    }

    void TearDown() override {
        std::set_terminate(previousTerminate);
        // The services point at this fixture's set-up and capture this, so they must be emptied
        // before the fixture is destroyed.
        Bootstrap::BootServices() = {};
        Client::Hooks() = {};
        DllMap::ResetForTests();
        AppTest::ResetGlobals();
    }

    // An empty file is enough: these tests need it only to get past the folder check.
    void AddTileData(const std::filesystem::path& game) { AppTest::WriteFile(game / "tiledata.mul", ""); }
    std::filesystem::path SettingsFile() const { return folder / "settings.json"; }

    Bootstrap::BootResult Boot(const Args& args) { return Bootstrap::Boot(nullptr, args); }

    std::filesystem::path folder;
    std::terminate_handler previousTerminate = nullptr;
    TestSupport::LogCapture log;
    // Start-up changes these variables. As members they are restored when the fixture is
    // destroyed, after TearDown has run.
    SavedVariable path{"PATH"}, driver{"FNA3D_FORCE_DRIVER"}, highDpi{"FNA_GRAPHICS_ENABLE_HIGHDPI"};
    std::vector<std::string> events;
    // Declared after events because it takes a reference to it.
    SetupDouble setup{events};
    std::optional<std::string> osLanguage;
    std::optional<std::string> clientExeVersion;
    std::vector<std::string> shown;
    std::vector<std::string> browsed;
};

// Positions of the log lines in order; fails when one is missing or out of order.
void ExpectLinesInOrder(const std::string& text, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        // Searches on from the end of the previous match, so a line listed twice must occur twice
        // in the log.
        const std::size_t found = text.find(line, at);
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << text;
        at = found + line.size();
    }
}

TEST_F(BootTest, FirstRunWritesDefaultsReadsThemBackAndRunsTheGameInOrder) {
    AddTileData(folder);
    ASSERT_EQ(Boot({"-ip", "play.example.org", "-password", "hunter2"}), Bootstrap::BootResult::Closed);

    // Two options with their values make the four arguments of Prepare. The set-up sees the
    // address from the command line, and AfterExit comes after the game.
    EXPECT_EQ(events, (std::vector<std::string>{"Prepare 4", "ApplyLanguage PTB", "Apply play.example.org",
                                                "RunClient PTB 7.0.50.0", "AfterExit"}));
    // The address is expected twice because the arguments are applied in two passes, before and
    // after the settings file is read. The line break right after the password's VALUE shows that
    // nothing was printed there.
    ExpectLinesInOrder(log.Text(), {"ARG: ip, VALUE: play.example.org", "ARG: password, VALUE: \n",
                                    "ARG: ip, VALUE: play.example.org", "language set: 'PTB'", "Closing..."});
    EXPECT_FALSE(log.Contains("hunter2"));
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(browsed.empty());

    // Written before it was read, with the first pass's keys; never the password.
    const std::string file = AppTest::ReadFile(SettingsFile());
    EXPECT_NE(file.find("\"ip\": \"play.example.org\""), std::string::npos) << file;
    EXPECT_EQ(file.find("hunter2"), std::string::npos);
    // The password is kept out of the file and the log, yet the run still has it.
    EXPECT_EQ(Settings::Current->Password, "hunter2");
    // The empty game folder becomes the program folder.
    EXPECT_EQ(Settings::Current->EldmoorOnlineDirectory, folder.string());
    EXPECT_EQ(CRVEnviroment::MainThread, std::this_thread::get_id());
    EXPECT_EQ(CRVEnviroment::CurrentThreadName(), "CRV_MAIN_THREAD");
}

TEST_F(BootTest, PlatformVariablesAndPluginsFolderOnPathOnce) {
    AddTileData(folder);
    ::setenv("PATH", "/usr/bin:/bin", 1);
    ::unsetenv("FNA_GRAPHICS_ENABLE_HIGHDPI");
    Boot({});
    EXPECT_EQ(Variable("FNA_GRAPHICS_ENABLE_HIGHDPI"), "<unset>");
    for (const char* name : {"FNA3D_D3D11_FORCE_BITBLT", "FNA3D_BACKBUFFER_SCALE_NEAREST",
                             "FNA3D_OPENGL_FORCE_COMPATIBILITY_PROFILE", "SDL_MOUSE_FOCUS_CLICKTHROUGH"})
        EXPECT_EQ(Variable(name), "1") << name;
    const std::string plugins = (folder / "Data" / "Plugins").string();
    // The folder goes to the end, so the entries already on PATH are searched first.
    EXPECT_EQ(Variable("PATH"), "/usr/bin:/bin:" + plugins);

    // A second start in the same process does not add it again; -highdpi sets its variable.
    Boot({"-highdpi"});
    EXPECT_EQ(Variable("PATH"), "/usr/bin:/bin:" + plugins);
    EXPECT_EQ(Variable("FNA_GRAPHICS_ENABLE_HIGHDPI"), "1");

    // An unset PATH counts as empty.
    ::unsetenv("PATH");
    Boot({});
    // The plugins folder stands alone, without a leading colon, which would add an empty entry to
    // PATH.
    EXPECT_EQ(Variable("PATH"), plugins);
}

TEST_F(BootTest, BrokenSettingsFileIsSetAsideAndReplacedWhileArgumentsStillApply) {
    AddTileData(folder);
    AppTest::WriteFile(SettingsFile(), "{ \"ip\": \"old\", broken");
    ASSERT_EQ(Boot({"-fps", "100", "-ip", "cli.example.org"}), Bootstrap::BootResult::Closed);

    // The broken text is kept byte for byte under the new name.
    EXPECT_EQ(AppTest::ReadFile(folder / "settings.json.bad"), "{ \"ip\": \"old\", broken");
    // The file holds the defaults saved before the second pass; the run holds the arguments.
    EXPECT_EQ(AppTest::ReadFile(SettingsFile()),
              ConfigurationResolver::Serialize(Settings().ForFile(), SettingsJsonContext::get_Settings()));
    // Neither argument is in the file just compared, so both values come from the pass after it
    // was read.
    EXPECT_EQ(Settings::Current->FPS, 100);
    EXPECT_EQ(Settings::Current->IP, "cli.example.org");
    EXPECT_TRUE(log.Contains("settings.json.bad")) << log.Text();
}

TEST_F(BootTest, SettingsFromTheFileAreReadAndArgumentsWin) {
    AddTileData(folder);
    // FPS is set in the file and on the command line, 30 against 90, while the address is only in
    // the file. One run thus shows both which source wins and that the file was read.
    Settings stored;
    stored.IP = "file.example.org";
    stored.FPS = 30;
    stored.Language = "ENU";
    AppTest::WriteFile(SettingsFile(),
                       ConfigurationResolver::Serialize(stored, SettingsJsonContext::get_Settings()));
    Boot({"-fps", "90"});
    EXPECT_EQ(Settings::Current->IP, "file.example.org");
    EXPECT_EQ(Settings::Current->FPS, 90);
    // Event 0 is Prepare, so the language is the second entry.
    EXPECT_EQ(events.at(1), "ApplyLanguage ENU");
}

TEST_F(BootTest, AnOlderVersionsPasswordInTheFileMovesIntoTheStoreAndLeavesTheFile) {
    AddTileData(folder);
    const struct {
        const char* username;
        Args args;
        std::map<std::string, std::string> stored;
        std::string inMemory;
    } cases[] = {
        {"alice", {}, {{"alice", "hunter2"}}, ""},
        // The command line's password is for the run only.
        {"alice", {"-password", "typed"}, {{"alice", "hunter2"}}, "typed"},
        // Without a user name it has no account to go to, and still leaves.
        {"", {}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.username) + " " + ::testing::PrintToString(c.args));
        // A fresh store for each case, so an entry from the case before cannot satisfy this one.
        TestSupport::FakeSecretStore store;
        Bootstrap::BootServices().PasswordStore = &store;
        Settings stored;
        stored.Username = c.username;
        stored.SaveAccount = true;
        stored.Password = "6F7D677E6E7E3F";
        AppTest::WriteFile(SettingsFile(),
                           ConfigurationResolver::Serialize(stored, SettingsJsonContext::get_Settings()));
        // Holds only this case's lines; the fixture's log runs through the whole test.
        TestSupport::LogCapture lines;
        ASSERT_EQ(Boot(c.args), Bootstrap::BootResult::Closed);

        // Compares the whole map, so an entry too many fails as well. With no user name the store
        // must stay empty.
        EXPECT_EQ(store.secrets, c.stored);
        // Moving the password to the store does not put it into the settings: without -password
        // the run holds an empty one.
        EXPECT_EQ(Settings::Current->Password, c.inMemory);
        const std::string file = AppTest::ReadFile(SettingsFile());
        // The key stays in the file with an empty value.
        EXPECT_NE(file.find("\"password\": \"\""), std::string::npos) << file;
        EXPECT_EQ(file.find("6F7D677E6E7E3F"), std::string::npos) << file;
        EXPECT_EQ(file.find("typed"), std::string::npos) << file;
        EXPECT_FALSE(lines.Contains("hunter2"));
        EXPECT_FALSE(lines.Contains("6F7D677E6E7E3F"));
    }
}

TEST_F(BootTest, BlankLanguageTakesTheSystemsOrFallsBackToEnglish) {
    AddTileData(folder);
    // A system language of only spaces counts as none: both fall back to ENU with the warning.
    const struct {
        std::optional<std::string> os;
        std::string expected;
        bool warned;
    } cases[] = {{"PTB", "PTB", false}, {std::nullopt, "ENU", true}, {"  ", "ENU", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.os.value_or("<none>"));
        Settings stored;
        // A single space, not an empty text, so this also covers blank counting as unset.
        stored.Language = " ";
        AppTest::WriteFile(SettingsFile(),
                           ConfigurationResolver::Serialize(stored, SettingsJsonContext::get_Settings()));
        // The service reads this member when it is called, so it must be set before Boot.
        osLanguage = c.os;
        TestSupport::LogCapture lines;
        Boot({});
        EXPECT_EQ(Settings::Current->Language, c.expected);
        EXPECT_TRUE(lines.Contains("language is not set. Trying to get the OS language."));
        EXPECT_EQ(lines.Contains("cannot read the OS language. Rolled back to ENU"), c.warned);
        EXPECT_TRUE(lines.Contains("language set: '" + c.expected + "'"));
    }
}

TEST_F(BootTest, TheProfilerKeyEnablesTheFrameProfilerBeforeTheGameRuns) {
    AddTileData(folder);
    std::vector<bool> enabledAtRun;
    // Takes the place of the fixture's recorder. The profiler is read inside the call, because its
    // state after Boot would not show that it was on before the game.
    Bootstrap::BootServices().RunClient = [&](UnmanagedAssistantHost*) {
        enabledAtRun.push_back(Profiler::Enabled());
    };
    ASSERT_EQ(Boot({"-profiler", "true"}), Bootstrap::BootResult::Closed);
    // The single entry also shows that the game was started once.
    EXPECT_EQ(enabledAtRun, std::vector<bool>{true});
}

TEST_F(BootTest, InvalidVersionIsTakenFromClientExe) {
    AddTileData(folder);
    clientExeVersion = "7.0.15.1";
    ASSERT_EQ(Boot({"-clientversion", "not.a.version"}), Bootstrap::BootResult::Closed);
    EXPECT_EQ(Settings::Current->ClientVersion, "7.0.15.1");
    EXPECT_EQ(events.back(), "AfterExit");
    // The version read from client.exe replaces the invalid one before the game starts, not just
    // in the log.
    EXPECT_EQ(events.at(events.size() - 2), "RunClient PTB 7.0.15.1");
    // The number packs one part into each byte: 7, 0, 15 and 1 give 07 00 0F 01.
    ExpectLinesInOrder(log.Text(),
                       {"Client version [not.a.version] is invalid, let's try to read the client.exe",
                        "Found a valid client.exe [7.0.15.1 - " + std::to_string(0x07000F01) + "]"});

    // A version with a name shows it.
    clientExeVersion = "7.0.9.0";
    TestSupport::LogCapture named;
    ASSERT_EQ(Boot({"-clientversion", "not.a.version"}), Bootstrap::BootResult::Closed);
    EXPECT_TRUE(named.Contains("Found a valid client.exe [7.0.9.0 - CV_7090]")) << named.Text();
}

TEST_F(BootTest, TheFolderCheckFindsTileDataInAnyLetterCase) {
    // The letter case of the name is free, but the entry must be a file, and the whole name must
    // match, so the .bak file does not count.
    const struct {
        const char* name;
        bool folder;
        Bootstrap::BootResult result;
    } cases[] = {
        {"tiledata.mul", false, Bootstrap::BootResult::Closed},
        {"TILEDATA.MUL", false, Bootstrap::BootResult::Closed},
        {"TileData.Mul", false, Bootstrap::BootResult::Closed},
        {"tiledata.mul", true, Bootstrap::BootResult::InvalidGameFolder},
        {"tiledata.mul.bak", false, Bootstrap::BootResult::InvalidGameFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.folder ? " (a folder)" : ""));
        // The cases share one folder name, so it has to be empty each time: a file left from an
        // earlier case would let the last two through.
        const auto game = TestSupport::ScratchDir("game case");
        if (c.folder)
            std::filesystem::create_directories(game / c.name);
        else
            AppTest::WriteFile(game / c.name, "");
        EXPECT_EQ(Boot({"-eldmooronlinedirectory", game.string()}), c.result);
    }
}

TEST_F(BootTest, FailedChecksShowTheBoxOpenTheSiteAndSkipTheGame) {
    const std::string folderText = Utf::ToUtf8(ResGeneral::get_YourEODirectoryIsInvalid());
    const std::string versionText = Utf::ToUtf8(ResGeneral::get_YourEOClientVersionIsInvalid());
    // When both checks fail, the box shows the folder text and the result is the folder's. A
    // managed set-up skips the folder check but not the version check, and a client.exe with an
    // unusable version does not help.
    const struct {
        const char* name;
        bool tileData;
        bool managed;
        std::string version;
        std::optional<std::string> clientExe;
        Bootstrap::BootResult result;
        std::string text;
    } cases[] = {
        {"no tiledata", false, false, "7.0.50.0", std::nullopt, Bootstrap::BootResult::InvalidGameFolder,
         folderText},
        {"both invalid", false, false, "bad", std::nullopt, Bootstrap::BootResult::InvalidGameFolder,
         folderText},
        {"version only", true, false, "bad", "also bad", Bootstrap::BootResult::InvalidClientVersion,
         versionText},
        {"managed skips the folder", false, true, "7.0.50.0", std::nullopt, Bootstrap::BootResult::Closed,
         ""},
        {"managed still checks the version", false, true, "bad", std::nullopt,
         Bootstrap::BootResult::InvalidClientVersion, versionText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto game = TestSupport::ScratchDir(std::string("game ") + c.name);
        if (c.tileData)
            AddTileData(game);
        setup.managed = c.managed;
        clientExeVersion = c.clientExe;
        // The fixture lives through the whole loop, so its records are cleared to leave only this
        // case's calls.
        events.clear();
        shown.clear();
        browsed.clear();
        TestSupport::LogCapture lines;

        EXPECT_EQ(Boot({"-eldmooronlinedirectory", game.string(), "-clientversion", c.version}), c.result);
        const bool failed = c.result != Bootstrap::BootResult::Closed;
        // Exactly one box and one page on failure, even when both checks fail; none when the game
        // ran.
        EXPECT_EQ(shown, failed ? std::vector<std::string>{c.text} : std::vector<std::string>{});
        EXPECT_EQ(browsed, failed ? std::vector<std::string>{VESMAR_WEB_URL} : std::vector<std::string>{});
        const bool ran = std::find_if(events.begin(), events.end(), [](const std::string& e) {
                             return e.starts_with("RunClient");
                         }) != events.end();
        EXPECT_EQ(ran, !failed);
        // AfterExit belongs to a game that ran, so a failed check skips it too.
        EXPECT_EQ(std::find(events.begin(), events.end(), "AfterExit") != events.end(), !failed);
        // The closing line comes last on both ways out.
        EXPECT_TRUE(lines.Text().ends_with("Closing...\n")) << lines.Text();
        // This includes the case where the folder is invalid too, so the version is still checked
        // after the folder has failed. The line ends with the text read from client.exe, or with
        // nothing when it could not be read.
        if (c.version == "bad") {
            EXPECT_TRUE(lines.Contains("Invalid client version: " + c.clientExe.value_or("")));
        }
    }
}

TEST_F(BootTest, ForcedDriverSetsItsVariable) {
    AddTileData(folder);
    // Only 1 and 2 name a driver; 0 and the out-of-range 3 leave the variable unset.
    const struct {
        int value;
        std::string expected;
    } cases[] = {{0, "<unset>"}, {1, "OpenGL"}, {2, "Vulkan"}, {3, "<unset>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ::unsetenv("FNA3D_FORCE_DRIVER");
        Settings stored;
        // The choice comes in through the settings file here, not through an argument.
        stored.ForceDriver = static_cast<std::uint8_t>(c.value);
        AppTest::WriteFile(SettingsFile(),
                           ConfigurationResolver::Serialize(stored, SettingsJsonContext::get_Settings()));
        Boot({});
        EXPECT_EQ(Variable("FNA3D_FORCE_DRIVER"), c.expected);
    }
}

TEST_F(BootTest, MainGivesTheExitCode) {
    // The scratch folder is still empty, so the folder check fails. The same call succeeds once
    // the tile data is there, which ties the exit code to that one file.
    EXPECT_EQ(Bootstrap::Main({}), Bootstrap::ExitInvalidGameFiles);
    AddTileData(folder);
    EXPECT_EQ(Bootstrap::Main({}), Bootstrap::ExitClosed);
}

TEST_F(BootTest, ClientRunLogsAroundTheGameAndReadsHighDpi) {
    std::vector<UnmanagedAssistantHost*> hosts;
    // Takes the place of the game loop. Its log line marks where the loop would run between the
    // two lines around it.
    Client::Hooks().RunGame = [&](UnmanagedAssistantHost* host) {
        hosts.push_back(host);
        Log::Trace("loop");
    };
    // Only a recognisable address: the hook stores and compares the pointer and never follows it.
    auto* host = reinterpret_cast<UnmanagedAssistantHost*>(&hosts);
    for (const char* value : {"1", "0"}) {
        SCOPED_TRACE(value);
        ::setenv("FNA_GRAPHICS_ENABLE_HIGHDPI", value, 1);
        TestSupport::LogCapture lines;
        // Goes straight to Client, past Bootstrap and the RunClient recorder of the fixture.
        Client::Run(host);
        const bool on = std::string_view(value) == "1";
        // HighDpi must follow the variable both ways: the second round expects the 1 of the first
        // to be turned off again.
        EXPECT_EQ(CRVEnviroment::HighDpi, on);
        EXPECT_EQ(lines.Contains("HIGH DPI - ENABLED"), on);
        ExpectLinesInOrder(lines.Text(),
                           {"Trace    | Running game...", "loop", "Trace    | Exiting game..."});
    }
    // One entry per round, each the pointer given to Run, so the host reaches the game unchanged.
    EXPECT_EQ(hosts, (std::vector<UnmanagedAssistantHost*>{host, host}));
}

TEST_F(BootTest, ErrorMessageIsAnErrorBoxTitledError) {
    std::vector<std::tuple<std::uint32_t, std::string, std::string>> boxes;
    // Catches the box, so the test opens no window.
    Client::Hooks().ShowMessageBox = [&](std::uint32_t kind, const std::string& title,
                                         const std::string& text) { boxes.emplace_back(kind, title, text); };
    Client::ShowErrorMessage("Something failed");
    // Stops the test before boxes[0] is read if no box arrived.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], std::make_tuple(0x10u, std::string("ERROR"), std::string("Something failed")));
}

} // namespace
