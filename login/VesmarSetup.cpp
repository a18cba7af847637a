// The managed set-up: whether this run is an installed application with a root folder of its own.
#include "login/VesmarSetup.h"

#include <cstdlib>
#include <exception>

#include "core/Log.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "base/text/StringHelper.h"
#include "login/NoFollow.h"
#include "login/UserFolders.h"
#include "login/VesmarInstall.h"

namespace {

// Upper-cases through UTF-16, so accented letters go through the same folding as ASCII ones
// instead of being compared byte by byte.
std::u16string Folded(std::string_view text) {
    return Unicode::ToUpper(Utf::ToUtf16(text));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return Folded(a) == Folded(b);
}

// The absolute, normalised form without a trailing separator ("/" stays "/").
std::string FullPath(const std::filesystem::path& path) {
    // The error-code form keeps a failing lookup from throwing; the path is then normalised as it
    // was given.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    std::string full = (error ? path : absolute).lexically_normal().string();
    // Normalising keeps a final separator, so "/games/x/" and "/games/x" would compare as
    // different without this. The size test stops "/" from becoming empty.
    while (full.size() > 1 && full.back() == '/')
        full.pop_back();
    return full;
}

} // namespace

void VesmarSetup::Prepare(const std::vector<std::string>& args) {
    Prepare(args, VesmarInstall::CurrentApp());
}

void VesmarSetup::Prepare(const std::vector<std::string>& args,
                          const std::optional<VesmarInstall::AppLayout>& app) {
    // Stored ahead of the early returns below, so Arguments() and App are filled in on each path.
    arguments_ = args;
    App = app;
    if (const std::optional<std::string> settings = SettingsArg(args)) {
        // A run started with its own settings file is managed only where the
        // installer keeps its record; nothing is forced, created or cleaned.
        // An empty value names no file, so no folder either.
        if (!settings->empty()) {
            std::error_code error;
            // "-settings /games/a/settings.json" gives /games/a. A relative value resolves against
            // the directory the program was started in, since this branch never changes it.
            const std::filesystem::path folder =
                std::filesystem::absolute(*settings, error).lexically_normal().parent_path();
            if (std::filesystem::exists(folder / "launcher.json", error))
                root_ = folder;
        }
        return;
    }
    // Without a bundle, forced_ stays unset, and Apply then leaves the loaded settings alone.
    if (!App)
        return;
    forced_ = true;
    const std::filesystem::path root = VesmarInstall::DefaultRoot();
    root_ = root;
    // The folder has to exist before current_path, which throws otherwise. Relative paths resolve
    // against the root from then on.
    std::filesystem::create_directories(root);
    std::filesystem::current_path(root);
    settingsFile_ = root / "settings.json";
    VesmarInstall::CleanUp(App, root_);
}

bool VesmarSetup::get_Managed() {
    // Only the presence of the variable counts: an empty value or "0" switches the managed set-up
    // off as well.
    return root_ && App && std::getenv("VESMAR_NO_SETUP") == nullptr;
}

void VesmarSetup::AfterExit(PlatformHelper::ProcessStarter& starter) {
    // The flag is cleared before the work, so a second call does not start the program twice. The
    // catch keeps a failed relaunch from skipping the deletion below.
    if (relaunch_) {
        relaunch_ = false;
        try {
            if (App)
                VesmarInstall::Relaunch(*App, starter);
        } catch (const std::exception& e) {
            Log::Error(std::string("Starting again: ") + e.what());
        }
    }
    if (DeleteOnExit) {
        DeleteOnExit = false;
        try {
            DeleteGameFiles(root_, DeleteAllOnExit);
        } catch (const std::exception& e) {
            Log::Error(std::string("Deleting the game files: ") + e.what());
        }
    }
}

std::optional<std::string> VesmarSetup::SettingsArg(const std::vector<std::string>& args) {
    // Stopping one short of the end means args[i + 1] exists, and a final "-settings" without a
    // value is passed over. For "-settings a -settings b" the result is "a".
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (EqualsIgnoreCase(args[i], "-settings"))
            return args[i + 1];
    }
    return std::nullopt;
}

bool VesmarSetup::IsSafeRoot(const std::optional<std::filesystem::path>& path) {
    if (!path || IsBlank(path->string()))
        return false;
    // Comparing the normalised form catches detours: with the home folder /home/x,
    // "/home/x/games/.." is refused too.
    const std::string full = FullPath(*path);
    if (full.empty() || full == "/" ||
        EqualsIgnoreCase(full, std::filesystem::path(full).root_path().string()))
        return false;
    const std::filesystem::path home = UserFolders::Home();
    // With no known home folder, only the blank and volume-root tests decide.
    if (home.empty())
        return true;
    return !EqualsIgnoreCase(full, FullPath(home));
}

void VesmarSetup::DeleteGameFiles(const std::optional<std::filesystem::path>& root, bool all) {
    if (!IsSafeRoot(root)) {
        Log::Error("Refusing to delete game files in '" + (root ? root->string() : std::string()) + "'.");
        return;
    }
    // Paths relative to the root, collected first and deleted in the loop at the end.
    std::vector<std::filesystem::path> files{"launcher.json"};
    const std::filesystem::path data = *root / "data";
    if (all) {
        files.emplace_back("settings.json");
        DeleteDirectory(data);
        DeleteDirectory(*root / "profiles");
    } else {
        std::error_code error;
        // symlink_status describes the link itself, where status would describe its target. A
        // missing data folder matches neither branch and is not logged.
        const std::filesystem::file_status status = std::filesystem::symlink_status(data, error);
        if (status.type() == std::filesystem::file_type::symlink) {
            // Listing it would reach into the folder it points to.
            Log::Error("Could not delete " + data.string() + ": it is a symbolic link");
        } else if (status.type() == std::filesystem::file_type::directory) {
            std::filesystem::directory_iterator it(data, error);
            // A failing increment sets error, which ends the loop and is logged below; entries
            // collected up to then are still deleted.
            for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
                const std::string name = it->path().filename().string();
                if (EqualsIgnoreCase(name, "Client") || EqualsIgnoreCase(name, "Profiles"))
                    continue;
                std::error_code kind;
                // A link counts as a file: deleting it leaves what it points to.
                if (it->symlink_status(kind).type() == std::filesystem::file_type::directory)
                    DeleteDirectory(it->path());
                else
                    files.push_back(std::filesystem::path("data") / name);
            }
            if (error)
                Log::Error("Could not delete " + data.string() + ": " + error.message());
        }
    }
    // One failure does not stop the loop. With the root /g, the entry data/a.mul becomes
    // /g/data/a.mul.
    for (const std::filesystem::path& file : files) {
        const std::filesystem::path full = *root / file;
        std::error_code error;
        if (!NoFollow::RemoveFile(full, error))
            Log::Error("Could not delete " + full.string() + ": " + error.message());
    }
}

void VesmarSetup::DeleteDirectory(const std::filesystem::path& path) {
    std::error_code error;
    if (!NoFollow::RemoveTree(path, error))
        Log::Error("Could not delete " + path.string() + ": " + error.message());
}

// The state is static and would carry over from one test to the next, so a new static field needs
// its reset here.
void VesmarSetup::ResetForTests() {
    App.reset();
    DeleteOnExit = false;
    DeleteAllOnExit = false;
    root_.reset();
    settingsFile_.reset();
    arguments_.clear();
    forced_ = false;
    relaunch_ = false;
}

// Apply uses this too: a profiles path or client version of spaces only counts as not set and gets
// the default.
bool VesmarSetup::IsBlank(std::string_view text) {
    return StringHelper::TrimWhiteSpace(Utf::ToUtf16(text)).empty();
}
