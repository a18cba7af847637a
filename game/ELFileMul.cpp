// A live copy of a map file: opening it shared for writing, positioned writes, disposal.
#include "game/ELFileMul.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <system_error>
#include <unistd.h>

#include "base/data/EOFileManager.h"
#include "game/ELMapLoader.h"

using FileMul = EldmoorLive::ELFileMul;

// Opens a map file for reading and writing, writes bytes at given positions and keeps the mapped
// view as long as the file. Open passes the descriptor to the base class, WriteArray writes
// through it, and a write past the old end remaps the view under the owner's table lock. Dispose
// closes this copy first and then the installed map loader.
std::unique_ptr<FileMul> FileMul::Open(ELMapLoader& owner, const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw std::filesystem::filesystem_error("Could not open file", path,
                                                std::error_code(errno, std::generic_category()));
    return std::make_unique<FileMul>(owner, path, fd);
}

FileMul::ELFileMul(ELMapLoader& owner, const std::filesystem::path& path, int descriptor)
    : EOFile(path, descriptor), owner_(owner) {}

void FileMul::WriteArray(std::uint64_t position, std::span<const std::uint8_t> bytes) {
    if (IsDisposed())
        throw ClosedError();
    const std::uint64_t end = position + bytes.size();
    // The first test catches a sum that wrapped around 64 bits, the second an end that off_t
    // cannot express; the cast of position below relies on both.
    if (end < position || end > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()))
        throw std::system_error(std::make_error_code(std::errc::file_too_large), get_FilePath().string());
    const int fd = get_Descriptor();
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    auto at = static_cast<off_t>(position);
    while (left > 0) {
        // A single call may write fewer bytes than asked, so data, left and at move on together
        // until nothing is left.
        const ssize_t written = ::pwrite(fd, data, left, at);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw std::system_error(errno != 0 ? errno : EIO, std::generic_category(),
                                    get_FilePath().string());
        data += written;
        left -= static_cast<std::size_t>(written);
        at += written;
    }
    // The shared view shows the new bytes; only a grown file needs a new view.
    if (end > static_cast<std::uint64_t>(get_Length())) {
        // The table lock is held while the view is replaced, so code that takes the same lock
        // never meets it half changed.
        auto lock = owner_.LockTables();
        Remap();
    }
}

void FileMul::Dispose() {
    // A repeated call ends here and does not reach the map loader again.
    if (IsDisposed())
        return;
    EOFile::Dispose();
    if (MapLoader* installed = owner_.get_Manager().get_Maps())
        installed->Dispose();
}
