// Makes sure that a folder path exists, one level at a time.
#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

class FileSystemHelper {
public:
    // Creates the root when missing, then one folder per name below it, and
    // returns the deepest. NUL and "/" are removed from each name; an empty
    // name adds no level. A name that is then "." or ".." would leave the
    // root, so it is refused (std::filesystem::filesystem_error), as is any
    // folder that cannot be created.
    static std::filesystem::path CreateFolderIfNotExists(const std::filesystem::path& root,
                                                         std::span<const std::string> names);

    template <typename... Names>
    static std::filesystem::path CreateFolderIfNotExists(const std::filesystem::path& root,
                                                         const Names&... names) {
        const std::array<std::string, sizeof...(Names)> list{std::string(std::string_view(names))...};
        return CreateFolderIfNotExists(root, std::span<const std::string>(list));
    }
};
