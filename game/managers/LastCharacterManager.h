// LastCharacterManager: the character last played per account and server, in lastcharacter.json.
//
// One file for the program, in <program folder>/Data/Profiles, whatever the
// settings' profiles path says. A name given at start-up overrides the stored
// one until another character is played.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/managers/LastCharacterInfo.h"

class LastCharacterManager {
public:
    // None until the first Load.
    static inline std::optional<std::vector<LastCharacterInfo>> Entries;
    static inline std::string OverrideName;

    // (Re)reads the file; a missing file is created empty, a corrupt one is logged and ignored
    // until the next Save replaces it.
    static void Load();
    // Records the character as the last one of the account on the server and rewrites the file.
    static void Save(const std::string& account, const std::string& server, const std::string& character);
    // The override, else the stored name, else the empty string.
    static std::string GetLastCharacter(const std::string& account, const std::string& server);
    // Exact, case-sensitive names; none when not stored.
    static LastCharacterInfo* Find(const std::string& account, const std::string& server);

    // The file; fixed at first use.
    static const std::filesystem::path& FilePath();
    // Forgets the list, the override and the path (tests only).
    static void ResetForTests();

    static constexpr const char* FileName = "lastcharacter.json";

    // The list as the file holds it (a compact JSON array), and back. Parse throws
    // std::runtime_error for a text that is not such an array.
    static std::string Serialize(const std::vector<LastCharacterInfo>& entries);
    static std::vector<LastCharacterInfo> Parse(std::string_view text);

private:
    static void Write();
};
