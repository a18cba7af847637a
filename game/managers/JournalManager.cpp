// JournalManager: the journal lines and the journal log file.
#include "game/managers/JournalManager.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "config/CRVEnviroment.h"
#include "config/ProfileManager.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/Utf.h"

namespace {

// Turns incoming text into journal lines, keeps the newest of them in one static list shared by
// the managers, and copies them to a log file when the profile asks for one. Add is the centre: it
// fills an entry, appends it, tells the subscribers, then the assistant hook, and writes the line
// to the file last. The file is opened on the first line that needs it; CreateWriter prunes old
// logs, picks a free name and remembers a failure so that Add does not retry. Nothing here takes a
// lock, so calls must not overlap between threads.
std::tm LocalTime(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

bool IsBlank(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); });
}

constexpr std::string_view Suffix = "_journal.txt";

} // namespace

std::deque<std::shared_ptr<JournalEntry>>& JournalManager::Entries() {
    // Built at the first call, so code that runs during static initialisation can use the list
    // too.
    static std::deque<std::shared_ptr<JournalEntry>> entries;
    return entries;
}

std::filesystem::path JournalManager::Folder() {
    return CRVEnviroment::ProgramFolder() / "Data" / "Client" / "JournalLogs";
}

void JournalManager::Add(const std::u16string& text, std::uint16_t hue, const std::u16string& name,
                         std::optional<std::uint32_t> parentSerial, std::int32_t textKind, bool unicode,
                         std::uint8_t messageType) {
    auto& entries = Entries();
    std::shared_ptr<JournalEntry> entry;
    if (entries.size() < MaxEntries) {
        entry = std::make_shared<JournalEntry>();
    } else {
        entry = std::move(entries.front());
        entries.pop_front();
    }

    const Profile* profile = ProfileManager::Current.get();
    // The profile's font override replaces this default, and the forced unicode setting further
    // down is applied after both, so it wins.
    std::uint8_t font = unicode ? 0 : 9;
    if (profile != nullptr && profile->OverrideAllFonts) {
        font = profile->ChatFont;
        unicode = profile->OverrideAllFontsIsUnicode;
    }
    entry->Name = name;
    entry->Text = text;
    entry->TextKind = textKind;
    entry->Hue = hue;
    entry->Font = font;
    entry->IsUnicode = unicode;
    entry->Time = Clock::WallTime();
    entry->MessageType = messageType;
    if (profile != nullptr && profile->ForceUnicodeJournal) {
        entry->Font = 0;
        entry->IsUnicode = true;
    }

    entries.push_back(entry);
    // Holding the old list keeps the handlers alive while one of them subscribes or unsubscribes.
    // A handler removed during this round is still called in it; one added first hears the next
    // line.
    const auto subscribers = entryAdded_;
    for (const auto& subscriber : *subscribers)
        subscriber.handler(entry);
    if (AssistantJournal)
        AssistantJournal(text);

    // CreateWriter returns quietly while the setting is off, so switching it on takes effect with
    // the next line. After a failure the flag stops a new attempt, and a new log message, per
    // line.
    if (writer_ == nullptr && !writerFailed_)
        CreateWriter();
    if (writer_ != nullptr) {
        const bool withSerial =
            ProfileManager::Global != nullptr && ProfileManager::Global->JournalFileWithSerial;
        *writer_ << FormatLine(*entry, withSerial ? parentSerial : std::nullopt) << '\n';
        // Flushing per line means that lines already added survive a crash of the program.
        writer_->flush();
    }
}

int JournalManager::add_EntryAdded(EntryAddedHandler handler) {
    // Works on a copy and swaps it in, since Add may be walking the old list at this moment.
    auto next = std::make_shared<std::vector<Subscriber>>(*entryAdded_);
    const int token = nextToken_++;
    next->push_back({token, std::move(handler)});
    entryAdded_ = std::move(next);
    return token;
}

void JournalManager::remove_EntryAdded(int token) {
    auto next = std::make_shared<std::vector<Subscriber>>(*entryAdded_);
    // An unknown token matches nothing and leaves the subscribers as they were.
    std::erase_if(*next, [token](const Subscriber& s) { return s.token == token; });
    entryAdded_ = std::move(next);
}

std::string JournalManager::GeneralTime(std::chrono::system_clock::time_point time) {
    const std::tm t = LocalTime(time);
    char stamp[40];
    // tm_mon counts from 0 and tm_year from 1900: month 2, day 5, year 124 gives 03/05/2024.
    std::snprintf(stamp, sizeof stamp, "%02d/%02d/%04d %02d:%02d:%02d", t.tm_mon + 1, t.tm_mday,
                  t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return stamp;
}

std::string JournalManager::FormatLine(const JournalEntry& entry, std::optional<std::uint32_t> serial) {
    std::string line = "[" + GeneralTime(entry.Time) + "]  ";
    if (serial.has_value()) {
        char prefix[24];
        // Eight digits with leading zeros keep the column width fixed: 0x1A2B becomes
        // "<0x00001A2B> ".
        std::snprintf(prefix, sizeof prefix, "<0x%08X> ", static_cast<unsigned>(*serial));
        line += prefix;
    }
    // A name that is empty or only blanks gets no colon, so the text follows the time or serial
    // directly.
    if (!IsBlank(entry.Name)) {
        line += Utf::ToUtf8(entry.Name);
        line += ": ";
    }
    line += Utf::ToUtf8(entry.Text);
    return line;
}

std::string JournalManager::FileStamp(std::chrono::system_clock::time_point time) {
    const std::tm t = LocalTime(time);
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d_%02d_%02d_%02d_%02d_%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return stamp;
}

// Tries the plain name, then _n001 to _n999. The file is not created here, so the name is free
// just at the moment of the check.
std::optional<std::filesystem::path> JournalManager::NewFileName(const std::filesystem::path& folder,
                                                                 std::chrono::system_clock::time_point time) {
    // "_n" sorts after "_journal", and the three digits keep the extra names of one second in order.
    const std::string stamp = FileStamp(time);
    std::error_code error;
    for (int n = 0; n < 1000; ++n) {
        char extra[8] = "";
        if (n > 0)
            std::snprintf(extra, sizeof extra, "_n%03d", n);
        std::filesystem::path name = stamp + extra + std::string(Suffix);
        // A missing file is not an error for exists, so an error means the folder could not be
        // examined; going on to other numbers would not help.
        if (!std::filesystem::exists(folder / name, error) && !error)
            return name;
        if (error)
            return std::nullopt;
    }
    return std::nullopt;
}

// The throwing forms of the directory calls are used, so a failure ends the clean-up part-way and
// reaches the catch in CreateWriter.
void JournalManager::DeleteOldFiles(const std::filesystem::path& folder, std::int32_t keep) {
    if (keep < 0)
        return;
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        const std::string name = item.path().filename().string();
        if (item.is_regular_file() && name.size() >= Suffix.size() && name.ends_with(Suffix))
            files.push_back(item.path());
    }
    // The names begin with a zero-padded year-to-second stamp, so descending text order is newest
    // first.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() > b.filename().string(); });
    // With keep 2 and five files, indexes 2 to 4 are removed; keep 0 removes them all.
    for (std::size_t i = static_cast<std::size_t>(keep); i < files.size(); ++i)
        std::filesystem::remove(files[i]);
}

void JournalManager::CreateWriter() {
    const Profile* profile = ProfileManager::Current.get();
    if (writer_ != nullptr || profile == nullptr || !profile->SaveJournalToFile)
        return;

    const std::filesystem::path folder = Folder();
    std::error_code error;
    // The error is not looked at here: a folder that could not be made shows up when the file is
    // opened below.
    std::filesystem::create_directories(folder, error);
    try {
        // Pruning runs before the new file exists, so the new log comes on top of the kept ones. A
        // failure here is logged but does not stop the logging.
        const std::int32_t keep =
            ProfileManager::Global != nullptr ? ProfileManager::Global->MaxJournalFiles : 100;
        DeleteOldFiles(folder, keep);
    } catch (const std::filesystem::filesystem_error& e) {
        // The error's own text carries the full path; the code's message is enough.
        Log::Error("Failed to delete old journal files. Original Error: " + e.code().message());
    }

    const auto name = NewFileName(folder, Clock::WallTime());
    if (!name) {
        Log::Error("Failed to create the journal log file: no free name in JournalLogs");
        writerFailed_ = true;
        return;
    }
    auto writer = std::make_unique<std::ofstream>(folder / *name, std::ios::binary | std::ios::trunc);
    if (!writer->is_open()) {
        Log::Error("Failed to create the journal log file " + name->string() + ": " +
                   std::generic_category().message(errno));
        writerFailed_ = true;
        return;
    }
    // Stored after the open succeeded, so HasWriter does not report a file that failed to open.
    writer_ = std::move(writer);
    writerPath_ = folder / *name;
}

// Does nothing harmful without a writer. The failure flag is left alone, and after a normal close
// the next Add opens a new file if the profile still asks for it.
void JournalManager::CloseWriter() {
    if (writer_ != nullptr) {
        writer_->flush();
        writer_->close();
    }
    writer_.reset();
    writerPath_.clear();
}
