// JournalManager: the journal lines and the journal log file.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/managers/JournalEntry.h"

class JournalManager {
public:
    static constexpr std::size_t MaxEntries = 100;
    using EntryAddedHandler = std::function<void(const std::shared_ptr<JournalEntry>&)>;
    using AssistantHandler = std::function<void(const std::u16string&)>;

    // The lines of the run, oldest first; shared by every world.
    static std::deque<std::shared_ptr<JournalEntry>>& Entries();

    void Add(const std::u16string& text, std::uint16_t hue, const std::u16string& name,
             std::optional<std::uint32_t> parentSerial, std::int32_t textKind, bool unicode,
             std::uint8_t messageType);

    int add_EntryAdded(EntryAddedHandler handler);
    void remove_EntryAdded(int token);

    // Opens the log file when the profile asks for one.
    void CreateWriter();
    // Flushes and closes the log file and forgets it.
    void CloseWriter();

    bool HasWriter() const { return writer_ != nullptr; }
    bool get_WriterFailed() const { return writerFailed_; }
    // The open log file; empty without one.
    const std::filesystem::path& WriterPath() const { return writerPath_; }

    // Receives every added text, without the speaker's name, for the built-in assistant's journal;
    // the world sets it to its services' assistant role.
    AssistantHandler AssistantJournal;

    static std::filesystem::path Folder();
    // "[MM/dd/yyyy HH:mm:ss]  " + serial prefix + name + ": " + text, in local time.
    static std::string FormatLine(const JournalEntry& entry, std::optional<std::uint32_t> serial);
    // "MM/dd/yyyy HH:mm:ss" in local time.
    static std::string GeneralTime(std::chrono::system_clock::time_point time);
    // "yyyy_MM_dd_HH_mm_ss" in local time.
    static std::string FileStamp(std::chrono::system_clock::time_point time);
    // The name for a new log file at `time` that names no existing file and sorts after those of
    // the same second: "<stamp>_journal.txt", then "<stamp>_n001_journal.txt", ...
    static std::optional<std::filesystem::path> NewFileName(const std::filesystem::path& folder,
                                                            std::chrono::system_clock::time_point time);
    // Deletes the "*_journal.txt" files beyond the newest `keep` by name; a negative value keeps all.
    static void DeleteOldFiles(const std::filesystem::path& folder, std::int32_t keep);

private:
    struct Subscriber {
        int token;
        EntryAddedHandler handler;
    };
    // Replaced, never changed in place, so that a handler may unsubscribe while it runs.
    std::shared_ptr<const std::vector<Subscriber>> entryAdded_ = std::make_shared<std::vector<Subscriber>>();
    int nextToken_ = 1;
    std::unique_ptr<std::ofstream> writer_;
    std::filesystem::path writerPath_;
    bool writerFailed_ = false;
};
