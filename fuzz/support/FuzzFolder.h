// A scratch game folder of one fuzz process: the input's parts become its files.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "config/CRVEnviroment.h"

namespace Fuzz {

class FuzzFolder {
public:
    // A folder of its own under the temporary folder, emptied on every Reset: the process id keeps
    // parallel targets apart, the count a target's several folders.
    FuzzFolder() {
        static std::atomic<int> made{0};
        path_ = std::filesystem::temp_directory_path() /
                ("vesmar-fuzz-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        Reset();
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    void Reset() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        std::filesystem::create_directories(path_);
    }

    // Writes the bytes as the file `name` (folders in the name are made).
    std::filesystem::path Write(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    std::filesystem::path Write(std::string_view name, std::string_view text) const {
        return Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

private:
    std::filesystem::path path_;
};

// The world writes its editable tables (containers.txt, ...) into the program folder. Targets run
// side by side in one working folder, and one's rewrite of a table must not meet another's read.
inline void UseOwnProgramFolder() {
    static const FuzzFolder program;
    CRVEnviroment::SetProgramFolderForTests(program.Path());
}

} // namespace Fuzz
