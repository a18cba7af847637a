// The installed application's place: finding the bundle, the default root, start-up clean-up, relaunch.
#include "login/VesmarInstall.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/PlatformHelper.h"
#include "login/NoFollow.h"
#include "login/UserFolders.h"
#include "login/VesmarInstallPlatform.h"
#include "login/VesmarSetup.h"

namespace VesmarInstall {

namespace {

// Works out where the program and its game files live, clears what an earlier run left and starts
// the bundle again. CurrentApp passes the executable's folder, or the current folder when that is
// unknown, to LayoutOf, which gives a layout only for a path shaped like a macOS bundle. CleanUp
// and Relaunch work on a layout that their caller hands in. Failures show differently: LayoutOf
// gives nothing, CleanUp stays quiet and Relaunch throws.
std::filesystem::path ExecutableFolder() {
    if (std::optional<std::filesystem::path> folder = PlatformHelper::ExecutableFolder())
        return *folder;
    std::error_code error;
    return std::filesystem::current_path(error);
}

// symlink_status looks at the entry itself, so a link or a folder whose name ends in ".old" does
// not count.
bool IsOldFile(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    return entry.symlink_status(error).type() == std::filesystem::file_type::regular &&
           entry.path().filename().string().ends_with(".old");
}

// A listing failure ends the walk quietly; a file that will not go stays.
void RemoveOldFilesIn(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        // A separate error code, because the loop stops on the other one: one file that cannot be
        // removed must not end the walk.
        std::error_code ignored;
        if (IsOldFile(*it))
            NoFollow::RemoveFile(it->path(), ignored);
    }
}

void RemoveOldFilesBelow(const std::filesystem::path& folder) {
    std::error_code error;
    // The iterator's option covers only the folders below; a starting folder that is itself a link
    // would be entered, so it is ruled out here.
    if (std::filesystem::symlink_status(folder, error).type() != std::filesystem::file_type::directory)
        return;
    // Without follow_directory_symlink: a linked folder is not entered.
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::none, error);
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        if (IsOldFile(*it))
            NoFollow::RemoveFile(it->path(), ignored);
    }
}

} // namespace

std::optional<AppLayout> CurrentApp() {
    return LayoutOf(ExecutableFolder());
}

// For "/Applications/Game.app/Contents/MacOS/" the bundle is "/Applications/Game.app" and its
// parent "/Applications". The name of the folder between them is not checked.
std::optional<AppLayout> LayoutOf(const std::filesystem::path& baseFolder) {
    std::error_code error;
    std::string text = std::filesystem::absolute(baseFolder, error).lexically_normal().string();
    if (error)
        return std::nullopt;
    // With a slash at the end filename() would be empty and the comparison with "MacOS" would
    // fail.
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    const std::filesystem::path folder(text);
    if (folder.filename() != "MacOS")
        return std::nullopt;
    const std::filesystem::path bundle = folder.parent_path().parent_path();
    const std::string name = bundle.filename().string();
    if (name.size() < 4 || !name.ends_with(".app") || !std::filesystem::exists(bundle, error))
        return std::nullopt;
    return AppLayout{bundle.parent_path(), bundle};
}

std::filesystem::path DefaultRoot() {
    if (const char* root = std::getenv("VESMAR_ROOT"); root != nullptr && *root != '\0') {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(root, error);
        // If the path cannot be made absolute, the given text is used. The normalizing works on
        // the text alone, so the folder need not exist.
        return (error ? std::filesystem::path(root) : absolute).lexically_normal();
    }
    return UserFolders::LocalApplicationData() / "Vesmar Shard";
}

// The root and the old bundle are handled separately, so either may be absent.
void CleanUp(const std::optional<AppLayout>& app, const std::optional<std::filesystem::path>& root) {
    try {
        // The installer leaves ".old" files only beside launcher.json and in
        // the data tree; anywhere else such a name belongs to someone else.
        if (root && VesmarSetup::IsSafeRoot(root)) {
            // Looks only at the root's own entries, while the data folder is searched at every
            // depth.
            RemoveOldFilesIn(*root);
            RemoveOldFilesBelow(*root / "data");
        }
        if (app) {
            std::error_code ignored;
            NoFollow::RemoveTree(OldBundle(*app), ignored);
        }
    } catch (const std::exception&) {
        // A clean-up that cannot finish is tried again at the next start.
    }
}

void Relaunch(const AppLayout& app, PlatformHelper::ProcessStarter& starter) {
    const Launch launch = RelaunchOf(app, VesmarSetup::Arguments());
    std::string error;
    // The starter's own message is preferred; an empty one is replaced by a text that names the
    // program.
    if (!starter.Start(launch.Program, launch.Arguments, error))
        throw std::runtime_error(error.empty() ? "could not start " + launch.Program : error);
}

} // namespace VesmarInstall
