// The run's private folder for the assistant scenes.
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "snapshot/scenes/SnapshotPrivateFolder.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

TEST(SnapshotPrivateFolder, EachRunGetsItsOwnOwnerOnlyFolderWhichGoesWithIt) {
    const fs::path parent = TestSupport::ScratchDir("snapshot-private-runs");
    fs::path kept;
    {
        // Both are alive at once under one parent, so their names have to differ.
        SnapshotPrivateFolder first(parent);
        SnapshotPrivateFolder second(parent);
        EXPECT_NE(first.get_Root(), second.get_Root());
        struct stat info {};
        // lstat does not follow links, so a link to a folder would fail the directory check.
        ASSERT_EQ(::lstat(first.get_Root().c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_TRUE(fs::is_directory(first.Assistant()));
        EXPECT_TRUE(fs::is_directory(first.Outside()));
        // The file leaves the folder non-empty, so the destructor has to remove its contents too.
        std::ofstream(first.Assistant() / "Script.txt") << "sysmsg hi";
        kept = first.get_Root();
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(SnapshotPrivateFolder, ALinkInsideIsRemovedButNotWhatItPointsAtAndDoesNotCountAsInside) {
    const fs::path parent = TestSupport::ScratchDir("snapshot-private-link");
    const fs::path victim = parent / "victim";
    fs::create_directories(victim);
    std::ofstream(victim / "keep.txt") << "mine";
    {
        SnapshotPrivateFolder folder(parent);
        fs::create_directory_symlink(victim, folder.Assistant() / "link");
        // The file does not exist: a path may be asked about before it is written. The refusals
        // below show that links and ".." are resolved first, so a path that merely begins with the
        // root does not count.
        EXPECT_TRUE(folder.Holds(folder.Assistant() / "Script.txt"));
        EXPECT_TRUE(folder.Holds(folder.Outside()));
        EXPECT_FALSE(folder.Holds(folder.Assistant() / "link" / "keep.txt"));
        EXPECT_FALSE(folder.Holds(folder.get_Root() / ".." / "victim"));
        EXPECT_FALSE(folder.Holds(victim / "keep.txt"));
    }
    // By now the folder's destructor has run; it removed the link without going through it.
    EXPECT_TRUE(fs::exists(victim / "keep.txt"));
}

TEST(SnapshotPrivateFolder, AParentThatCannotHoldItThrows) {
    // The missing parent is not created on the way; the constructor reports it.
    EXPECT_THROW(SnapshotPrivateFolder(fs::path("/nonexistent-parent-folder")), fs::filesystem_error);
}

} // namespace
