// launcher.json, the record of installed game files, and the repair marker beside it.
#include "login/VesmarInstallRecord.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "login/NoFollow.h"
#include "login/VesmarUpdates.h"

namespace VesmarInstall {

namespace {

using Json = nlohmann::ordered_json;

// Only the installer's own keys: anything else could name a file outside
// the data folder when a dropped entry is deleted.
bool IsDataKey(const std::string& key) {
    // The prefix alone proves little, since "data/../x" has it too; what follows it must pass
    // SafePath.
    return key.starts_with(DataPrefix) &&
           VesmarUpdates::SafePath(std::string_view(key).substr(DataPrefix.size()));
}

// The value of a whole number; nothing for a member of another kind.
std::optional<std::int64_t> WholeNumber(const Json& value, const char* what) {
    // Unsigned values are tested first because is_number_integer accepts them as well, and a value
    // above the signed maximum would turn negative.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw InstallError(InstallError::Kind::Format,
                               std::string("launcher.json: \"") + what + "\" does not fit 64 bits");
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number())
        throw InstallError(InstallError::Kind::Format,
                           std::string("launcher.json: \"") + what + "\" is not a whole number");
    // A string, null or other kind is no error here: LoadRecord takes the empty result as its sign
    // to stop reading.
    return std::nullopt;
}

} // namespace

Record LoadRecord(const std::filesystem::path& root) {
    Record record;
    std::ifstream in(root / "launcher.json", std::ios::binary);
    if (!in)
        return record;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return record;
    // With false as the last argument the parser does not throw; invalid JSON comes back as a
    // discarded value, which is tested next.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return record;
    const auto installed = document.find("installed");
    if (installed == document.end() || !installed->is_object())
        return record;
    bool droppedKeys = false;
    // The ordered JSON type keeps the order of the file, so a break at the third entry keeps the
    // first two. For a file whose entry is lost, Current falls back to hashing and records it
    // again on a match.
    for (const auto& [key, value] : installed->items()) {
        if (!value.is_object())
            break;
        const auto size = value.find("size");
        const auto sha256 = value.find("sha256");
        const auto modified = value.find("modified");
        if (size == value.end() || sha256 == value.end() || modified == value.end())
            break;
        const std::optional<std::int64_t> sizeValue = WholeNumber(*size, "size");
        if (!sizeValue || !sha256->is_string())
            break;
        const std::optional<std::int64_t> modifiedValue = WholeNumber(*modified, "modified");
        if (!modifiedValue)
            break;
        // A foreign key is skipped and reading goes on. The test comes after the members were
        // read, so a malformed entry ends the reading even under a foreign key.
        if (!IsDataKey(key)) {
            droppedKeys = true;
            continue;
        }
        record[key] = Installed{*sizeValue, sha256->get<std::string>(), *modifiedValue};
    }
    // One warning covers all such entries, however many there were.
    if (droppedKeys)
        Log::Warn("launcher.json names files outside the data folder; those entries were dropped");
    return record;
}

void SaveRecord(const std::filesystem::path& root, const Record& record) {
    std::filesystem::create_directories(root);
    Json installed = Json::object();
    for (const auto& [key, entry] : record) {
        Json value = Json::object();
        value["size"] = entry.Size;
        value["sha256"] = entry.Sha256;
        value["modified"] = entry.Modified;
        installed[key] = std::move(value);
    }
    Json document = Json::object();
    document["installed"] = std::move(installed);
    // A byte sequence that is not UTF-8 would make dump throw; the replace handler writes a
    // substitute character instead.
    const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    // The temporary file lies in the same folder, so the rename stays within one file system and
    // swaps the whole file at once. A reader sees the old record or the new one, never half of it.
    const std::filesystem::path temporary = root / "launcher.json.tmp";
    NoFollow::WriteNewFile(temporary, text);
    std::error_code error;
    std::filesystem::rename(temporary, root / "launcher.json", error);
    if (error) {
        // The clean-up gets its own code so that the rename's error survives for the exception
        // below.
        std::error_code ignored;
        NoFollow::RemoveFile(temporary, ignored);
        throw std::filesystem::filesystem_error("cannot replace launcher.json", root / "launcher.json",
                                                error);
    }
}

bool WantsRepair(const std::filesystem::path& root) {
    std::error_code error;
    // With an empty root the path would be just "repair" in the working directory, so that case is
    // ruled out first. An error while looking counts as no marker.
    return !root.empty() && std::filesystem::exists(root / "repair", error);
}

void RequestRepair(const std::filesystem::path& root) {
    // The content does not matter, since WantsRepair only asks whether the file exists.
    NoFollow::WriteNewFile(root / "repair", "");
}

void ClearRepair(const std::filesystem::path& root) {
    // An empty root would otherwise delete a "repair" in the working directory.
    if (root.empty())
        return;
    std::error_code error;
    if (!NoFollow::RemoveFile(root / "repair", error))
        Log::Warn("Could not remove the repair marker: " + error.message());
}

} // namespace VesmarInstall
