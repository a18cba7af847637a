// Folders of made-up game data for benchmarks: temporary ones, and cached ones kept under the build tree.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace TestSupport {

class BenchFolder {
public:
    using Fill = std::function<void(const std::filesystem::path&)>;

    // "vesmar_bench_<name>_<pid>" under the temporary directory, handed to `fill`.
    BenchFolder(const std::string& name, const Fill& fill);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& Path() const { return root_; }

    // A folder too large to write for every run: the one the environment
    // variable `variable` names when it is set, otherwise "bench-data/<name>"
    // under the build tree, filled once (when a complete one is missing) and
    // kept. `fill` runs in a child process, so that what it allocates does
    // not stay in the benchmark's memory. Throws when the fill fails.
    static std::filesystem::path Cached(const std::string& name, const char* variable, const Fill& fill);

private:
    std::filesystem::path root_;
};

} // namespace TestSupport
