// AssistantResume: the record's text form and its file.
#include "assistant/AssistantResume.h"

#include <charconv>
#include <fstream>
#include <system_error>

#include "assistant/script/AssistantStore.h"
#include "core/Utf.h"

namespace {

// Keeps one record of an interrupted run as key=value lines in a small file. Save writes the text
// made by Write, and Load passes the file's bytes to Parse, which gives either a complete record
// or none. Due then tells whether the record is recent enough to resume, and Seen copies it with a
// new time.
std::string_view Trim(std::string_view text) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// Returns -1 for anything that isn't wholly a number, such as "12x", and Parse then refuses the
// record. The plus sign is removed because from_chars doesn't accept one.
std::int64_t Time(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failed == std::errc() && end == text.data() + text.size() && !text.empty() ? value : -1;
}

} // namespace

std::string AssistantResume::Write(const AssistantResume& record) {
    return std::string("kind=") + (record.Routine ? "routine" : "script") +
           "\nname=" + Utf::ToUtf8(record.Name) + "\nat=" + std::to_string(record.At) + "\n";
}

std::optional<AssistantResume> AssistantResume::Parse(std::string_view text) {
    std::string_view kind;
    std::string_view name;
    std::int64_t at = -1;
    // The keys may come in any order, unknown ones are skipped, and the last of a repeated key
    // wins.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Splits at the first equals sign, so a name may contain others.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0)
            continue;
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = Trim(line.substr(equals + 1));
        if (key == "kind")
            kind = value;
        else if (key == "name")
            name = value;
        else if (key == "at")
            at = Time(value);
    }
    if ((kind != "routine" && kind != "script") || name.empty() || at < 0)
        return std::nullopt;
    return AssistantResume{kind == "routine", Utf::ToUtf16(name), at};
}

std::optional<AssistantResume> AssistantResume::Load(const std::filesystem::path& folder) {
    const std::optional<std::string> bytes = AssistantStore::ReadBytes(folder / FileName, MaxFileBytes - 1);
    return bytes ? Parse(*bytes) : std::nullopt;
}

void AssistantResume::Save(const std::filesystem::path& folder,
                           const std::optional<AssistantResume>& record) {
    // With an error code the file system calls report failure instead of throwing.
    std::error_code failed;
    const std::filesystem::path path = folder / FileName;
    if (!record) {
        std::filesystem::remove(path, failed);
        return;
    }
    std::filesystem::create_directories(folder, failed);
    // In the same folder as the real file, so that the rename needn't cross file systems.
    const std::filesystem::path temporary = folder / (std::string(FileName) + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::string text = Write(*record);
        // The flush is checked as well, because a buffered write can succeed before the disk has
        // refused it.
        if (!out.write(text.data(), std::streamsize(text.size())) || !out.flush()) {
            out.close();
            std::filesystem::remove(temporary, failed);
            return;
        }
    }
    // The block above has closed the stream by now; Windows may refuse to move a file that is
    // still open.
    std::filesystem::rename(temporary, path, failed);
    if (failed)
        std::filesystem::remove(temporary, failed);
}

AssistantResume AssistantResume::Seen(const AssistantResume& record, std::int64_t at) {
    return AssistantResume{record.Routine, record.Name, at};
}

bool AssistantResume::Due(const AssistantResume& record, std::int64_t now) {
    // A record from the future is refused, which also keeps the difference below from wrapping.
    // The age limit is inclusive: exactly 900000 ms is still due.
    if (record.Name.empty() || now < record.At)
        return false;
    // Unsigned: a time far in the past cannot overflow the difference.
    return std::uint64_t(now) - std::uint64_t(record.At) <= std::uint64_t(MaxAgeMs);
}
