// Shared helpers of the app tests: file contents, golden files, a clean state.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/Bootstrap.h"
#include "base/text/Vesmar.h"
#include "config/CRVEnviroment.h"
#include "config/FrameClock.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/Profiler.h"
#include "game/managers/LastCharacterManager.h"
#include "login/LoginScene.h"
#include "support/TestPaths.h"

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
    // A test that chose a language on the login window leaves the interface in it.
    Vesmar::SetInterfaceCulture({});
    // The frame clock of the last test's loop: a new loop starts from 0, and what it queues would
    // otherwise wait until its clock passed the old time.
    FrameClock::Now = 0;
    FrameClock::Delta = 0;
    // A test that logged in leaves its account and resume session to the next login.
    LoginScene::Account.clear();
    LoginScene::RememberedSession.reset();
}

} // namespace AppTest
