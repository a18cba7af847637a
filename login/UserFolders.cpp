// The user's home folder and local application-data folder, as the system names them.
#include "login/UserFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

// Finds the user's base folders by falling back from the environment to other sources. Home takes
// a non-empty HOME, then the account database, and LocalApplicationData builds on Home; an empty
// path means nothing was found.
std::filesystem::path UserFolders::Home() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no limit to name.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // pw_dir points into buffer; the returned path copies the text before buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
        return found->pw_dir;
    return {};
}

std::filesystem::path UserFolders::LocalApplicationData() {
#if defined(__APPLE__)
    const std::filesystem::path home = Home();
    return home.empty() ? home : home / "Library" / "Application Support";
#else
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/')
        return data;
    const std::filesystem::path home = Home();
    // An empty home stays empty, since joining would give a relative path.
    return home.empty() ? home : home / ".local" / "share";
#endif
}
