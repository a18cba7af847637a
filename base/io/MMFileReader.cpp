// Mapping of a data file read-only into memory; the bytes are never copied.
#include "base/io/MMFileReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

// Opens a file or takes over a descriptor, then maps the whole file and hands the range to the
// base reader through Attach. Both constructors end in MapView, which Remap runs again in the same
// sharing mode. The object owns the descriptor and the view, and the descriptor stays open until
// Release so that Remap can use it.
MMFileReader::MMFileReader(const std::filesystem::path& path) : FileReader(path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw std::filesystem::filesystem_error("Could not open file", path,
                                                std::error_code(errno, std::generic_category()));
    MapView(MAP_PRIVATE);
}

MMFileReader::MMFileReader(const std::filesystem::path& path, int descriptor) : FileReader(path) {
    fd_ = descriptor;
    if (fd_ < 0)
        throw std::filesystem::filesystem_error("Could not open file", path,
                                                std::make_error_code(std::errc::bad_file_descriptor));
    MapView(MAP_SHARED);
}

void MMFileReader::MapView(int flags) {
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = errno != 0 ? errno : EISDIR;
        ::close(fd_);
        // Cleared before the throw: after a failed Remap the object lives on, and Release would
        // otherwise close the same descriptor twice. When a constructor throws, the destructor
        // does not run, so the close has to happen here.
        fd_ = -1;
        throw std::filesystem::filesystem_error("Could not open file", get_FilePath(),
                                                std::error_code(err, std::generic_category()));
    }
    shared_ = flags == MAP_SHARED;
    // mmap refuses a length of 0, so an empty file keeps its descriptor with no view, and Remap
    // can map it once it has grown.
    if (st.st_size <= 0)
        return;
    viewSize_ = static_cast<std::size_t>(st.st_size);
#ifdef VESMAR_FUZZ_BUILD
    // The fuzz build reads into an exactly sized heap copy: the sanitizer then
    // sees a read past the end, which a mapping's page slack would hide.
    auto* copy = new std::uint8_t[viewSize_];
    std::size_t got = 0;
    while (got < viewSize_) {
        const ::ssize_t n = ::pread(fd_, copy + got, viewSize_ - got, static_cast<off_t>(got));
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    view_ = copy;
    Attach(copy, got);
    return;
#endif
    void* view = ::mmap(nullptr, viewSize_, PROT_READ, flags, fd_, 0);
    if (view == MAP_FAILED) {
        // Built before close, which may overwrite errno.
        const std::system_error cause(errno, std::generic_category(), get_FilePath().string());
        viewSize_ = 0;
        ::close(fd_);
        fd_ = -1;
        throw std::runtime_error(std::string("Failed to acquire memory-mapped file pointer. (") +
                                 cause.what() + ")");
    }
    view_ = view;
    Attach(static_cast<const std::uint8_t*>(view_), viewSize_);
}

void MMFileReader::Remap() {
    if (fd_ < 0)
        return;
    Unmap();
    // Drops the old range from the base first, since MapView attaches nothing for an empty file or
    // when it throws.
    Attach(nullptr, 0);
    MapView(shared_ ? MAP_SHARED : MAP_PRIVATE);
}

MMFileReader::~MMFileReader() {
    Release();
}

void MMFileReader::Unmap() {
    if (view_) {
#ifdef VESMAR_FUZZ_BUILD
        delete[] static_cast<std::uint8_t*>(view_);
#else
        ::munmap(view_, viewSize_);
#endif
        view_ = nullptr;
        viewSize_ = 0;
    }
}

void MMFileReader::Release() {
    Unmap();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void MMFileReader::Dispose() {
    Release();
    FileReader::Dispose();
}
