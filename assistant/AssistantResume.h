// AssistantResume: what the assistant was running when the connection dropped, kept in the
// character's folder as assistant-resume.txt so that the next login can start it again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct AssistantResume {
    static constexpr std::string_view FileName = "assistant-resume.txt";
    static constexpr std::uintmax_t MaxFileBytes = 4096;
    // How old a record may be and still be resumed.
    static constexpr std::int64_t MaxAgeMs = 900000;

    bool Routine = false;
    // The routine's id, "@" and a ready-made script's name, or a saved script's name.
    std::u16string Name;
    // Wall clock, Unix milliseconds.
    std::int64_t At = 0;

    static std::string Write(const AssistantResume& record);
    // None unless the kind is "routine" or "script", the name is not empty and the time is 0 or more.
    static std::optional<AssistantResume> Parse(std::string_view text);
    // None when the file is missing, too long or unreadable.
    static std::optional<AssistantResume> Load(const std::filesystem::path& folder);
    // Writes the record (through a temporary file moved over the old one), or deletes the file for
    // none. Failures leave the file as it was.
    static void Save(const std::filesystem::path& folder, const std::optional<AssistantResume>& record);
    static AssistantResume Seen(const AssistantResume& record, std::int64_t at);
    static bool Due(const AssistantResume& record, std::int64_t now);

    bool operator==(const AssistantResume&) const = default;
};
