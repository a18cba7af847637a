// The live loader's background writer: its loop, its queue and its streams.
#include "game/AsyncWriterTasked.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include "core/Log.h"

using Writer = EldmoorLive::ELMapLoader::AsyncWriterTasked;

Writer::AsyncWriterTasked() {
    // Zero is a valid descriptor, so -1 marks a map without a stream; Enqueue and Close both test
    // for it.
    streams_.fill(-1);
    task_ = std::thread([this] { Loop(); });
}

Writer::~AsyncWriterTasked() {
    Close();
}

void Writer::OpenStream(std::int32_t index, const std::filesystem::path& path) {
    if (index < 0 || index >= EldmoorLive::MapSlots)
        throw std::out_of_range("map " + std::to_string(index) + " has no statics stream slot");
    // Without O_CREAT the file must already exist, and O_NOFOLLOW refuses a path that ends in a
    // symbolic link. Opening comes before the slot is touched, so a failure keeps the stream
    // already there.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw std::filesystem::filesystem_error("Could not open file", path,
                                                std::error_code(errno, std::generic_category()));
    std::lock_guard lock(mutex_);
    int& slot = streams_[static_cast<std::size_t>(index)];
    if (slot >= 0)
        ::close(slot);
    slot = fd;
}

bool Writer::Enqueue(std::int32_t index, std::uint64_t position, std::vector<std::uint8_t> bytes) {
    {
        std::lock_guard lock(mutex_);
        // The test and the push share one lock with the loop's own look at cancelled_. An entry
        // accepted here is therefore in the queue before the loop can decide to end.
        if (cancelled_ || index < 0 || index >= EldmoorLive::MapSlots ||
            streams_[static_cast<std::size_t>(index)] < 0)
            return false;
        queue_.push_back({index, position, std::move(bytes)});
        signalled_ = true;
    }
    event_.notify_one();
    return true;
}

void Writer::Cancel() {
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    event_.notify_one();
}

void Writer::Close() {
    Cancel();
    // A second Close, such as the destructor's after an explicit one, finds no thread to join. The
    // join comes before the descriptors are closed because the loop writes to them without holding
    // the lock.
    if (task_.joinable())
        task_.join();
    std::lock_guard lock(mutex_);
    for (auto it = streams_.rbegin(); it != streams_.rend(); ++it) {
        if (*it >= 0)
            ::close(*it);
        *it = -1;
    }
}

void Writer::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Drained before the cancellation is looked at, so that nothing accepted is lost.
        while (!queue_.empty()) {
            // The entry is moved out and its descriptor read under the lock, so the write itself
            // can run unlocked and Enqueue does not wait for the disk.
            Entry entry = std::move(queue_.front());
            queue_.pop_front();
            const int stream = streams_[static_cast<std::size_t>(entry.index)];
            lock.unlock();
            WriteArray(stream, entry);
            lock.lock();
        }
        if (cancelled_)
            return;
        // A notification sent during a write finds nobody waiting. The flag remembers it, so this
        // wait then returns at once.
        event_.wait_for(lock, LongestWait, [this] { return signalled_ || cancelled_; });
        signalled_ = false;
    }
}

void Writer::WriteArray(int stream, const Entry& entry) {
    const std::uint8_t* data = entry.bytes.data();
    std::size_t left = entry.bytes.size();
    auto position = static_cast<off_t>(entry.position);
    while (left > 0) {
        // A write may be short: if 1000 of 4096 bytes go out, the next turn writes the other 3096
        // at position + 1000.
        const ssize_t written = ::pwrite(stream, data, left, position);
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, otherwise the loop could spin. The rest of this entry is
        // dropped, and Loop goes on with the next one.
        if (written <= 0) {
            Log::Error("EldmoorLive: writing " + std::to_string(entry.bytes.size()) +
                       " statics bytes of map " + std::to_string(entry.index) +
                       " failed: " + std::error_code(errno, std::generic_category()).message());
            return;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
        position += written;
    }
}
