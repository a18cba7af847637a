// The optional map from data-file names to other paths, read from the override file.
//
// One "name=path" per line; lines whose first non-blank character is ";" or
// "#" are comments. Neither side is trimmed. Names are kept lower-cased.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

class EOFilesOverrideMap {
public:
    explicit EOFilesOverrideMap(std::filesystem::path path);

    // A missing file (or an empty path) leaves the map empty. A line that
    // fails (a name already mapped) is logged as two warnings and skipped.
    void Load();

    // True with the path mapped for the lower-cased name.
    [[nodiscard]] bool TryGetValue(std::string_view name, std::filesystem::path& path) const;

    std::size_t Count() const { return map_.size(); }

private:
    void AddLine(const std::string& line);

    std::filesystem::path path_;
    std::unordered_map<std::string, std::string> map_;
};
