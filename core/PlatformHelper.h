// Which system the program runs on, and opening a web address in the system's browser.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PlatformHelper {
public:
#if defined(_WIN32)
    static constexpr bool IsWindows = true;
#else
    static constexpr bool IsWindows = false;
#endif
#if defined(__APPLE__)
    static constexpr bool IsOSX = true;
#else
    static constexpr bool IsOSX = false;
#endif

    // Starts a program with an argument array (never through a shell) and does
    // not wait for it. The real one spawns a process; tests use a double.
    class ProcessStarter {
    public:
        virtual ~ProcessStarter() = default;
        // False with `error` set when the program could not be started.
        virtual bool Start(const std::string& program, const std::vector<std::string>& arguments,
                           std::string& error) = 0;
    };
    static ProcessStarter& SystemProcessStarter();

    // Hands the address, whole, to "xdg-open" ("open" on macOS). Only an
    // absolute http:// or https:// address with a host is opened; anything
    // else, and a failed start, is one Error line. Never throws.
    static void LaunchBrowser(std::string_view address);
    static void LaunchBrowser(std::string_view address, ProcessStarter& starter);

    // The running program file, and its folder; nothing when the system cannot tell.
    static std::optional<std::filesystem::path> ExecutablePath();
    static std::optional<std::filesystem::path> ExecutableFolder();

    // An absolute http or https address with a host and no control characters.
    static bool IsWebAddress(std::string_view address);
};
