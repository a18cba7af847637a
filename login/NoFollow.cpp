// File operations of the installer that never act through a symbolic link.
#include "login/NoFollow.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Deletes and writes files so that a symbolic link at the final name is never acted through.
// IsLinkFree covers the folders above that name: the other operations resolve those as usual, so a
// caller has to ask it first. WriteNewFile reports failures as an exception carrying the saved
// errno, the deletions as false with an error code.
[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path, int number) {
    throw std::filesystem::filesystem_error(what, path, std::error_code(number, std::generic_category()));
}

} // namespace

// Compares the path text first, then looks at the disk. With base /g and target /g/maps/new/a.bin,
// the folders /g/maps and /g/maps/new are examined. The base itself as target gives ".", a path
// outside it starts with "..", and both are refused.
bool NoFollow::IsLinkFree(const std::filesystem::path& base, const std::filesystem::path& target) {
    const std::filesystem::path relative = target.lexically_relative(base);
    if (relative.empty())
        return false;
    for (const std::filesystem::path& part : relative) {
        if (part.empty() || part == "." || part == "..")
            return false;
    }
    std::filesystem::path folder = base;
    auto last = relative.end();
    --last; // the target's own name
    for (auto part = relative.begin(); part != last; ++part) {
        folder /= *part;
        std::error_code error;
        // symlink_status describes the link itself; status would report a link to a folder as a
        // folder and let it pass.
        const std::filesystem::file_status status = std::filesystem::symlink_status(folder, error);
        if (error || status.type() != std::filesystem::file_type::directory)
            return false;
    }
    return true;
}

bool NoFollow::RemoveFile(const std::filesystem::path& path, std::error_code& error) {
    error.clear();
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    error = std::error_code(errno, std::generic_category());
    return false;
}

bool NoFollow::RemoveTree(const std::filesystem::path& path, std::error_code& error) {
    error.clear();
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (error) {
        if (error == std::errc::no_such_file_or_directory) {
            error.clear();
            return true;
        }
        return false;
    }
    if (status.type() == std::filesystem::file_type::symlink) {
        // Here the link is followed, only to learn what it points to. A link to a file or to
        // nothing stays and still counts as success.
        std::error_code target;
        if (std::filesystem::is_directory(path, target))
            return RemoveFile(path, error);
        return true;
    }
    if (status.type() != std::filesystem::file_type::directory)
        return true;
    // remove_all removes a link found inside the tree and does not descend into it.
    std::filesystem::remove_all(path, error);
    return !error;
}

void NoFollow::WriteNewFile(const std::filesystem::path& path, std::string_view text) {
    std::error_code error;
    if (!RemoveFile(path, error))
        throw std::filesystem::filesystem_error("cannot replace the leftover file", path, error);
    // O_EXCL makes the open fail if something took the name after the removal.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        ThrowErrno("cannot create the file", path, errno);
    const char* data = text.data();
    std::size_t left = text.size();
    int failure = 0;
    const char* what = "";
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            failure = errno;
            what = "cannot write the file";
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (failure == 0 && ::fsync(fd) != 0) {
        failure = errno;
        what = "cannot flush the file";
    }
    // The descriptor is closed after a failure too, but the first error is the one kept.
    if (::close(fd) != 0 && failure == 0) {
        failure = errno;
        what = "cannot close the file";
    }
    if (failure != 0) {
        ::unlink(path.c_str());
        ThrowErrno(what, path, failure);
    }
}
