// The saved passwords in an owner-only file: the store when no Secret Service answers.
#include "login/FileSecretStore.h"

#include "core/Log.h"
#include "login/OwnerOnlyFile.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <unistd.h>

namespace {

// Keeps account passwords in one JSON file that is read afresh for each operation and rewritten
// whole for each change. Load separates three cases: a missing file is an empty store, an
// unreadable one throws, and a malformed one yields nothing. Read and Delete go through
// LoadIntact, which turns the malformed case into an error, while Store recovers from it. No
// entries are cached between calls; the object holds just the path.
constexpr const char* FolderName = "vesmar-shard";
constexpr const char* FileName = "saved-passwords.json";

// HOME counts only when it is absolute, so an unset, empty or relative value falls back to the
// user database. An empty path means that neither source gave a folder.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

} // namespace

FileSecretStore::FileSecretStore(std::filesystem::path path) : path_(std::move(path)) {}

std::filesystem::path FileSecretStore::DefaultPath() {
    // A relative XDG_DATA_HOME is ignored, as the desktop convention says.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/')
        return std::filesystem::path(data) / FolderName / FileName;
    const std::filesystem::path home = HomeFolder();
    // Without this test the appended parts would form a relative path, and the passwords would
    // land under the current working folder.
    if (home.empty())
        return {};
    return home / ".local" / "share" / FolderName / FileName;
}

std::optional<FileSecretStore::Entries> FileSecretStore::Load() const {
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) {
        // The exists call also returns false when the check itself fails, for example for lack of
        // permission on the folder. Treating that as a missing file would make saved passwords
        // look absent, so the error is told apart here.
        if (error)
            throw Error("the saved passwords cannot be read: " + error.message());
        return Entries{};
    }
    std::string text;
    try {
        text = OwnerOnlyFile::Read(path_);
    } catch (const std::exception& e) {
        throw Error(std::string("the saved passwords cannot be read: ") + e.what());
    }
    // The parser's messages quote the text near a fault: never pass them on.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    // With exceptions turned off, a failed parse gives a discarded value that is not an object, so
    // it takes the same path as valid JSON of the wrong shape.
    const auto passwords = document.is_object() ? document.find("passwords") : document.end();
    if (!document.is_object() || passwords == document.end() || !passwords->is_object())
        return std::nullopt;
    Entries entries;
    for (const auto& [account, password] : passwords->items()) {
        // One value that is not a string condemns the whole file. Skipping it instead would let
        // the next Save erase that account silently.
        if (!password.is_string())
            return std::nullopt;
        entries.emplace(account, password.get<std::string>());
    }
    return entries;
}

FileSecretStore::Entries FileSecretStore::LoadIntact() const {
    std::optional<Entries> entries = Load();
    if (!entries)
        throw Error("the saved passwords file is broken: " + path_.string());
    return std::move(*entries);
}

void FileSecretStore::Save(const Entries& entries) const {
    nlohmann::ordered_json document;
    document["service"] = ServiceName;
    // Set even when there are no entries: Load treats a file without this object as broken, so
    // deleting the last account must still write an empty one.
    document["passwords"] = nlohmann::ordered_json::object();
    for (const auto& [account, password] : entries)
        document["passwords"][account] = password;
    try {
        const std::filesystem::path folder = path_.parent_path();
        // Permissions are narrowed only on a folder created here; one that already exists keeps
        // its own. Parent folders made on the way are not narrowed either.
        if (!folder.empty() && !std::filesystem::exists(folder)) {
            std::filesystem::create_directories(folder);
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace);
        }
        OwnerOnlyFile::Write(path_, document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    } catch (const std::exception& e) {
        throw Error(std::string("the saved passwords cannot be written: ") + e.what());
    }
}

// An unknown account gives an empty string, the same result as a saved empty password.
std::string FileSecretStore::Read(std::string_view account) {
    const Entries entries = LoadIntact();
    const auto found = entries.find(account);
    return found == entries.end() ? std::string() : found->second;
}

void FileSecretStore::Store(std::string_view account, std::string_view password) {
    // Uses Load rather than LoadIntact so that a malformed file can be replaced. A file that
    // cannot be read still throws, and is neither moved nor overwritten.
    std::optional<Entries> entries = Load();
    if (!entries) {
        // A broken file holds nothing that can be read; keep it for a look
        // and start a new one rather than never saving again.
        std::filesystem::path aside = path_;
        aside += ".bad";
        std::error_code error;
        // The rename must succeed before anything is saved, or the new file would overwrite the
        // broken one. An earlier ".bad" file is replaced, so just the latest is kept.
        std::filesystem::rename(path_, aside, error);
        if (error)
            throw Error("the saved passwords file is broken and cannot be set aside: " + error.message());
        Log::Warn("Vesmar: the saved passwords file was broken; it was kept as " + aside.string());
        entries.emplace();
    }
    entries->insert_or_assign(std::string(account), std::string(password));
    Save(*entries);
}

void FileSecretStore::Delete(std::string_view account) {
    Entries entries = LoadIntact();
    const auto found = entries.find(account);
    // Deleting an account that is not there succeeds without rewriting the file, or creating one
    // if none exists.
    if (found == entries.end())
        return;
    entries.erase(found);
    Save(entries);
}
