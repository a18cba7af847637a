// PacketLogger: the packet log: every packet received or sent as a hex dump in Logs/Network, secrets
// masked.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <span>
#include <string>

class LogFile;

// Off unless the command line switches it on, and then on for the run. Any
// thread may log (sent packets are logged on the sender's thread); each
// entry is built apart and written whole under the logger's lock.
class PacketLogger {
public:
    // How much of a packet an entry shows.
    enum class Masking {
        None,        // the whole dump
        Credentials, // the two login packets: account and password
        Secret,      // tokens, store and payment messages, chat commands, the talk reply
    };

    static constexpr const char* FileName = "packets.log";

    PacketLogger();
    ~PacketLogger();
    PacketLogger(const PacketLogger&) = delete;
    PacketLogger& operator=(const PacketLogger&) = delete;

    // The log of the current game (its context sets it), else the start-up's.
    static PacketLogger& Shared();
    static void set_Current(PacketLogger* logger);
    // The run's log, which the command line switches on before any game exists and which the
    // program's game logs to; kept to the end of the process, as plug-in threads may still log
    // while it exits.
    static PacketLogger& Startup();

    bool get_Enabled() const { return enabled_.load(std::memory_order_relaxed); }
    void set_Enabled(bool enabled) { enabled_.store(enabled, std::memory_order_relaxed); }

    // Closes the open file, then makes Logs/Network below the program folder (the working
    // directory at start) and opens a new time-stamped file there. Throws
    // std::filesystem::filesystem_error when the folder or file cannot be made; the log then has
    // no file.
    LogFile& CreateFile();
    LogFile& CreateFile(const std::filesystem::path& programFolder);
    // The open file; null when there is none.
    const LogFile* get_File() const;

    // One entry when enabled; nothing otherwise. Empty packets are not logged.
    void Log(std::span<const std::uint8_t> packet, bool toServer);

    // The entry as it is written, without the file's closing line feed. `ticks` is the frame
    // clock's milliseconds.
    static void FormatEntry(std::string& out, std::span<const std::uint8_t> packet, bool toServer,
                            std::uint32_t ticks);
    static Masking MaskingOf(std::span<const std::uint8_t> packet, bool toServer);

    // Test seams: where entries go without a file (null: standard output), and the state of a new
    // logger back (disabled, no file).
    void SetOutput(std::ostream* output);
    void ResetForTests();

private:
    // The frame clock: read on the main thread, the last value seen there elsewhere.
    std::uint32_t Ticks();

    std::atomic<bool> enabled_{false};
    std::atomic<std::uint32_t> ticks_{0};
    mutable std::mutex lock_;
    std::unique_ptr<LogFile> file_;
    std::ostream* output_ = nullptr;
};
