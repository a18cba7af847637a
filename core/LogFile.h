// An append-only UTF-8 text file named by the local time stamp and a name inside a given folder.
//
// The crash report, the packet log and the inspector's dump are written
// through it. The name is "<folder>/yyyy-MM-dd_hh-mm-ss_<name>" (local time,
// hour on the 12-hour clock, no AM/PM), so two files opened with the same
// name in the same second, or twelve hours apart, share one file; both
// append. Every line is handed to the system in one write, so lines of two
// such writers never mix.
//
// WriteAsync hands its line to the file's one background writer, which
// writes the lines in the order the calls were made (from any thread);
// Write waits for the lines queued before it. Dispose waits until every
// queued line is written, then closes the file.
#pragma once

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>

class LogFile {
public:
    // The folder must exist. Throws std::filesystem::filesystem_error when
    // the file cannot be opened; nothing is created then.
    LogFile(const std::filesystem::path& folder, std::string_view name);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Appends the text and a line feed. Throws std::filesystem::filesystem_error
    // when the file was disposed or the write fails.
    void Write(std::string_view text);
    // The same in the background; the future carries any failure. A line
    // queued before Dispose is written before the file closes.
    std::future<void> WriteAsync(std::string text);
    // Waits for the queued lines, then closes the file; later calls do nothing.
    void Dispose();

    // The file's full path.
    std::string ToString() const;
    const std::filesystem::path& Path() const { return path_; }

    // "yyyy-MM-dd_hh-mm-ss" of the local time (12-hour clock).
    static std::string TimeStamp(std::chrono::system_clock::time_point time);

private:
    struct Writer;

    std::filesystem::path path_;
    std::unique_ptr<Writer> writer_;
};
