// The saved passwords in an owner-only file: the store when no Secret Service answers.
#pragma once

#include "login/SecretStore.h"

#include <filesystem>
#include <map>
#include <optional>

// The file is JSON, {"service": "Vesmar Shard", "passwords": {account: password}},
// written mode 0600 by replacing it (its folder is created mode 0700). A
// missing file holds nothing; a file that does not parse is an Error for
// Read and Delete, and Store sets it aside as ".bad" and starts a new one.
class FileSecretStore : public SecretStore {
public:
    explicit FileSecretStore(std::filesystem::path path);

    // $XDG_DATA_HOME (or ~/.local/share)/vesmar-shard/saved-passwords.json;
    // empty when neither the variable nor a home folder is known.
    static std::filesystem::path DefaultPath();

    const std::filesystem::path& get_Path() const { return path_; }

    std::string Read(std::string_view account) override;
    void Store(std::string_view account, std::string_view password) override;
    void Delete(std::string_view account) override;

private:
    using Entries = std::map<std::string, std::string, std::less<>>;
    // Nothing for a file that does not parse; throws Error for one that
    // cannot be read.
    std::optional<Entries> Load() const;
    // Throws Error for a broken file too.
    Entries LoadIntact() const;
    void Save(const Entries& entries) const;

    std::filesystem::path path_;
};
