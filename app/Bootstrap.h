// Start-up: the process entry, the start-up sequence, the command-line keys and the crash handler.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SecretStore;
class UnmanagedAssistantHost;
class VesmarSetupSeam;

class Bootstrap {
public:
    // Process exit codes.
    static constexpr int ExitClosed = 0;
    static constexpr int ExitInvalidGameFiles = 1;
    static constexpr int ExitUnhandledFailure = 2;

    enum class BootResult {
        Closed,            // the game loop ran and ended
        InvalidGameFolder, // the folder check failed: error box, browser, no game loop
        InvalidClientVersion,
    };

    // What start-up calls in other parts. An empty member means the real one.
    struct Services {
        VesmarSetupSeam* Setup = nullptr;
        // Normalises the settings' language code and sets the interface language.
        std::function<void(std::string& language)> ApplyLanguage;
        // The system's user-interface language as a three-letter code.
        std::function<std::optional<std::string>()> OsLanguage;
        std::function<bool(const std::filesystem::path& clientExe, std::string& text)> TryParseFromFile;
        // The error texts of the two checks (UTF-8), in the interface language.
        std::function<std::string()> GameFolderInvalidText;
        std::function<std::string()> ClientVersionInvalidText;
        std::function<void(const std::string& text)> ShowErrorMessage;
        std::function<void(std::string_view address)> LaunchBrowser;
        std::function<void(UnmanagedAssistantHost* host)> RunClient;
        // Where an older version's password from settings.json moves; null
        // means SavedPassword::DefaultStore, chosen only when one is found.
        SecretStore* PasswordStore = nullptr;
    };
    static Services& BootServices();

    // The process entry: Boot without a plug-in host; the process exit code.
    static int Main(const std::vector<std::string>& args);
    // The start-up sequence, from the managed set-up's preparation to
    // "Closing...". `args` excludes the program's own path.
    static BootResult Boot(UnmanagedAssistantHost* host, const std::vector<std::string>& args);

    // Makes the crash report the end of every exception that escapes a
    // thread (std::terminate): the report is written and the process exits
    // with ExitUnhandledFailure.
    static void InstallUnhandledExceptionHandler();
    // Writes the crash report of `error` for the calling thread, logging its
    // text with Log::Panic; never throws. The path of the report, or nothing
    // when it could not be written.
    static std::optional<std::filesystem::path> OnUnhandledException(std::exception_ptr error) noexcept;
    // The same with the stack frames already taken.
    static std::optional<std::filesystem::path>
    OnUnhandledException(std::exception_ptr error, std::vector<std::string> frames) noexcept;

    // Where keys go that belong to parts not wired in yet. Each hook may be
    // empty; the key then only logs its "ARG:" line, or does its real work
    // where that is wired.
    struct ArgumentHooks {
        // Enables the packet log and opens its file (closing an open one).
        // Empty: the shared packet log.
        std::function<void()> OpenPacketLog;
        // The forced last-character name of the last-character store.
        std::function<void(const std::string& name)> SetLastCharacterName;
    };
    static ArgumentHooks& Hooks();

    // Applies every key of the argument list (without the program's own path)
    // in order to Settings::Current, CRVEnviroment and the hooks. Unknown keys
    // are ignored; a value that does not parse for a strict key logs a Warning
    // and keeps the previous setting.
    static void ReadSettingsFromArgs(const std::vector<std::string>& args);

    // Overwrites, in the process's own argument memory, the value that follows
    // "-password" or "-password_enc", so that it no longer shows in the
    // process list. Call it after the arguments were copied.
    static void ScrubSecretArguments(int argc, char** argv);
};
