// The installer's downloads: four workers, retries, resumed partial files, verification, moving into place.
//
// Every file is verified by its size and SHA-256 before it replaces
// anything or is made executable. Downloads land in "<target>.part" and are
// renamed; nothing here writes, deletes or changes the mode of a file
// through a symbolic link.
#pragma once

#include <array>
#include <chrono>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "login/Cancellation.h"
#include "login/HttpClient.h"
#include "login/Installed.h"
#include "login/Job.h"
#include "login/Manifest.h"
#include "login/Progress.h"

namespace VesmarInstall {

using FetchResults = std::vector<std::pair<Job, Installed>>;

constexpr int FetchWorkers = 4;
// The waits before the second to the fifth attempt of a job.
constexpr std::array<std::chrono::seconds, 4> RetryDelays{std::chrono::seconds(2), std::chrono::seconds(5),
                                                          std::chrono::seconds(10), std::chrono::seconds(20)};

// Downloads the jobs to Dest + `suffix` with four workers sharing `client`.
// The first lasting failure empties the queue and stops the others (their
// partial files stay); that failure is thrown. Throws CancelledError when
// the caller cancelled. Results come in completion order.
FetchResults Fetch(HttpClient& client, const std::string& filesUrl, const std::vector<Job>& jobs,
                   const std::string& suffix, Progress& progress, const Cancellation& cancellation);

// Fetch of the data jobs into the root, the results written into `record`,
// which is saved whether or not the downloads succeed; then the files the
// manifest no longer lists are deleted and the record is saved again.
void ApplyData(HttpClient& client, const std::filesystem::path& root, const Manifest& manifest,
               const std::vector<Job>& jobs, Record& record, Progress& progress,
               const Cancellation& cancellation);

// One job with up to five attempts, waiting RetryDelays between them (through
// the cancellation's Wait); a transient failure that persists becomes an
// IoError with the key and the user's text, the failure as its cause.
Installed FetchOne(HttpClient& client, const std::string& filesUrl, const Job& job,
                   const std::filesystem::path& target, Progress& progress, const Cancellation& cancellation);
// One attempt: reuses a complete target, ".next" copy or ".part" file
// without a request, resumes a partial file by byte range, and fails with
// InstallError (InvalidData) when what arrived does not match the entry.
Installed FetchOnce(HttpClient& client, const std::string& filesUrl, const Job& job,
                    const std::filesystem::path& target, Progress& progress,
                    const Cancellation& cancellation);

// Whether a failure is worth another attempt: a file in use, a request
// that got no answer or a 5xx one, a socket failure, a time-out.
bool Broken(const std::exception& failure);
// Whether a failure says that another program holds the file (busy).
bool InUse(const std::exception& failure);
// Whether a failure says that the file may not be written or replaced (access denied).
bool Refused(const std::exception& failure);
// The text the user is shown for a failure.
std::string Tell(const std::exception& failure);
// "type: message" of the failure and of the causes the installer's failures carry, for the log.
std::string Describe(const std::exception_ptr& failure);

// Moves `source` over `target`; a target that cannot be replaced is moved
// aside to FreeOldName(target) first. Throws std::filesystem::filesystem_error.
void Replace(const std::filesystem::path& source, const std::filesystem::path& target);
// The first of path + ".old", path + ".1.old" ... path + ".99.old" that is
// free or can be made free; IoError when none can.
std::filesystem::path FreeOldName(const std::filesystem::path& path);
// Deletes a file (a link as a link) and ignores every failure.
void TryDelete(const std::filesystem::path& path);
// Adds the execute bits (111) when the entry asks for them (not through a
// link), and gives what the record keeps of the file. Throws
// std::filesystem::filesystem_error.
Installed Keep(const std::filesystem::path& path, const FileEntry& entry);

} // namespace VesmarInstall
