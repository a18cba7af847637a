// A temporary folder of made-up game data that a benchmark fills once and removes when it ends.
#include "support/BenchFolder.h"

#include <unistd.h>

namespace TestSupport {

BenchFolder::BenchFolder(const std::string& name,
                         const std::function<void(const std::filesystem::path&)>& fill)
    : root_(std::filesystem::temp_directory_path() /
            ("vesmar_bench_" + name + "_" + std::to_string(::getpid()))) {
    fill(root_);
}

BenchFolder::~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

} // namespace TestSupport
