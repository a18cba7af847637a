// Where tests find the source tree and a scratch folder of their own, and a file read back whole.
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <system_error>

namespace TestSupport {

namespace {

// The scratch folders of this process go when it ends: every run has its own,
// and kept ones would fill the disk over many runs.
class ScratchFolders {
public:
    void Add(const std::filesystem::path& folder) {
        const std::lock_guard lock(mutex_);
        folders_.insert(folder);
    }
    ~ScratchFolders() {
        std::error_code ignored;
        for (const auto& folder : folders_)
            std::filesystem::remove_all(folder, ignored);
    }

private:
    std::mutex mutex_;
    std::set<std::filesystem::path> folders_;
};

ScratchFolders& Folders() {
    static ScratchFolders folders;
    return folders;
}

} // namespace

std::filesystem::path SourceDir() {
    return VESMAR_SOURCE_DIR;
}

std::filesystem::path ScratchDir(const std::string& name) {
    std::string test = "unknown";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        test = std::string(info->test_suite_name()) + "." + info->name();
    }
    for (char& c : test) {
        if (c == '/')
            c = '_';
    }
    const auto owned =
        std::filesystem::path(VESMAR_BINARY_DIR) / "scratch" / (test + "." + std::to_string(::getpid()));
    Folders().Add(owned);
    auto dir = owned / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace TestSupport
