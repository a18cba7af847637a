// launcher.json, the record of installed game files, and the repair marker beside it.
#pragma once

#include <filesystem>

#include "login/InstallError.h"
#include "login/Installed.h"

namespace VesmarInstall {

// The record in the root's launcher.json. Reading stops quietly at the first
// thing it cannot use (no file, invalid JSON, a missing member or one of
// another kind) and keeps what it read before; only keys "data/" + a safe
// path are kept, others are dropped. A number that is not a whole number
// within 64 bits throws InstallError (Format).
Record LoadRecord(const std::filesystem::path& root);
// Writes launcher.json (keys in byte order) through "launcher.json.tmp" and a
// rename, creating the root when missing; on failure the old file stays.
// Throws std::filesystem::filesystem_error.
void SaveRecord(const std::filesystem::path& root, const Record& record);

// The empty file "repair" in the root asks the next start to hash every data file.
bool WantsRepair(const std::filesystem::path& root);
void RequestRepair(const std::filesystem::path& root);
// Never fails: a marker that will not go is a Warning.
void ClearRepair(const std::filesystem::path& root);

} // namespace VesmarInstall
