// SnapshotPrivateFolder: the run's own folder for the assistant scenes' script stores. A fixed name
// in the shared temporary folder could be made first by another user, or be a link, and steer the
// scenes' writes and deletes; this one is made fresh (owner-only) for each run and removed with it.
#pragma once

#include <filesystem>

class SnapshotPrivateFolder {
public:
    // Made under parent (the system's temporary folder by default) with its two sub-folders;
    // throws std::filesystem::filesystem_error when it cannot be made.
    explicit SnapshotPrivateFolder(
        const std::filesystem::path& parent = std::filesystem::temp_directory_path());
    ~SnapshotPrivateFolder();
    SnapshotPrivateFolder(const SnapshotPrivateFolder&) = delete;
    SnapshotPrivateFolder& operator=(const SnapshotPrivateFolder&) = delete;

    const std::filesystem::path& get_Root() const { return root_; }
    // The script store of the assistant scenes, and the one of the changed-outside scene.
    std::filesystem::path Assistant() const { return root_ / "assistant"; }
    std::filesystem::path Outside() const { return root_ / "outside"; }
    // Whether path is the folder or lies in it, with links before its last name followed.
    bool Holds(const std::filesystem::path& path) const;

private:
    std::filesystem::path root_;
};
