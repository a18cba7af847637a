// The managed set-up: whether this run is an installed application with a root folder of its own.
//
// Static state for the run, touched only from the main thread: Prepare fixes
// the root before anything else starts, Apply forces the managed settings,
// AfterExit relaunches or deletes the game files once the game loop is over.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/PlatformHelper.h"
#include "login/AppLayout.h"

class VesmarSetup {
public:
    // What Apply writes into a managed run's settings.
    static constexpr const char* LoginHost = "login.vesmarshard.com";
    static constexpr std::uint16_t LoginPort = 2594;
    static constexpr const char* DefaultClientVersion = "7.0.50.0";

    // The layout of the running bundle; nothing when the program does not run from one.
    static inline std::optional<VesmarInstall::AppLayout> App;
    // Set by the game-files window: delete the game files after the game loop,
    // with the settings and profiles too when DeleteAllOnExit is set.
    static inline bool DeleteOnExit = false;
    static inline bool DeleteAllOnExit = false;

    // The first step of start-up, with the arguments without the program path.
    // Throws when the default root cannot be created or entered.
    static void Prepare(const std::vector<std::string>& args);
    // The same for a program whose bundle layout is `app`.
    static void Prepare(const std::vector<std::string>& args,
                        const std::optional<VesmarInstall::AppLayout>& app);

    // Forces the managed values on the loaded settings (in memory only), when
    // Prepare took the default root. `SettingsRecord` is the settings record
    // of start-up, with its fields by their names.
    template <typename SettingsRecord>
    static void Apply(SettingsRecord& settings);

    // Root and layout both known, and VESMAR_NO_SETUP not set.
    static bool get_Managed();
    static const std::optional<std::filesystem::path>& get_Root() { return root_; }
    // The settings file that Prepare chose, when it chose one.
    static const std::optional<std::filesystem::path>& get_SettingsFile() { return settingsFile_; }
    // The arguments Prepare was given: what a relaunch passes on.
    static const std::vector<std::string>& Arguments() { return arguments_; }

    // Asks for a relaunch after the game loop; only a bundle can be relaunched.
    static void RelaunchOnExit() { relaunch_ = App.has_value(); }
    // The relaunch first, then the deletion; failures are logged.
    static void AfterExit(PlatformHelper::ProcessStarter& starter = PlatformHelper::SystemProcessStarter());

    // The argument after the first "-settings" (any letter case); not the last argument.
    static std::optional<std::string> SettingsArg(const std::vector<std::string>& args);
    // False for an empty path, a volume root, "/" and the user's home folder.
    static bool IsSafeRoot(const std::optional<std::filesystem::path>& path);
    // Deletes launcher.json and the data folder's contents except "Client" and
    // "Profiles"; with `all` also settings.json, "data" and "profiles". Logs
    // each failure and goes on; refuses an unsafe root. Never follows a link.
    static void DeleteGameFiles(const std::optional<std::filesystem::path>& root, bool all);
    // Deletes the folder with everything in it when it exists; logs a failure.
    static void DeleteDirectory(const std::filesystem::path& path);

    static void ResetForTests();

private:
    static bool IsBlank(std::string_view text);

    static inline std::optional<std::filesystem::path> root_;
    static inline std::optional<std::filesystem::path> settingsFile_;
    static inline std::vector<std::string> arguments_;
    // Set only when Prepare took the default root.
    static inline bool forced_ = false;
    static inline bool relaunch_ = false;
};

template <typename SettingsRecord>
void VesmarSetup::Apply(SettingsRecord& settings) {
    if (!forced_ || !root_)
        return;
    settings.EldmoorOnlineDirectory = (*root_ / "data").string();
    if (IsBlank(settings.ProfilesPath))
        settings.ProfilesPath = (*root_ / "profiles").string();
    settings.Plugins = std::vector<std::string>{};
    settings.IP = LoginHost;
    settings.Port = LoginPort;
    settings.Encryption = 0;
    if (IsBlank(settings.ClientVersion))
        settings.ClientVersion = DefaultClientVersion;
}
