// A temporary folder of made-up game data that a benchmark fills once and removes when it ends.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace TestSupport {

class BenchFolder {
public:
    // "vesmar_bench_<name>_<pid>" under the temporary directory, handed to `fill`.
    BenchFolder(const std::string& name, const std::function<void(const std::filesystem::path&)>& fill);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& Path() const { return root_; }

private:
    std::filesystem::path root_;
};

} // namespace TestSupport
