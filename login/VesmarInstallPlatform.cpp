// The system work of a self-update: copying the running bundle and starting the new one.
#include "login/VesmarInstallPlatform.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "core/PlatformHelper.h"
#include "login/IoError.h"
#include "login/VesmarInstallSelfUpdate.h"

namespace VesmarInstall {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int number) {
    throw IoError("Could not copy the app: " + what + " " + path.string() + ": " + std::strerror(number));
}

void CopyEntry(const fs::path& from, const fs::path& to, const struct stat& info);

// The copy of one entry below the tree's folder, as it is (lstat: a link is the link itself).
void CopyEntry(const fs::path& from, const fs::path& to) {
    struct stat info {};
    if (::lstat(from.c_str(), &info) != 0)
        Fail("cannot read", from, errno);
    CopyEntry(from, to, info);
}

void CopyEntry(const fs::path& from, const fs::path& to, const struct stat& info) {
    const mode_t mode = info.st_mode & 07777;
    if (S_ISLNK(info.st_mode)) {
        std::error_code error;
        const fs::path target = fs::read_symlink(from, error);
        if (error)
            Fail("cannot read the link", from, error.value());
        if (::symlink(target.c_str(), to.c_str()) != 0)
            Fail("cannot make the link", to, errno);
    } else if (S_ISDIR(info.st_mode)) {
        // Open to its owner while it fills; its own mode once it is full, so that a read-only
        // folder of the bundle is copied too.
        if (::mkdir(to.c_str(), 0700) != 0)
            Fail("cannot make the folder", to, errno);
        std::error_code error;
        for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error))
            CopyEntry(it->path(), to / it->path().filename());
        if (error)
            Fail("cannot list", from, error.value());
        if (::chmod(to.c_str(), mode) != 0)
            Fail("cannot set the mode of", to, errno);
    } else if (S_ISREG(info.st_mode)) {
        std::error_code error;
        if (!fs::copy_file(from, to, fs::copy_options::none, error))
            Fail("cannot copy", from, error ? error.value() : EIO);
        if (::chmod(to.c_str(), mode) != 0)
            Fail("cannot set the mode of", to, errno);
    } else {
        Fail("not a file, folder or link:", from, EINVAL);
    }
}

} // namespace

void CopyTree(const fs::path& from, const fs::path& to) {
    // The folder itself may be reached through a link; a copy of that link would let the downloads
    // write into the running bundle.
    struct stat info {};
    if (::stat(from.c_str(), &info) != 0)
        Fail("cannot read", from, errno);
    if (!S_ISDIR(info.st_mode))
        Fail("not a folder:", from, ENOTDIR);
    CopyEntry(from, to, info);
}

void CopyBundle(const fs::path& from, const fs::path& to, ToolRunner& runner) {
    if (PlatformHelper::IsOSX)
        Run(CopyTool, {from.string(), to.string()}, runner);
    else
        CopyTree(from, to);
}

Launch RelaunchOf(const AppLayout& app, const std::vector<std::string>& arguments) {
    if (PlatformHelper::IsOSX) {
        Launch launch{"/usr/bin/open", {"-n", app.Bundle.string()}};
        if (!arguments.empty()) {
            launch.Arguments.emplace_back("--args");
            launch.Arguments.insert(launch.Arguments.end(), arguments.begin(), arguments.end());
        }
        return launch;
    }
    // The bundle now holds the new build; its program has the name this one has.
    const std::optional<fs::path> self = PlatformHelper::ExecutablePath();
    if (!self || self->filename().empty())
        throw IoError("Could not tell which program to start again");
    return Launch{(app.Bundle / "Contents" / "MacOS" / self->filename()).string(), arguments};
}

} // namespace VesmarInstall
