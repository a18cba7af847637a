// Folders of made-up game data for benchmarks: temporary ones, and cached ones kept under the build tree.
#include "support/BenchFolder.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

// Gives benchmarks a directory that a callback fills with data. An instance has its own directory
// per process and removes it on destruction, while Cached keeps one across runs and uses a marker
// file to tell a finished fill from an interrupted one. Neither creates the directory before
// calling `fill`, so the callback has to do that.
BenchFolder::BenchFolder(const std::string& name, const Fill& fill)
    : root_(std::filesystem::temp_directory_path() /
            ("vesmar_bench_" + name + "_" + std::to_string(::getpid()))) {
    fill(root_);
}

BenchFolder::~BenchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::filesystem::path BenchFolder::Cached(const std::string& name, const char* variable, const Fill& fill) {
    // A folder given this way is returned as it is, with no look at the marker and no fill.
    if (const char* given = std::getenv(variable); given != nullptr && *given != '\0')
        return given;

    const std::filesystem::path root = std::filesystem::path(VESMAR_BINARY_DIR) / "bench-data" / name;
    // Written last: a folder without it was cut short and is written again.
    const std::filesystem::path complete = root / ".complete";
    std::error_code ec;
    if (std::filesystem::is_regular_file(complete, ec))
        return root;

    std::filesystem::remove_all(root, ec);
    std::cerr << "Writing " << root.string() << " once (set " << variable << " to use another folder)\n";
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("bench folder: fork failed");
    if (child == 0) {
        int code = 0;
        try {
            fill(root);
            std::ofstream(complete) << name << "\n";
        } catch (const std::exception& e) {
            std::cerr << "bench folder " << name << ": " << e.what() << "\n";
            code = 1;
        }
        // Leaves without running the exit handlers and static destructors inherited from the
        // parent. The marker stream was a temporary, so it is already closed here.
        std::_Exit(code);
    }
    int status = 0;
    // The marker is checked as well as the exit code, because a stream that fails to open or write
    // does not throw and the child would still exit with 0.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        !std::filesystem::is_regular_file(complete, ec))
        throw std::runtime_error("bench folder " + name + " could not be written");
    return root;
}

} // namespace TestSupport
