// An append-only UTF-8 text file named by the local time stamp and a name inside a given folder.
#include "core/LogFile.h"

#include "core/ArrayPool.h"
#include "core/Clock.h"
#include "core/FileSystemHelper.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

std::filesystem::filesystem_error Error(const std::string& what, const std::filesystem::path& path,
                                        int error) {
    return std::filesystem::filesystem_error("LogFile: " + what, path,
                                             std::error_code(error, std::generic_category()));
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw Error(what, path, error);
}

void WriteLine(int fd, const std::filesystem::path& path, std::string_view text) {
    // One buffer and one write per line: the text, then the line feed.
    auto& pool = ArrayPool<char>::Shared();
    std::vector<char> buffer = pool.Rent(text.size() + 1);
    struct ReturnBuffer {
        ArrayPool<char>& pool;
        std::vector<char>& buffer;
        ~ReturnBuffer() { pool.Return(std::move(buffer)); }
    } giveBack{pool, buffer};

    std::memcpy(buffer.data(), text.data(), text.size());
    buffer[text.size()] = '\n';
    if (!FileSystemHelper::WriteAll(fd, std::span<const char>(buffer.data(), text.size() + 1)))
        Fail("cannot write", path, errno);
}

} // namespace

// The open file and its one background writer. Lines of WriteAsync wait in
// the queue and are written one after the other by the writer thread; a
// synchronous Write waits until the queue is empty and no line is being
// written, so that lines reach the file in the order of the calls.
struct LogFile::Writer {
    struct Line {
        std::string text;
        std::promise<void> done;
    };

    Writer(int descriptor, std::filesystem::path file) : fd(descriptor), path(std::move(file)) {}
    ~Writer() { Close(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    std::future<void> Queue(std::string text) {
        std::promise<void> done;
        std::future<void> result = done.get_future();
        std::unique_lock guard(lock);
        if (closed) {
            done.set_exception(std::make_exception_ptr(Error("the file is closed", path, EBADF)));
            return result;
        }
        lines.push_back({std::move(text), std::move(done)});
        if (!thread.joinable()) {
            try {
                thread = std::thread([this] { Run(); });
            } catch (...) {
                lines.back().done.set_exception(std::current_exception());
                lines.pop_back();
                return result;
            }
        }
        guard.unlock();
        changed.notify_all();
        return result;
    }

    void WriteNow(std::string_view text) {
        std::unique_lock guard(lock);
        changed.wait(guard, [this] { return closed || (lines.empty() && !busy); });
        if (closed)
            Fail("the file is closed", path, EBADF);
        busy = true;
        guard.unlock();
        struct Done {
            Writer& writer;
            ~Done() {
                {
                    std::lock_guard relock(writer.lock);
                    writer.busy = false;
                }
                writer.changed.notify_all();
            }
        } done{*this};
        WriteLine(fd, path, text);
    }

    // Takes no more lines, waits for the queued ones and closes the file.
    void Close() {
        {
            std::lock_guard guard(lock);
            if (closed)
                return;
            closed = true;
        }
        changed.notify_all();
        if (thread.joinable())
            thread.join();
        std::unique_lock guard(lock);
        changed.wait(guard, [this] { return !busy; });
        ::close(fd);
        fd = -1;
    }

    void Run() {
        std::unique_lock guard(lock);
        for (;;) {
            changed.wait(guard, [this] { return (!lines.empty() && !busy) || (closed && lines.empty()); });
            if (lines.empty())
                return;
            Line line = std::move(lines.front());
            lines.pop_front();
            busy = true;
            guard.unlock();
            try {
                WriteLine(fd, path, line.text);
                line.done.set_value();
            } catch (...) {
                line.done.set_exception(std::current_exception());
            }
            guard.lock();
            busy = false;
            changed.notify_all();
        }
    }

    int fd;
    const std::filesystem::path path;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Line> lines;
    bool busy = false;   // a line is being written
    bool closed = false; // Dispose has begun
    std::thread thread;
};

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
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        Fail("cannot open", path_, errno);
    writer_ = std::make_unique<Writer>(fd, path_);
}

LogFile::~LogFile() {
    Dispose();
}

void LogFile::Write(std::string_view text) {
    writer_->WriteNow(text);
}

std::future<void> LogFile::WriteAsync(std::string text) {
    return writer_->Queue(std::move(text));
}

void LogFile::Dispose() {
    writer_->Close();
}

std::string LogFile::ToString() const {
    std::error_code error;
    const auto full = std::filesystem::absolute(path_, error);
    return (error ? path_ : full).string();
}
