// Whole-file reads and replace-by-rename writes of files that only their owner may read (mode 0600).
#include "login/OwnerOnlyFile.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Closes the descriptor when the scope ends without Release.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

} // namespace

void OwnerOnlyFile::Write(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    try {
        Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        if (file.get() < 0)
            Fail("cannot create the file", temporary, errno);
        // The mode of open applies only to a new file: a leftover one keeps
        // its rights unless they are forced.
        if (::fchmod(file.get(), 0600) != 0)
            Fail("cannot restrict the file to its owner", temporary, errno);
        const char* data = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            const ssize_t written = ::write(file.get(), data, left);
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                Fail("cannot write the file", temporary, errno);
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        if (::fsync(file.get()) != 0)
            Fail("cannot flush the file", temporary, errno);
        if (::close(file.Release()) != 0)
            Fail("cannot close the file", temporary, errno);
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            Fail("cannot replace the file", path, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

std::string OwnerOnlyFile::Read(const std::filesystem::path& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        Fail("cannot open the file", path, errno);
    std::string content;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            Fail("cannot read the file", path, errno);
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}
