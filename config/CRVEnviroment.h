// Process-wide environment values: program folder and version, main thread, run-time modes.
//
// The values are computed at first use (StaticInit). Start-up first touches
// them after the managed set-up may have changed the working directory, so
// the folder recorded is the one the run works in.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

class CRVEnviroment {
public:
    // Computes the first-use values now (program folder, version).
    static void StaticInit();

    // The working directory at first use; settings.json, Data and Logs lie under it.
    static const std::filesystem::path& ProgramFolder();
    // Test seam: fixes the program folder (an empty path: computed again at next use).
    static void SetProgramFolderForTests(const std::filesystem::path& folder);

    // The program's own version in four parts ("0.4.62.0").
    static const std::string& Version();

    static inline float InterfaceScale = 1.0f;
#if defined(_WIN32)
    static constexpr bool IsUnix = false;
#else
    // macOS counts as Unix too.
    static constexpr bool IsUnix = true;
#endif

    // The thread that runs start-up and the game loop (set by Bootstrap::Boot).
    static inline std::thread::id MainThread;

    static inline bool DebugMode = false;
    static inline bool SkipLogin = false;
    static inline bool NoPing = false;
    static inline bool HighDpi = false;
    // Frames drawn during the last full second.
    static inline std::atomic<std::int32_t> FramesPerSecond{0};

    // Names the calling thread: for the crash report and, cut to the
    // system's limit, for debuggers. Threads never named report an empty
    // name (Linux threads inherit the creator's system name, so that one is
    // not used).
    static void NameCurrentThread(std::string_view name);
    static const std::string& CurrentThreadName();

    // The operating system's user-interface language as a three-letter
    // Windows language code ("PTB", "ENU"); nothing when it cannot be told.
    // On Unix it is read from LC_ALL, LC_MESSAGES and LANG, the first set.
    static std::optional<std::string> OsLanguage();
    // The code of one locale name such as "pt_BR.UTF-8" or "en"; nothing for
    // "C", "POSIX", an empty name or a language outside the table.
    static std::optional<std::string> WindowsLanguageCode(std::string_view localeName);
};
