// Whole-file reads and replace-by-rename writes of files that only their owner may read (mode 0600).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class OwnerOnlyFile {
public:
    // Writes the text to the path's name with ".tmp" added (created or
    // truncated), forces that file to mode 0600 even when an older one had
    // wider rights, flushes it to disk and renames it over the path. On
    // failure the temporary file is removed and std::filesystem::filesystem_error
    // is thrown; the old file at the path stays as it was.
    static void Write(const std::filesystem::path& path, std::string_view text);

    // The whole content of the file; throws std::filesystem::filesystem_error
    // when it cannot be opened or read.
    static std::string Read(const std::filesystem::path& path);
};
