// Mapping of a data file read-only into memory; the bytes are never copied.
#include "base/io/MMFileReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

MMFileReader::MMFileReader(const std::filesystem::path& path) : FileReader(path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw std::filesystem::filesystem_error("Could not open file", path,
                                                std::error_code(errno, std::generic_category()));
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = errno != 0 ? errno : EISDIR;
        ::close(fd_);
        fd_ = -1;
        throw std::filesystem::filesystem_error("Could not open file", path,
                                                std::error_code(err, std::generic_category()));
    }
    if (st.st_size <= 0)
        return;
    viewSize_ = static_cast<std::size_t>(st.st_size);
    void* view = ::mmap(nullptr, viewSize_, PROT_READ, MAP_PRIVATE, fd_, 0);
    if (view == MAP_FAILED) {
        const std::system_error cause(errno, std::generic_category(), path.string());
        viewSize_ = 0;
        ::close(fd_);
        fd_ = -1;
        throw std::runtime_error(std::string("Failed to acquire memory-mapped file pointer. (") +
                                 cause.what() + ")");
    }
    view_ = view;
    Attach(static_cast<const std::uint8_t*>(view_), viewSize_);
}

MMFileReader::~MMFileReader() {
    Release();
}

void MMFileReader::Release() {
    if (view_) {
        ::munmap(view_, viewSize_);
        view_ = nullptr;
        viewSize_ = 0;
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void MMFileReader::Dispose() {
    Release();
    FileReader::Dispose();
}
