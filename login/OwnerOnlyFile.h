// Whole-file reads and replace-by-rename writes of files that only their owner may read (mode 0600).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class OwnerOnlyFile {
public:
    // Writes the text to the path's name with ".tmp" added, forced to mode
    // 0600 even when an older one had wider rights, flushes it and renames it
    // over the path (ConfigurationResolver::WriteFile). On failure the old
    // file at the path stays as it was and std::system_error is thrown.
    static void Write(const std::filesystem::path& path, std::string_view text);

    // The whole content of the file; throws std::filesystem::filesystem_error
    // when it cannot be opened or read.
    static std::string Read(const std::filesystem::path& path);
};
