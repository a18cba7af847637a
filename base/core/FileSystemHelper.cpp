// Makes sure that a folder path exists, one level at a time.
#include "base/core/FileSystemHelper.h"

#include <algorithm>
#include <system_error>

// Walks down from the root, appending one cleaned name at a time and creating what is missing, so
// folders made before a refused name stay on disk.
std::filesystem::path FileSystemHelper::CreateFolderIfNotExists(const std::filesystem::path& root,
                                                                std::span<const std::string> names) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(root))
        fs::create_directories(root);
    fs::path path = root;
    for (std::string name : names) {
        std::erase_if(name, [](char c) { return c == '\0' || c == '/'; });
        if (name.empty())
            continue;
        // Checked after the cleaning, since removal can produce these names: "./" becomes "." and
        // is refused, while "a/b" becomes the single level "ab".
        if (name == "." || name == "..")
            throw fs::filesystem_error("FileSystemHelper: folder name '" + name + "' is not allowed", path,
                                       std::make_error_code(std::errc::invalid_argument));
        path /= name;
        if (!fs::is_directory(path))
            fs::create_directory(path);
    }
    return path;
}
