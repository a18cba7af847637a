// The self-update: staging a verified copy of the new bundle, swapping it in and starting it.
//
// Nothing of the staged copy is kept unless every file the build lists has
// the listed SHA-256; a copy that fails that check is deleted, never
// swapped in. Folders are moved and deleted without following links.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/PlatformHelper.h"
#include "login/AppLayout.h"
#include "login/Cancellation.h"
#include "login/ClientBuild.h"
#include "login/HttpClient.h"
#include "login/Job.h"
#include "login/Manifest.h"
#include "login/Progress.h"
#include "login/ToolRunner.h"
#include "login/VesmarInstallPlatform.h"

namespace VesmarInstall {

// Leaves a verified copy of the new build at StagedBundle(layout): reuses
// a copy that already matches, else copies the running bundle (CopyBundle),
// downloads the bundle jobs into the copy, verifies every file of the
// build (setting execute bits) and deletes what the build does not list.
// Throws IoError for a translocated bundle and a failed copy, InstallError
// for a copy that does not verify (which is deleted), and what Fetch throws.
void StageApp(HttpClient& client, const Manifest& manifest, const ClientBuild& build, const AppLayout& layout,
              const std::vector<Job>& jobs, Progress& progress, const Cancellation& cancellation,
              ToolRunner& runner = ToolRunner::System());

// StageApp, SwapApp and Relaunch; the caller then ends the program.
void SelfUpdate(HttpClient& client, const Manifest& manifest, const ClientBuild& build,
                const AppLayout& layout, const std::vector<Job>& jobs, Progress& progress,
                const Cancellation& cancellation, ToolRunner& runner = ToolRunner::System(),
                PlatformHelper::ProcessStarter& starter = PlatformHelper::SystemProcessStarter());

// Whether the folder `stagedPath` (the bundle of `staged`) holds exactly the
// build's files with their sizes and hashes and nothing else. False on any
// file-system failure.
bool StagedMatches(const AppLayout& staged, const std::filesystem::path& stagedPath,
                   const ClientBuild& build);

// Moves a folder to a free name without following links.
using FolderMove = std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)>;
void MoveFolder(const std::filesystem::path& from, const std::filesystem::path& to);

// Moves the running bundle to OldBundle and the staged copy into its place;
// when the second move fails, the bundle is moved back and the failure
// passes on. Throws std::filesystem::filesystem_error or IoError. `move`
// stands in for MoveFolder where tests need a move that fails.
void SwapApp(const AppLayout& layout, const FolderMove& move = MoveFolder);

// Runs a tool to its end; IoError "<file name> failed (<exit code>)" unless it exits with 0.
void Run(const std::string& program, const std::vector<std::string>& arguments,
         ToolRunner& runner = ToolRunner::System());

} // namespace VesmarInstall
