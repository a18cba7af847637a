// The system work of a self-update: copying the running bundle and starting the new one. macOS has
// tools for both; elsewhere the installer does them itself, the same way.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "login/AppLayout.h"
#include "login/ToolRunner.h"

namespace VesmarInstall {

// The copy tool that clones the running bundle on macOS.
inline constexpr const char* CopyTool = "/usr/bin/ditto";

// Copies the folder `from` to `to`, which must not exist: on macOS with the copy tool through
// `runner`; elsewhere with CopyTree. Throws IoError.
void CopyBundle(const std::filesystem::path& from, const std::filesystem::path& to, ToolRunner& runner);

// Copies a folder as the copy tool does: every file with its mode, every folder with its mode,
// every symbolic link below it as a link to the same target (never followed); a link given as
// `from` is the folder it names. Anything else, or a failure, throws IoError naming the path; what
// was copied by then stays for the caller to delete.
void CopyTree(const std::filesystem::path& from, const std::filesystem::path& to);

// A program and its arguments, started directly, never through a shell.
struct Launch {
    std::string Program;
    std::vector<std::string> Arguments;
    friend bool operator==(const Launch&, const Launch&) = default;
};

// What starts the bundle again with `arguments`: on macOS "/usr/bin/open" with "-n", the bundle and,
// when there are arguments, "--args" and each of them; elsewhere the bundle's own program (the
// running program's file name in its Contents/MacOS) with the arguments. Throws IoError when the
// running program's file is unknown.
Launch RelaunchOf(const AppLayout& app, const std::vector<std::string>& arguments);

} // namespace VesmarInstall
