// An append-only UTF-8 text file named by the local time stamp and a name inside a given folder.
#include "base/core/LogFile.h"

#include "base/core/ArrayPool.h"
#include "base/core/Clock.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

// Opens one file per object and appends whole lines to it, either on the calling thread or on a
// task of its own. The descriptor lives in a shared handle: the log holds one reference and each
// pending asynchronous write another, and the last to let go closes it. Both ways of writing end
// in WriteLine, and failures surface as filesystem_error, thrown directly or through the future.
struct LogFile::Handle {
    explicit Handle(int descriptor) : fd(descriptor) {}
    ~Handle() { ::close(fd); }
    // A copy would close the same descriptor a second time.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    int fd;
};

namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw std::filesystem::filesystem_error("LogFile: " + what, path,
                                            std::error_code(error, std::generic_category()));
}

void WriteLine(int fd, const std::filesystem::path& path, std::string_view text) {
    // One buffer and one write per line: the text, then the line feed.
    auto& pool = ArrayPool<char>::Shared();
    std::vector<char> buffer = pool.Rent(text.size() + 1);
    // Gives the buffer back on every way out, including when Fail throws.
    struct ReturnBuffer {
        ArrayPool<char>& pool;
        std::vector<char>& buffer;
        ~ReturnBuffer() { pool.Return(std::move(buffer)); }
    } giveBack{pool, buffer};

    std::memcpy(buffer.data(), text.data(), text.size());
    buffer[text.size()] = '\n';
    const char* data = buffer.data();
    // Counted from the text, not from the buffer's length. A short write moves on by what was
    // taken: 10 bytes with 4 written leaves 6 for the next round.
    std::size_t left = text.size() + 1;
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR)
                continue;
            Fail("cannot write", path, errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

} // namespace

std::string LogFile::TimeStamp(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%I-%M-%S", &local);
    return stamp;
}

LogFile::LogFile(const std::filesystem::path& folder, std::string_view name)
    : path_(folder / (TimeStamp(Clock::WallTime()) + "_" + std::string(name))) {
    // O_APPEND puts each write at the current end of the file, and an existing file of the same
    // name is continued, not truncated.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        Fail("cannot open", path_, errno);
    handle_ = std::make_shared<Handle>(fd);
}

LogFile::~LogFile() {
    Dispose();
}

void LogFile::Write(std::string_view text) {
    if (!handle_)
        Fail("the file is closed", path_, EBADF);
    WriteLine(handle_->fd, path_, text);
}

std::future<void> LogFile::WriteAsync(std::string text) {
    // The task gets its own handle and path and never touches this object, so Dispose or
    // destruction cannot close the descriptor under it. The future of std::async waits in its
    // destructor, so a caller that drops it waits for the write.
    std::shared_ptr<Handle> handle = handle_;
    std::filesystem::path path = path_;
    return std::async(std::launch::async,
                      [handle = std::move(handle), path = std::move(path), text = std::move(text)] {
                          if (!handle)
                              Fail("the file is closed", path, EBADF);
                          WriteLine(handle->fd, path, text);
                      });
}

void LogFile::Dispose() {
    handle_.reset();
}

std::string LogFile::ToString() const {
    std::error_code error;
    const auto full = std::filesystem::absolute(path_, error);
    return (error ? path_ : full).string();
}
