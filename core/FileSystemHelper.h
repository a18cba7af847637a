// Making sure that a folder path exists, one level at a time, and writing whole buffers to a file.
#pragma once

#include <array>
#include <cstddef>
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

    // Writes every byte to the open descriptor, going on after short writes
    // and interrupted calls. False on any other failure, with errno telling why.
    [[nodiscard]] static bool WriteAll(int fd, std::span<const char> bytes);
};
