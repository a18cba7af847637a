// EldmoorLive::ELMapLoader::AsyncWriterTasked: the live loader's background writer of statics blocks, with
// its queue, its event and its streams.
//
// The task wakes when an entry is queued, and at least every 10 ms. It has a
// lock of its own over its queue, its flags and its streams. Closing it
// wakes it at once; it writes every entry it accepted before it ends.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "game/ELMapLoader.h"

class EldmoorLive::ELMapLoader::AsyncWriterTasked {
public:
    struct Entry {
        std::int32_t index = 0;
        std::uint64_t position = 0;
        std::vector<std::uint8_t> bytes;
    };

    static constexpr std::chrono::milliseconds LongestWait{10};

    // Starts the task.
    AsyncWriterTasked();
    // Closes.
    ~AsyncWriterTasked();
    AsyncWriterTasked(const AsyncWriterTasked&) = delete;
    AsyncWriterTasked& operator=(const AsyncWriterTasked&) = delete;

    // A second stream on map `index`'s statics copy, for the task's writes.
    // Throws std::filesystem::filesystem_error when it cannot be opened.
    void OpenStream(std::int32_t index, const std::filesystem::path& path);
    // False, and nothing queued, once cancelled or for a map without a stream.
    bool Enqueue(std::int32_t index, std::uint64_t position, std::vector<std::uint8_t> bytes);
    // The task ends once it has written what it accepted.
    void Cancel();
    // Cancels, waits for the task, then closes the streams from the last map to the first.
    void Close();

private:
    void Loop();
    // One entry into its stream; a failure is logged.
    void WriteArray(int stream, const Entry& entry);

    std::mutex mutex_;
    std::condition_variable event_;
    bool signalled_ = false;
    bool cancelled_ = false;
    std::deque<Entry> queue_;
    std::array<int, EldmoorLive::MapSlots> streams_;
    std::thread task_;
};
