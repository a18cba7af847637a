/*
 * Exercises the set-up state that decides where the client keeps its files. Prepare takes the
 * command line and an optional app layout and settles the root, the managed state and the settings
 * file; the getters and Apply answer from that stored state, so Prepare has to run first.
 * RelaunchOnExit and DeleteOnExit are requests that AfterExit carries out once. The state belongs
 * to no object and outlives one Prepare, so a test that prepares repeatedly resets it in between.
 * DeleteGameFiles and IsSafeRoot take their root as an argument and are tested without a Prepare.
 */
#include "login/VesmarSetup.h"

#include <gtest/gtest.h>

#include "InstallFixture.h"
#include "login/VesmarInstall.h"
#include "support/LogCapture.h"

namespace {

using namespace InstallTest;
using VesmarInstall::AppLayout;

// The fields of the start-up settings record that a managed run forces.
struct FakeSettings {
    // Each default differs from the value Apply forces, so a field that was left alone shows up in
    // a comparison. ProfilesPath and ClientVersion start blank because Apply fills those two when
    // they are blank. The type is local to this test, so Apply has to work on any type with these
    // field names.
    std::string EldmoorOnlineDirectory = "/games/eo";
    std::string ProfilesPath;
    std::optional<std::vector<std::string>> Plugins = std::vector<std::string>{"./Assistant/Reriv.dll"};
    std::string IP = "play.example.org";
    std::uint16_t Port = 2593;
    std::uint8_t Encryption = 1;
    std::string ClientVersion;
};

class VesmarSetupTest : public Fixture {
protected:
    // Builds the bundle on disk and dereferences its layout unchecked, so MakeBundle must return a
    // path that LayoutOf accepts. Tests call this again after Prepare and expect an equal layout.
    AppLayout Bundle() { return *VesmarInstall::LayoutOf(MakeBundle()); }
    fs::path Root() const { return scratch / "root"; }
    // A settings file beside a launcher.json, as the installer leaves them.
    fs::path InstalledSettings() {
        // The record next to the settings file is what makes the folder count as a root; the
        // Elsewhere rows below have none and get no root. The settings file itself is not written
        // here, just named.
        WriteFile(scratch / "installed" / "launcher.json", "{}");
        return scratch / "installed" / "settings.json";
    }
};

TEST_F(VesmarSetupTest, SettingsArgTakesTheValueAfterTheFirstSettingsKeyInAnyCaseButNotALastKey) {
    using Args = std::vector<std::string>;
    // The search stops at the first key, so the second pair is ignored: a.json wins over b.json.
    EXPECT_EQ(VesmarSetup::SettingsArg({"-SETTINGS", "a.json", "-settings", "b.json"}), "a.json");
    EXPECT_EQ(VesmarSetup::SettingsArg({"-ip", "x", "-Settings", "c.json"}), "c.json");
    // A key in last place has no value to take, so the result is null and nothing is read past the
    // end of the list.
    EXPECT_EQ(VesmarSetup::SettingsArg({"-ip", "-settings"}), std::nullopt);
    EXPECT_EQ(VesmarSetup::SettingsArg(Args{}), std::nullopt);
    EXPECT_EQ(VesmarSetup::SettingsArg({"settings", "x"}), std::nullopt);
}

TEST_F(VesmarSetupTest, RunsGetTheirRootForcedValuesAndManagedState) {
    // One row per way to start. "forced" stands for all the effects of the default root: the
    // folder is made and entered, the settings file is named and Apply overrides values. "managed"
    // is separate: a bundle started with -settings beside a record is managed but not forced, and
    // the same start without a bundle has a root but is not managed.
    struct Run {
        const char* name;
        bool bundle;
        enum { None, Installed, Elsewhere } settings;
        enum { NoRoot, DefaultRoot, SettingsFolder } root;
        bool forced;
        bool managed;
    };
    const Run runs[] = {
        {"bundle, no -settings", true, Run::None, Run::DefaultRoot, true, true},
        {"bundle, -settings beside launcher.json", true, Run::Installed, Run::SettingsFolder, false, true},
        {"no bundle, -settings beside launcher.json", false, Run::Installed, Run::SettingsFolder, false,
         false},
        {"bundle, -settings elsewhere", true, Run::Elsewhere, Run::NoRoot, false, false},
        {"no bundle, -settings elsewhere", false, Run::Elsewhere, Run::NoRoot, false, false},
        {"no bundle, no -settings", false, Run::None, Run::NoRoot, false, false},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        // Without this a row would start with the root and arguments of the row before it.
        VesmarSetup::ResetForTests();
        // The first row moves into Root(), so the process goes back to the working folder before
        // that folder is removed. Removing it lets the directory check below show what this row
        // alone created.
        fs::current_path(workingFolder);
        fs::remove_all(Root());
        std::vector<std::string> args{"-ip", "x"};
        if (run.settings == Run::Installed)
            args.insert(args.end(), {"-settings", InstalledSettings().string()});
        else if (run.settings == Run::Elsewhere)
            args.insert(args.end(), {"-settings", (scratch / "elsewhere" / "settings.json").string()});
        const std::optional<AppLayout> app = run.bundle ? std::optional(Bundle()) : std::nullopt;

        VesmarSetup::Prepare(args, app);

        EXPECT_EQ(VesmarSetup::App, app);
        const std::optional<fs::path> root = run.root == Run::DefaultRoot ? std::optional(Root())
                                             : run.root == Run::SettingsFolder
                                                 ? std::optional(scratch / "installed")
                                                 : std::nullopt;
        EXPECT_EQ(VesmarSetup::get_Root(), root);
        EXPECT_EQ(VesmarSetup::get_Managed(), run.managed);
        // Only the default root is created, entered and named as the settings file's folder.
        EXPECT_EQ(fs::is_directory(Root()), run.forced);
        // Path equality compares spelling, not file identity, so scratch must already be in the
        // form that the system reports for the current folder.
        EXPECT_EQ(fs::current_path() == Root(), run.forced);
        EXPECT_EQ(VesmarSetup::get_SettingsFile(),
                  run.forced ? std::optional(Root() / "settings.json") : std::nullopt);
        FakeSettings settings;
        VesmarSetup::Apply(settings);
        // IP stands in for all forced fields here; the test of Apply further down checks them one
        // by one.
        EXPECT_EQ(settings.IP, run.forced ? VesmarSetup::LoginHost : "play.example.org");
        // The arguments are kept whole, -settings and its value included, because a relaunch
        // passes them on.
        EXPECT_EQ(VesmarSetup::Arguments(), args);
    }
}

TEST_F(VesmarSetupTest, NoSetupVariableOnlyTurnsManagedOffEvenWhenEmpty) {
    noSetupVariable.Set("");
    // Written before Prepare, since the clean-up of .old files happens during that call.
    WriteFile(Root() / "left.old", "x");
    VesmarSetup::Prepare({}, Bundle());

    EXPECT_FALSE(VesmarSetup::get_Managed());
    // The variable changes the answer of get_Managed alone: the default root is still chosen and
    // entered, and Apply still forces its values.
    EXPECT_EQ(VesmarSetup::get_Root(), Root());
    EXPECT_EQ(fs::current_path(), Root());
    EXPECT_FALSE(fs::exists(Root() / "left.old")); // cleaned up all the same
    FakeSettings settings;
    VesmarSetup::Apply(settings);
    EXPECT_EQ(settings.Port, VesmarSetup::LoginPort);
}

TEST_F(VesmarSetupTest, ApplyForcesTheManagedValuesAndFillsOnlyBlankProfilesAndVersion) {
    VesmarSetup::Prepare({}, Bundle());
    FakeSettings blank;
    // Spaces and tabs count as blank, so this path is replaced just like an empty one.
    blank.ProfilesPath = " \t";
    VesmarSetup::Apply(blank);
    EXPECT_EQ(blank.EldmoorOnlineDirectory, (Root() / "data").string());
    EXPECT_EQ(blank.ProfilesPath, (Root() / "profiles").string());
    // The field is optional, and a null one would not equal an empty vector: Apply must set a list
    // with nothing in it.
    EXPECT_EQ(blank.Plugins, std::vector<std::string>{});
    // The host, port and version are spelled out instead of taken from VesmarSetup's constants, so
    // a change to a constant fails here.
    EXPECT_EQ(blank.IP, "login.vesmarshard.com");
    EXPECT_EQ(blank.Port, 2594);
    EXPECT_EQ(blank.Encryption, 0);
    EXPECT_EQ(blank.ClientVersion, "7.0.50.0");

    // A profile path and version that the player has chosen survive, while the data folder is
    // replaced regardless of what was there.
    FakeSettings chosen;
    chosen.ProfilesPath = "/my/profiles";
    chosen.ClientVersion = "7.0.64.0";
    VesmarSetup::Apply(chosen);
    EXPECT_EQ(chosen.ProfilesPath, "/my/profiles");
    EXPECT_EQ(chosen.ClientVersion, "7.0.64.0");
    EXPECT_EQ(chosen.EldmoorOnlineDirectory, (Root() / "data").string());
}

TEST_F(VesmarSetupTest, AnEmptySettingsValueNamesNoRoot) {
    // Puts a record in the current folder. If the empty value were resolved against that folder,
    // its parent would look like an installed root and the test would fail.
    WriteFile(scratch / "cwd" / "launcher.json", "{}");
    fs::current_path(scratch / "cwd");
    VesmarSetup::Prepare({"-settings", ""}, Bundle());
    // The bundle does not bring the default root back: a -settings key that is present rules it
    // out even when its value names nothing.
    EXPECT_EQ(VesmarSetup::get_Root(), std::nullopt);
    EXPECT_FALSE(fs::exists(Root()));
}

TEST_F(VesmarSetupTest, UnsafeRootsAreTheEmptyPathSystemRootAndHomeFolder) {
    // The paths are judged after normalising: "/tmp/.." comes down to "/", and the home folder
    // with "/games/.." comes down to the home folder. A folder inside the home folder is accepted;
    // the home folder itself is not.
    const struct {
        std::optional<fs::path> path;
        bool safe;
    } cases[] = {
        {std::nullopt, false},
        {fs::path(""), false},
        {fs::path("  "), false},
        {fs::path("/"), false},
        {fs::path("/tmp/.."), false},
        {home, false},
        {fs::path(home.string() + "/"), false},
        {fs::path(home.string() + "/games/.."), false},
        {fs::path(home.parent_path() / "HOME"), false}, // compared ignoring case
        {home / "Vesmar Shard", true},
        {scratch / "root", true},
        {fs::path("/tmp/x"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path ? c.path->string() : "null");
        EXPECT_EQ(VesmarSetup::IsSafeRoot(c.path), c.safe);
    }
}

TEST_F(VesmarSetupTest, PartialDeletionKeepsSettingsProfilesAndTheUserTablesOfData) {
    const fs::path root = Root();
    // Covers each fate under data: a loose file, a nested folder, an unlisted folder and the two
    // user folders. PROFILES and client are written in different letter case and both must stay.
    for (const char* file : {"launcher.json", "settings.json", "profiles/p/profile.json", "data/map0.mul",
                             "data/sub/deep/x", "data/client/macros.txt", "data/PROFILES/y", "data/Other/z"})
        WriteFile(root / file, "x");

    VesmarSetup::DeleteGameFiles(root, false);

    // The map is compared whole, so it also shows that the emptied folders data/sub and data/Other
    // are gone while data itself remains.
    EXPECT_EQ(Tree(root), (std::map<std::string, std::string>{{"data", "<dir>"},
                                                              {"data/PROFILES", "<dir>"},
                                                              {"data/PROFILES/y", "x"},
                                                              {"data/client", "<dir>"},
                                                              {"data/client/macros.txt", "x"},
                                                              {"profiles", "<dir>"},
                                                              {"profiles/p", "<dir>"},
                                                              {"profiles/p/profile.json", "x"},
                                                              {"settings.json", "x"}}));
}

TEST_F(VesmarSetupTest, FullDeletionRemovesDataProfilesSettingsAndRecord) {
    const fs::path root = Root();
    for (const char* file :
         {"launcher.json", "settings.json", "profiles/p", "data/Client/c", "data/a", "keep.txt"})
        WriteFile(root / file, "x");

    VesmarSetup::DeleteGameFiles(root, true);

    // Deletion goes by known names: a file it does not know stays, and so does the root that holds
    // it. data/Client, which a partial deletion would keep, is gone.
    EXPECT_EQ(Tree(root), (std::map<std::string, std::string>{{"keep.txt", "x"}}));
}

TEST_F(VesmarSetupTest, DeletionInAnUnsafeRootIsRefusedWithItsMessage) {
    TestSupport::LogCapture log;
    WriteFile(home / "launcher.json", "x");
    WriteFile(home / "data" / "a", "x");

    // The trailing slash must not hide that this is the home folder. The message repeats the path
    // as it was given, slash included, and shows a null path as empty quotes.
    VesmarSetup::DeleteGameFiles(fs::path(home.string() + "/"), true);
    VesmarSetup::DeleteGameFiles(std::nullopt, false);

    EXPECT_EQ(log.Texts("Error"),
              (std::vector<std::string>{"Refusing to delete game files in '" + home.string() + "/'.",
                                        "Refusing to delete game files in ''."}));
    EXPECT_TRUE(fs::exists(home / "launcher.json"));
    EXPECT_TRUE(fs::exists(home / "data" / "a"));
}

TEST_F(VesmarSetupTest, DeletionRemovesLinksInsteadOfWhatTheyPointTo) {
    const fs::path root = Root();
    const fs::path outside = scratch / "outside";
    WriteFile(outside / "f", "keep");
    WriteFile(outside / "dir" / "g", "keep");
    fs::create_directories(root / "data");
    // Links stand in for the record, a folder inside data and a file inside data. Treating the
    // linked folder as a real one would empty the folder outside the root.
    fs::create_symlink(outside / "f", root / "launcher.json");
    fs::create_symlink(outside / "dir", root / "data" / "linked");
    fs::create_symlink(outside / "f", root / "data" / "file");
    const auto before = Tree(outside);

    VesmarSetup::DeleteGameFiles(root, false);
    EXPECT_EQ(Tree(root), (std::map<std::string, std::string>{{"data", "<dir>"}}));

    // A partial deletion keeps profiles, so a link in its place needs the full one.
    fs::create_symlink(outside / "dir", root / "profiles");
    VesmarSetup::DeleteGameFiles(root, true);
    EXPECT_TRUE(Tree(root).empty());
    EXPECT_EQ(Tree(outside), before);
}

TEST_F(VesmarSetupTest, PartialDeletionDoesNotListALinkedDataFolder) {
    TestSupport::LogCapture log;
    const fs::path outside = scratch / "outside";
    WriteFile(outside / "a.mul", "keep");
    fs::create_directories(Root());
    // A partial deletion has to look through the children of data to pick what stays. Doing that
    // through this link would delete a.mul outside the root, so an error is logged instead.
    fs::create_symlink(outside, Root() / "data");

    VesmarSetup::DeleteGameFiles(Root(), false);

    EXPECT_TRUE(fs::exists(outside / "a.mul"));
    EXPECT_TRUE(log.Contains("Could not delete " + (Root() / "data").string()));
}

TEST_F(VesmarSetupTest, AfterExitRelaunchesBeforeItDeletes) {
    VesmarSetup::Prepare({"-ip", "play.example.org", "-skiploginscreen"}, Bundle());
    WriteFile(Root() / "launcher.json", "{}");
    FakeStarter starter;
    bool recordThereAtStart = false;
    // Looks at the disk at the moment of the start, which is the one way to tell the order of the
    // two steps afterwards: the record must still exist here and be gone once AfterExit returns.
    starter.onStart = [&] { recordThereAtStart = fs::exists(Root() / "launcher.json"); };

    VesmarSetup::RelaunchOnExit();
    VesmarSetup::DeleteOnExit = true;
    VesmarSetup::AfterExit(starter);

    // Stops the test when nothing was started, because the next line reads the first entry.
    ASSERT_EQ(starter.starts.size(), 1u);
    ExpectRelaunch(starter.starts[0], Bundle().Bundle, {"-ip", "play.example.org", "-skiploginscreen"});
    EXPECT_TRUE(recordThereAtStart);
    EXPECT_FALSE(fs::exists(Root() / "launcher.json"));
    EXPECT_FALSE(VesmarSetup::DeleteOnExit);

    // Both flags were consumed.
    VesmarSetup::AfterExit(starter);
    EXPECT_EQ(starter.starts.size(), 1u);
}

TEST_F(VesmarSetupTest, RelaunchWithoutArgumentsOmitsArgsAndAFailureIsLogged) {
    TestSupport::LogCapture log;
    VesmarSetup::Prepare({}, Bundle());
    FakeStarter starter;
    // Makes the start fail. The attempt is still recorded, and AfterExit must log the text and
    // return without throwing.
    starter.failure = "no such program";

    VesmarSetup::RelaunchOnExit();
    VesmarSetup::AfterExit(starter);

    ASSERT_EQ(starter.starts.size(), 1u);
    ExpectRelaunch(starter.starts[0], Bundle().Bundle, {});
    EXPECT_EQ(log.Texts("Error"), std::vector<std::string>{"Starting again: no such program"});
}

TEST_F(VesmarSetupTest, OnlyABundleCanAskForARelaunch) {
    VesmarSetup::Prepare({}, std::nullopt);
    FakeStarter starter;
    // With no app layout there is no bundle to open again, so the request leaves nothing for
    // AfterExit to start.
    VesmarSetup::RelaunchOnExit();
    VesmarSetup::AfterExit(starter);
    EXPECT_TRUE(starter.starts.empty());
}

} // namespace
