// Process-wide environment values: the program folder and the run-time modes.
//
// Only the values that the command line and the settings need so far; the
// start-up sequence adds the rest.
#pragma once

#include <filesystem>

class CRVEnviroment {
public:
    // The working directory at first use; settings.json, Data and Logs lie under it.
    static const std::filesystem::path& ProgramFolder();
    // Test seam: fixes the program folder (an empty path: computed again at next use).
    static void SetProgramFolderForTests(const std::filesystem::path& folder);

    static inline bool DebugMode = false;
    static inline bool SkipLogin = false;
    static inline bool NoPing = false;
    static inline bool HighDpi = false;
};
