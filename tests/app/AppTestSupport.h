// Shared helpers of the app tests: file contents, golden files, a clean state.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/Bootstrap.h"
#include "app/VesmarSetupSeam.h"
#include "base/text/Vesmar.h"
#include "config/CRVEnviroment.h"
#include "config/FrameClock.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/Profiler.h"
#include "core/RandomHelper.h"
#include "game/managers/LastCharacterManager.h"
#include "login/LoginScene.h"
#include "support/TestPaths.h"
#include "ui/Mouse.h"

namespace AppTest {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

inline std::string Golden(const std::string& name) {
    return ReadFile(TestSupport::SourceDir() / "tests" / "app" / "golden" / name);
}

// Every process-wide value of settings, environment, profiles and the profiler back at its start.
inline void ResetGlobals(const std::filesystem::path& programFolder = {}) {
    Settings::Current = std::make_shared<Settings>();
    Settings::PathOverride.reset();
    CRVEnviroment::SetProgramFolderForTests(programFolder);
    CRVEnviroment::DebugMode = CRVEnviroment::SkipLogin = CRVEnviroment::NoPing = CRVEnviroment::HighDpi =
        false;
    Bootstrap::Hooks() = {};
    ProfileManager::ResetForTests();
    LastCharacterManager::ResetForTests();
    Profiler::ResetForTests();
    // A test that scripted the shared random draws leaves them to the next.
    RandomHelper::SetSourceForTests(nullptr);
    // A test that chose a language on the login window leaves the interface in it.
    Vesmar::SetInterfaceCulture({});
    // The frame clock of the last test's loop: a new loop starts from 0, and what it queues would
    // otherwise wait until its clock passed the old time.
    FrameClock::Now = 0;
    FrameClock::Delta = 0;
    // The last test's presses, timed on its clock, would make this test's first press a double
    // click (the clock starts again from 0).
    Mouse::Current().State = {};
    Mouse::Current().Position = Mouse::Current().LClickPosition = Mouse::Current().RClickPosition =
        Mouse::Current().MClickPosition = {};
    Mouse::Current().LButtonPressed = Mouse::Current().RButtonPressed = Mouse::Current().MButtonPressed =
        Mouse::Current().XButtonPressed = false;
    // A test that logged in leaves its account and resume session to the next login.
    LoginScene::Account.clear();
    LoginScene::RememberedSession.reset();
}

// A set-up that is not managed and does nothing.
class UnmanagedSetup : public VesmarSetupSeam {
public:
    void Prepare(const std::vector<std::string>&) override {}
    void Apply(Settings&) override {}
    void AfterExit() override {}
    bool get_Managed() const override { return false; }
};

// Boot services that touch nothing of the machine: the language is not applied, the system's is
// English, no client.exe version is read, no box is shown (`shown` gets its text) and no browser
// opens. RunClient stays empty: the real game runs.
inline void QuietBootServices(VesmarSetupSeam& setup, std::function<void(const std::string&)> shown = {}) {
    auto& services = Bootstrap::BootServices();
    services = {};
    services.Setup = &setup;
    services.ApplyLanguage = [](std::string&) {};
    services.OsLanguage = [] { return std::optional<std::string>("ENU"); };
    services.TryParseFromFile = [](const std::filesystem::path&, std::string&) { return false; };
    services.ShowErrorMessage = [shown = std::move(shown)](const std::string& text) {
        if (shown)
            shown(text);
    };
    services.LaunchBrowser = [](std::string_view) {};
}

} // namespace AppTest
