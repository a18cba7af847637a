// Shared helpers of the installer tests: files with set times and hashes, trees, environment and state.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include "core/PlatformHelper.h"
#include "login/ToolRunner.h"
#include "login/VesmarSetup.h"
#include "support/Sha256Hex.h"
#include "support/TestPaths.h"

namespace InstallTest {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// The last write time, in seconds and nanoseconds since 1970.
inline void SetModified(const fs::path& path, std::int64_t seconds, long nanoseconds = 0) {
    const timespec times[2] = {{static_cast<time_t>(seconds), nanoseconds},
                               {static_cast<time_t>(seconds), nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

inline std::string Sha256Of(const std::string& content) {
    return TestSupport::Sha256Hex(content);
}

// Every entry below `folder`, links not followed: path -> content, "<dir>" or "-> target".
inline std::map<std::string, std::string> Tree(const fs::path& folder) {
    std::map<std::string, std::string> tree;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it);
         it.increment(error)) {
        const std::string name = it->path().lexically_relative(folder).string();
        const fs::file_status status = it->symlink_status();
        if (fs::is_symlink(status))
            tree[name] = "-> " + fs::read_symlink(it->path()).string();
        else if (fs::is_directory(status))
            tree[name] = "<dir>";
        else
            tree[name] = ReadFile(it->path());
    }
    return tree;
}

// Puts an environment variable back as it was.
class ScopedVariable {
public:
    explicit ScopedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name))
            saved_ = value;
    }
    ~ScopedVariable() {
        if (saved_)
            ::setenv(name_, saved_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

    void Set(const std::string& value) const { ::setenv(name_, value.c_str(), 1); }
    void Unset() const { ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// Stands in for the system's copy tool: copies the bundle the way it would, and counts its runs.
class CopyTool : public VesmarInstall::ToolRunner {
public:
    int Run(const std::string&, const std::vector<std::string>& arguments) override {
        ++runs;
        fs::copy(arguments.at(0), arguments.at(1), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        return 0;
    }
    int runs = 0;
};

// Records the programs it is asked to start; fails when told to.
class FakeStarter : public PlatformHelper::ProcessStarter {
public:
    struct Started {
        std::string program;
        std::vector<std::string> arguments;
    };

    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               std::string& error) override {
        if (onStart)
            onStart();
        starts.push_back({program, arguments});
        if (failure.empty())
            return true;
        error = failure;
        return false;
    }

    std::vector<Started> starts;
    std::string failure;
    std::function<void()> onStart;
};

// A relaunch of `bundle` with `arguments`: on macOS through "/usr/bin/open -n", elsewhere the bundle's
// own program, named as this test program is, started with the arguments themselves.
inline void ExpectRelaunch(const FakeStarter::Started& start, const fs::path& bundle,
                           const std::vector<std::string>& arguments) {
    if (PlatformHelper::IsOSX) {
        std::vector<std::string> expected{"-n", bundle.string()};
        if (!arguments.empty()) {
            expected.emplace_back("--args");
            expected.insert(expected.end(), arguments.begin(), arguments.end());
        }
        EXPECT_EQ(start.program, "/usr/bin/open");
        EXPECT_EQ(start.arguments, expected);
    } else {
        EXPECT_EQ(start.program,
                  (bundle / "Contents/MacOS" / fs::read_symlink("/proc/self/exe").filename()).string());
        EXPECT_EQ(start.arguments, arguments);
    }
}

// A scratch folder, a fake home folder and root, the set-up's state and the
// working folder back as they were after each test.
class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = TestSupport::ScratchDir("install");
        home = scratch / "home";
        fs::create_directories(home);
        homeVariable.Set(home.string());
        rootVariable.Set((scratch / "root").string());
        noSetupVariable.Unset();
        workingFolder = fs::current_path();
        VesmarSetup::ResetForTests();
    }
    void TearDown() override {
        fs::current_path(workingFolder);
        VesmarSetup::ResetForTests();
    }

    // A bundle tree at scratch/<folder>/<name>/Contents/MacOS; the MacOS folder.
    fs::path MakeBundle(const std::string& name = "Vesmar Shard.app",
                        const std::string& folder = "Applications") {
        const fs::path macos = scratch / folder / name / "Contents" / "MacOS";
        fs::create_directories(macos);
        return macos;
    }

    fs::path scratch;
    fs::path home;
    fs::path workingFolder;
    ScopedVariable homeVariable{"HOME"};
    ScopedVariable rootVariable{"VESMAR_ROOT"};
    ScopedVariable noSetupVariable{"VESMAR_NO_SETUP"};
};

} // namespace InstallTest
