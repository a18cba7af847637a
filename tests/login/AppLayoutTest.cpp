/*
 * Checks how the paths of an app bundle are worked out and what the clean-up deletes. LayoutOf
 * turns the folder a program runs from into an AppLayout or nothing, and Map, StagedBundle and
 * OldBundle derive further paths from that layout. Tests that need a disk build their bundles and
 * trees under the fixture's scratch and home folders, while the mapping tests work on path text
 * alone. The clean-up tests list whole trees afterwards, so a file wrongly deleted shows up as
 * clearly as one wrongly kept.
 */
#include "login/AppLayout.h"

#include <gtest/gtest.h>

#include "InstallFixture.h"
#include "login/UserFolders.h"
#include "login/VesmarInstall.h"
#include "support/LogCapture.h"

namespace {

using namespace InstallTest;
using VesmarInstall::AppLayout;

using AppLayoutTest = Fixture;

// A layout needs three levels: a folder ending in .app, one folder of any name, then MacOS. Dir is
// the folder that holds the bundle, and trailing slashes are ignored.
TEST_F(AppLayoutTest, ABundleIsFoundOnlyFromItsMacOSFolder) {
    const fs::path macos = MakeBundle();
    const fs::path apps = scratch / "Applications";
    EXPECT_EQ(VesmarInstall::LayoutOf(macos), (AppLayout{apps, apps / "Vesmar Shard.app"}));
    EXPECT_EQ(VesmarInstall::LayoutOf(macos.string() + "//"), (AppLayout{apps, apps / "Vesmar Shard.app"}));
    // The middle folder may have any name.
    fs::create_directories(apps / "Vesmar Shard.app" / "Other" / "MacOS");
    EXPECT_TRUE(VesmarInstall::LayoutOf(apps / "Vesmar Shard.app" / "Other" / "MacOS"));
    EXPECT_EQ(VesmarInstall::LayoutOf(MakeBundle(".app")), (AppLayout{apps, apps / ".app"}));

    // The folder is created so that its refusal comes from the lower-case name and not from a
    // missing bundle.
    fs::create_directories(scratch / "x" / "Vesmar Shard.app" / "Contents" / "macos");
    // MakeBundle runs while the array is filled, so those bundles exist on disk and are turned
    // down for their names alone.
    const fs::path refused[] = {
        apps / "Vesmar Shard.app" / "Contents",                    // not MacOS
        scratch / "x" / "Vesmar Shard.app" / "Contents" / "macos", // not exactly MacOS
        MakeBundle("Vesmar Shard.APP"),                            // upper-case suffix
        MakeBundle("Vesmar Shard"),                                // no suffix
        MakeBundle("app"),                                         // too short
        scratch / "Gone.app" / "Contents" / "MacOS",               // no bundle on disk
        "/MacOS",
    };
    for (const fs::path& folder : refused) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(VesmarInstall::LayoutOf(folder), std::nullopt);
    }
    // The test program itself does not run from a bundle.
    EXPECT_EQ(VesmarInstall::CurrentApp(), std::nullopt);
}

TEST_F(AppLayoutTest, ManifestPathsOfTheBundleMapIntoItAndNothingElseDoes) {
    const AppLayout layout{"/Applications", "/Applications/Vesmar Shard.app"};
    // Map swaps the leading bundle name of a manifest path for the path of the installed bundle.
    // For the renamed one, "Vesmar Shard.app/Contents/Info.plist" becomes "/Applications/Shard
    // 2.app/Contents/Info.plist".
    EXPECT_EQ(layout.Map("Vesmar Shard.app/Contents/MacOS/x"),
              fs::path("/Applications/Vesmar Shard.app/Contents/MacOS/x"));
    // The installed bundle's own name does not matter.
    const AppLayout renamed{"/Applications", "/Applications/Shard 2.app"};
    EXPECT_EQ(renamed.Map("Vesmar Shard.app/Contents/Info.plist"),
              fs::path("/Applications/Shard 2.app/Contents/Info.plist"));
    // The prefix is compared with its case and needs something after it, so the bare bundle name
    // and the empty path map to nothing.
    for (const char* path : {"data/map0.mul", "vesmar shard.app/Contents/MacOS/x", "Vesmar Shard.app", ""})
        EXPECT_EQ(layout.Map(path), std::nullopt) << path;
}

TEST_F(AppLayoutTest, StagedAndOldBundlesAreHiddenSiblingsOfTheBundle) {
    const AppLayout layout{"/Applications", "/Applications/Vesmar Shard.app"};
    // Both names are the bundle's own name with a dot in front and a suffix behind, in the same
    // folder as the bundle.
    EXPECT_EQ(VesmarInstall::StagedBundle(layout), fs::path("/Applications/.Vesmar Shard.app.update"));
    EXPECT_EQ(VesmarInstall::OldBundle(layout), fs::path("/Applications/.Vesmar Shard.app.old"));
    EXPECT_EQ(layout.ToString(),
              "AppLayout { Dir = /Applications, Bundle = /Applications/Vesmar Shard.app }");
}

TEST_F(AppLayoutTest, DefaultRootIsTheRootVariableMadeAbsoluteElseTheApplicationDataFolder) {
    // The result is absolute and tidied: "relative/.." cancels out, although no such folder has to
    // exist. An empty variable counts the same as an unset one.
    rootVariable.Set("relative/../root");
    EXPECT_EQ(VesmarInstall::DefaultRoot(), fs::current_path() / "root");
    rootVariable.Set("");
    EXPECT_EQ(VesmarInstall::DefaultRoot(), UserFolders::LocalApplicationData() / "Vesmar Shard");
    rootVariable.Unset();
    EXPECT_EQ(VesmarInstall::DefaultRoot(), UserFolders::LocalApplicationData() / "Vesmar Shard");
    ScopedVariable data("XDG_DATA_HOME");
    data.Unset();
    EXPECT_EQ(UserFolders::LocalApplicationData(), home / ".local" / "share");
}

TEST_F(AppLayoutTest, CleanUpRemovesOldFilesOfTheRootAndDataTreeAndThePreviousBundle) {
    const AppLayout layout = *VesmarInstall::LayoutOf(MakeBundle());
    const fs::path root = scratch / "root";
    const fs::path outside = scratch / "outside";
    // Files ending in .old go when they lie directly in the root or at any depth under data. The
    // one in profiles stays, and so does the file named just "old", which lacks the dot.
    for (const char* file : {"settings.json.old", "data/a.mul.old", "data/sub/deep/b.1.old", "data/keep.mul",
                             "profiles/x.old", "old"})
        WriteFile(root / file, "x");
    WriteFile(outside / "c.old", "x");
    // The linked folder holds c.old, so a clean-up that walked through links would delete it
    // outside the root. The second link has a matching name itself and still stays.
    fs::create_symlink(outside, root / "data" / "linked");
    fs::create_symlink(outside / "c.old", root / "data" / "link.old");
    WriteFile(VesmarInstall::OldBundle(layout) / "Contents" / "MacOS" / "old-program", "x");
    // The previous bundle is removed whole, and this link inside it must go without its target
    // being emptied.
    fs::create_symlink(outside, VesmarInstall::OldBundle(layout) / "Contents" / "linked");
    const auto before = Tree(outside);

    VesmarInstall::CleanUp(layout, root);

    EXPECT_EQ(Tree(root),
              (std::map<std::string, std::string>{{"data", "<dir>"},
                                                  {"data/keep.mul", "x"},
                                                  {"data/link.old", "-> " + (outside / "c.old").string()},
                                                  {"data/linked", "-> " + outside.string()},
                                                  {"data/sub", "<dir>"},
                                                  {"data/sub/deep", "<dir>"},
                                                  {"old", "x"},
                                                  {"profiles", "<dir>"},
                                                  {"profiles/x.old", "x"}}));
    // The status of the path itself is asked for, because exists() alone follows links and would
    // report a dangling one as gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(VesmarInstall::OldBundle(layout))));
    EXPECT_EQ(Tree(outside), before);
}

// With the home folder as root no .old file is touched, yet the previous bundle is still dealt
// with. It is a link here, so the link goes and the folder behind it stays.
TEST_F(AppLayoutTest, CleanUpLeavesAnUnsafeRootAndALinkedPreviousBundlesTarget) {
    WriteFile(home / "x.old", "x");
    WriteFile(home / "data" / "y.old", "x");
    const AppLayout layout = *VesmarInstall::LayoutOf(MakeBundle());
    WriteFile(scratch / "elsewhere" / "program", "x");
    fs::create_symlink(scratch / "elsewhere", VesmarInstall::OldBundle(layout));

    VesmarInstall::CleanUp(layout, home);
    // With neither a layout nor a root there is nothing to clean, and the call must simply return.
    VesmarInstall::CleanUp(std::nullopt, std::nullopt);

    EXPECT_TRUE(fs::exists(home / "x.old"));
    EXPECT_TRUE(fs::exists(home / "data" / "y.old"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(VesmarInstall::OldBundle(layout))));
    EXPECT_TRUE(fs::exists(scratch / "elsewhere" / "program"));
}

} // namespace
