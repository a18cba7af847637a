#include "snapshot/scenes/SnapshotPrivateFolder.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "core/Log.h"

namespace fs = std::filesystem;

SnapshotPrivateFolder::SnapshotPrivateFolder(const fs::path& parent) {
    std::string pattern = (parent / "vesmar-snapshot-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp makes the folder with mode 0700 and fails rather than reuse a name that exists.
    if (!::mkdtemp(buffer.data()))
        throw fs::filesystem_error("cannot make the snapshot folder", parent,
                                   std::error_code(errno, std::generic_category()));
    // Canonical, so that Holds compares real paths where the temporary folder is itself a link.
    root_ = fs::canonical(buffer.data());
    for (const fs::path& sub : {Assistant(), Outside()})
        if (::mkdir(sub.c_str(), 0700) != 0) {
            const std::error_code error(errno, std::generic_category());
            std::error_code ignored;
            fs::remove_all(root_, ignored);
            throw fs::filesystem_error("cannot make the snapshot folder", sub, error);
        }
}

SnapshotPrivateFolder::~SnapshotPrivateFolder() {
    // remove_all removes a link found inside, never what it points at.
    std::error_code error;
    fs::remove_all(root_, error);
    if (error)
        Log::Warn("Snapshot: cannot remove " + root_.string() + ": " + error.message());
}

bool SnapshotPrivateFolder::Holds(const fs::path& path) const {
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(path.parent_path(), error);
    if (error)
        return false;
    const fs::path inside = (folder / path.filename()).lexically_relative(root_);
    return !inside.empty() && *inside.begin() != "..";
}
