// Planning an installation: which files of the manifest are current and which must be fetched.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "login/AppLayout.h"
#include "login/ClientBuild.h"
#include "login/FileEntry.h"
#include "login/Installed.h"
#include "login/Job.h"
#include "login/Manifest.h"
#include "login/Progress.h"

namespace VesmarInstall {

// The file's last write time in whole seconds since 1970-01-01 UTC.
// Throws std::filesystem::filesystem_error.
std::int64_t Modified(const std::filesystem::path& path);
// SHA-256 of the whole file as 64 lower-case hexadecimal digits.
// Throws std::filesystem::filesystem_error.
std::string Hash(const std::filesystem::path& path);

// Whether the file at `path` is what `entry` describes. Its size must match;
// then, unless `repair`, a record entry under `key` with the same hash and
// modification second accepts it unread; otherwise its content is hashed,
// and a match is written into the record under `key`.
bool Current(const std::filesystem::path& path, const FileEntry& entry, const std::optional<std::string>& key,
             Record* record, bool repair);

// The data files of the manifest that are not current in root/"data", in
// manifest order. A leftover ".next" beside a current file is deleted.
std::vector<Job> PlanData(const std::filesystem::path& root, const Manifest& manifest, Record& record,
                          bool repair, Progress& progress);
// The files of the build that are not current in the bundle; always hashed.
std::vector<Job> PlanApp(const AppLayout& layout, const ClientBuild& build, Progress& progress);

// The record's data keys that the manifest no longer lists: the files to
// delete. Only keys "data/" + a safe path are given.
std::vector<std::string> Dropped(const Manifest& manifest, const Record& record);

} // namespace VesmarInstall
