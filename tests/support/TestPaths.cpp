// Where tests find the source tree and a scratch folder of their own.
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace TestSupport {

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
    auto dir = std::filesystem::path(VESMAR_BINARY_DIR) / "scratch" /
               (test + "." + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace TestSupport
