// Making sure that a folder path exists, one level at a time, and writing whole buffers to a file.
#include "core/FileSystemHelper.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <unistd.h>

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
        if (name == "." || name == "..")
            throw fs::filesystem_error("FileSystemHelper: folder name '" + name + "' is not allowed", path,
                                       std::make_error_code(std::errc::invalid_argument));
        path /= name;
        if (!fs::is_directory(path))
            fs::create_directory(path);
    }
    return path;
}

bool FileSystemHelper::WriteAll(int fd, std::span<const char> bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}
