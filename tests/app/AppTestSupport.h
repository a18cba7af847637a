// Shared helpers of the app tests: captured log lines, file contents, a clean state.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/Bootstrap.h"
#include "app/CRVEnviroment.h"
#include "app/ProfileManager.h"
#include "app/Settings.h"
#include "base/Log.h"
#include "support/TestPaths.h"

namespace AppTest {

// Captures every log line while alive.
class LogCapture {
public:
    LogCapture() {
        Log::ResetForTests();
        Log::SetOutput(&out_);
        Log::SetTimeSource([] { return std::chrono::system_clock::from_time_t(0); });
        Log::Start(255);
    }
    ~LogCapture() {
        Log::ResetForTests();
        Log::SetOutput(nullptr);
        Log::SetTimeSource(nullptr);
    }
    std::string Text() const { return out_.str(); }
    bool Contains(const std::string& part) const { return out_.str().find(part) != std::string::npos; }

private:
    std::ostringstream out_;
};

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

// Every process-wide value of settings, environment and profiles back at its start.
inline void ResetGlobals(const std::filesystem::path& programFolder = {}) {
    Settings::Current = std::make_shared<Settings>();
    Settings::PathOverride.reset();
    CRVEnviroment::SetProgramFolderForTests(programFolder);
    CRVEnviroment::DebugMode = CRVEnviroment::SkipLogin = CRVEnviroment::NoPing = CRVEnviroment::HighDpi =
        false;
    Bootstrap::Hooks() = {};
    ProfileManager::ResetForTests();
}

} // namespace AppTest
