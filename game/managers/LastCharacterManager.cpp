// LastCharacterManager: the character last played per account and server, in lastcharacter.json.
#include "game/managers/LastCharacterManager.h"

#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "config/CRVEnviroment.h"
#include "config/ConfigurationResolver.h"
#include "core/Log.h"

namespace {

// Remembers which character was last played for a pair of account and server, in a static list
// mirrored by a small JSON file. Save and GetLastCharacter load the list themselves on first use,
// while Find looks just at what is already loaded. Save changes or adds one entry and rewrites the
// whole file. OverrideName outranks the stored names until a different character is saved. Read
// and write failures are caught and logged, and the list in memory stays usable.
std::optional<std::filesystem::path>& StoredPath() {
    static std::optional<std::filesystem::path> path;
    return path;
}

// A missing or null key reads as an empty name. Another type throws, which makes Load discard the
// whole list and not just this entry.
std::string ReadName(const nlohmann::ordered_json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    if (!it->is_string())
        throw std::runtime_error(std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
}

} // namespace

const std::filesystem::path& LastCharacterManager::FilePath() {
    auto& path = StoredPath();
    if (!path)
        path = CRVEnviroment::ProgramFolder() / "Data" / "Profiles" / FileName;
    return *path;
}

// Dropping the path as well makes the next FilePath call work it out again from the program
// folder.
void LastCharacterManager::ResetForTests() {
    Entries.reset();
    OverrideName.clear();
    StoredPath().reset();
}

std::string LastCharacterManager::Serialize(const std::vector<LastCharacterInfo>& entries) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LastCharacterInfo& entry : entries)
        list.push_back({{"AccountName", entry.AccountName},
                        {"ServerName", entry.ServerName},
                        {"LastCharacterName", entry.LastCharacterName}});
    // Indent -1 puts everything on one line. The replace handler turns invalid UTF-8 into the
    // replacement character, where the default would throw and the save would be lost.
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::vector<LastCharacterInfo> LastCharacterManager::Parse(std::string_view text) {
    nlohmann::ordered_json root;
    try {
        root = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Rethrown as runtime_error so that callers meet one error type, whether the syntax or the
        // structure is wrong.
        throw std::runtime_error(e.what());
    }
    // A file holding just null counts as an empty list.
    if (root.is_null())
        return {};
    if (!root.is_array())
        throw std::runtime_error("the file does not hold a JSON array");
    std::vector<LastCharacterInfo> entries;
    for (const auto& item : root) {
        if (!item.is_object())
            throw std::runtime_error("an entry is not a JSON object");
        entries.push_back({ReadName(item, "AccountName"), ReadName(item, "ServerName"),
                           ReadName(item, "LastCharacterName")});
    }
    return entries;
}

void LastCharacterManager::Write() {
    try {
        ConfigurationResolver::WriteFile(
            FilePath(), Serialize(Entries.value_or(std::vector<LastCharacterInfo>{})), false);
    } catch (const std::system_error& e) {
        // system_error derives from std::exception, so this handler has to come first.
        Log::Error(std::string("Cannot save ") + FileName + ": " + e.code().message());
    } catch (const std::exception& e) {
        Log::Error(std::string("Cannot save ") + FileName + ": " + e.what());
    }
}

void LastCharacterManager::Load() {
    // Set before the file is touched: even if reading fails, the list exists, so Save and
    // GetLastCharacter do not load again.
    Entries.emplace();
    std::error_code error;
    if (!std::filesystem::exists(FilePath(), error))
        Write();
    try {
        if (std::optional<std::string> text = ConfigurationResolver::ReadFile(FilePath()))
            Entries = Parse(*text);
    } catch (const std::exception& e) {
        Entries.emplace();
        Log::Error(std::string("Error reading the file '") + FileName +
                   "'; it may have gotten corrupted? Ignoring the file until it gets overridden in the next "
                   "save.\n" +
                   e.what());
    }
}

void LastCharacterManager::Save(const std::string& account, const std::string& server,
                                const std::string& character) {
    if (!Entries)
        Load();
    // Points into the list, so it must not be used after the push_back below, which may move the
    // entries.
    LastCharacterInfo* entry = Find(account, server);
    // With override "A", saving "A" keeps it and saving "B" clears it.
    if (!OverrideName.empty() && OverrideName != character)
        OverrideName.clear();
    if (entry)
        entry->LastCharacterName = character;
    else
        Entries->push_back({account, server, character});
    Write();
}

std::string LastCharacterManager::GetLastCharacter(const std::string& account, const std::string& server) {
    if (!Entries)
        Load();
    // The override applies whatever account and server are asked for.
    if (!OverrideName.empty())
        return OverrideName;
    const LastCharacterInfo* entry = Find(account, server);
    return entry ? entry->LastCharacterName : std::string();
}

// The result is valid until the list grows or is loaded again.
LastCharacterInfo* LastCharacterManager::Find(const std::string& account, const std::string& server) {
    if (!Entries)
        return nullptr;
    for (LastCharacterInfo& entry : *Entries)
        if (entry.AccountName == account && entry.ServerName == server)
            return &entry;
    return nullptr;
}
