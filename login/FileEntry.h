// One file of the update manifest: its path, size, SHA-256 and whether it must be executable.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace VesmarInstall {

struct FileEntry {
    // Relative, "/"-separated: below the root's "data" folder for game data,
    // beginning "Vesmar Shard.app/" for a file of the application.
    std::string Path;
    std::int64_t Size = 0;
    // 64 lower-case hexadecimal digits.
    std::string Sha256;
    bool Exec = false;

    std::string ToString() const;
    friend bool operator==(const FileEntry&, const FileEntry&) = default;
    friend std::ostream& operator<<(std::ostream& out, const FileEntry& entry) {
        return out << entry.ToString();
    }
};

} // namespace VesmarInstall
