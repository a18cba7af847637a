// The login session kept across an update restart: resume.json in the game root.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The file is used once: every Load deletes it, whether it is used, expired
// or broken. It holds a login credential, so it is written owner-only.
class VesmarResume {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr const char* FileName = "resume.json";
    static constexpr std::size_t MaxTokenLength = 255;

    // The login session to resume.
    struct Session {
        std::string Host; // the game server's host, as the relay gave it
        std::uint16_t Port = 0;
        std::uint32_t Key = 0; // the relay's key
        std::u16string Account;
        std::u16string ServerName; // as the shard list shows it
        std::u16string Character;
        std::uint32_t ListFlags = 0; // the character list's feature flags

        friend bool operator==(const Session&, const Session&) = default;
    };

    // One saved resume.
    struct Record {
        std::vector<std::uint8_t> Token; // 1 to 255 bytes
        std::int64_t Expires = 0;        // Unix seconds from which the token is no longer valid
        VesmarResume::Session Session;
        std::uint32_t Serial = 0; // the player's mobile

        friend bool operator==(const Record&, const Record&) = default;
    };

    // A record whose token expires `seconds` after now.
    static Record Create(std::vector<std::uint8_t> token, std::uint32_t seconds, TimePoint now,
                         VesmarResume::Session session, std::uint32_t serial);

    // Writes folder/resume.json through folder/resume.json.tmp, both mode
    // 0600. Failures throw (std::filesystem::filesystem_error).
    static void Save(const std::filesystem::path& folder, const Record& record);

    // The valid, unexpired record of the folder, or nothing. A broken or
    // expired file is logged and deleted; a valid one is left for the caller
    // to delete.
    static std::optional<Record> Load(const std::filesystem::path& folder, TimePoint now);

    // Parses and validates one file; nothing when it is not a valid record.
    static std::optional<Record> Read(const std::filesystem::path& path);

    // True when now's Unix second has reached Expires.
    static bool IsExpired(const Record& record, TimePoint now);

    // True when the folder is given and holds resume.json.
    static bool Pending(const std::filesystem::path& folder);

    // Deletes the folder's resume.json; a failure is logged at the warning
    // level. Nothing happens for an empty folder.
    static void Delete(const std::filesystem::path& folder);
};
