// The installed application's place: finding the bundle, the default root, start-up clean-up, relaunch.
//
// The installer keeps no state between calls. Its manifest, record and plan
// operations are in VesmarInstallManifest.h, VesmarInstallRecord.h and
// VesmarInstallPlan.h; the HTTP client and the manifest fetch in
// VesmarInstallHttp.h, the downloads in VesmarInstallFetch.h and the
// self-update in VesmarInstallSelfUpdate.h.
#pragma once

#include <filesystem>
#include <optional>

#include "core/PlatformHelper.h"
#include "login/AppLayout.h"

namespace VesmarInstall {

// The layout of the bundle the program runs from, or nothing.
std::optional<AppLayout> CurrentApp();
// The same for a program whose executable lies in `baseFolder`: that folder
// must be named exactly "MacOS" and its grandparent must exist and be named
// "<something>.app".
std::optional<AppLayout> LayoutOf(const std::filesystem::path& baseFolder);

// VESMAR_ROOT made absolute when it is set and not empty; else "Vesmar Shard"
// in the user's local application-data folder.
std::filesystem::path DefaultRoot();

// What an earlier run left behind: ".old" files that a busy file was moved
// to, and the bundle that an update replaced. Never fails, never follows a
// symbolic link; the root's files are touched only when the root is one that
// game files may be deleted in.
void CleanUp(const std::optional<AppLayout>& app, const std::optional<std::filesystem::path>& root);

// Starts the bundle again with this run's arguments (RelaunchOf); never
// through a shell, not waited for. Throws std::runtime_error when the
// program cannot be started.
void Relaunch(const AppLayout& app,
              PlatformHelper::ProcessStarter& starter = PlatformHelper::SystemProcessStarter());

} // namespace VesmarInstall
