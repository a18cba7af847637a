// The set-up run against a published release on loopback: the data and application paths, the
// offline and failed ends with their texts, the counters' texts, and a cancelled download.
#include "login/VesmarSetupScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "VesmarBuildInfo.h"

#include "InstallFixture.h"
#include "base/text/Vesmar.h"
#include "config/Settings.h"
#include "login/VesmarInstallRecord.h"
#include "support/LogCapture.h"
#include "support/ManifestServer.h"
#include "support/WallClock.h"

namespace {

using namespace InstallTest;
using TestSupport::ManifestServer;
using TestSupport::TestHttpServer;
using SetupScene = VesmarSetupScene;

// Stands in for the copy tool of the self-update: copies the tree.
class CopyTool : public VesmarInstall::ToolRunner {
public:
    // Takes the source as argument 0 and the destination as argument 1; at() throws when one is
    // missing. Links are copied as links and not followed. No overwrite option is given, so a file
    // that already exists at the destination makes fs::copy throw. The 0 it returns is the exit
    // code of a tool that succeeded.
    int Run(const std::string& program, const std::vector<std::string>& arguments) override {
        runs.push_back(program);
        fs::copy(arguments.at(0), arguments.at(1), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        return 0;
    }
    std::vector<std::string> runs;
};

// Holds what one set-up run needs: a data root, an installed application, a release server and
// fakes for the copy tool and the starter. The Run is a member, so a second Work call in the same
// test begins with the status, error and counters that the first one left.
class SetupSceneTest : public Fixture {
protected:
    void SetUp() override {
        // The base goes first because scratch, used on the next line, comes from it.
        Fixture::SetUp();
        root = scratch / "root";
        fs::create_directories(root);
        app = VesmarInstall::AppLayout{scratch / "Applications", scratch / "Applications" / "Vesmar Shard.app"};
        // An installed program with known content, so that a test can tell from the bytes whether
        // an update replaced it.
        WriteFile(app.Bundle / "Contents/MacOS/vesmar", "old program");
        // The culture and both variables belong to the whole process. Clearing them keeps the
        // machine's environment, or an earlier test, from changing the texts, the manifest address
        // or the self-update.
        Vesmar::SetInterfaceCulture("");
        manifestVariable.Unset();
        noSelfUpdateVariable.Unset();
    }
    void TearDown() override {
        Vesmar::SetInterfaceCulture("");
        Fixture::TearDown();
    }

    // Runner and Starter point at members of the fixture, so a plan must not be used after its
    // test has ended.
    SetupScene::Plan Plan(const std::string& address) {
        SetupScene::Plan plan;
        plan.GameFolder = root / "data";
        plan.Root = root;
        plan.App = app;
        plan.ManifestAddress = address;
        plan.Runner = &copyTool;
        plan.Starter = &starter;
        return plan;
    }
    // One run on this thread, the way the task does it.
    void Work(const std::string& address) { SetupScene::Work(run, Plan(address)); }
    std::string Error() const {
        const std::shared_ptr<const std::string> error = run.Error.load();
        return error ? *error : std::string("<none>");
    }

    fs::path root;
    VesmarInstall::AppLayout app;
    ManifestServer published;
    SetupScene::Run run;
    CopyTool copyTool;
    FakeStarter starter;
    ScopedVariable manifestVariable{"VESMAR_MANIFEST_URL"};
    ScopedVariable noSelfUpdateVariable{"VESMAR_NO_SELF_UPDATE"};
};

TEST_F(SetupSceneTest, TheDataPathDownloadsSavesTheRecordClearsTheRepairAndStarts) {
    published.AddData("tiledata.mul", "tiles");
    published.AddData("Client/art.mul", "art bytes");
    const std::string address = published.Publish();
    // The request is made before the run, so that its absence afterwards shows that the run
    // cleared it.
    VesmarInstall::RequestRepair(root);
    {
        // The capture lives in a block of its own: the second run below must find no "Setup:
        // downloading" line, and this run writes one.
        TestSupport::LogCapture log;
        Work(address);
        // The 14 bytes are 5 of "tiles" and 9 of "art bytes".
        EXPECT_TRUE(log.Contains("Setup: downloading 2 data files, 14 bytes")) << log.Text();
    }
    EXPECT_EQ(run.Status.load(), SetupScene::Starting) << Error();
    EXPECT_EQ(ReadFile(root / "data/tiledata.mul"), "tiles");
    EXPECT_EQ(ReadFile(root / "data/Client/art.mul"), "art bytes");
    EXPECT_TRUE(fs::exists(root / "launcher.json"));
    EXPECT_FALSE(VesmarInstall::WantsRepair(root));
    // ToExamine, Examined and ToFetch count files, while Bytes and TotalBytes count bytes. At the
    // end of a full download both pairs meet, 2 of 2 and 14 of 14.
    EXPECT_EQ(run.Progress.ToExamine.load(), 2);
    EXPECT_EQ(run.Progress.Examined.load(), 2);
    EXPECT_EQ(run.Progress.Bytes.load(), 14);
    EXPECT_EQ(run.Progress.TotalBytes.load(), 14);
    EXPECT_EQ(run.Progress.ToFetch.load(), 2);

    // Everything current: nothing is fetched, the repair request still goes.
    VesmarInstall::RequestRepair(root);
    // Taken before the second run, so the check below counts just that run's requests. One more
    // means that both data files were judged current without being asked for.
    const std::size_t requests = published.server.Requests().size();
    TestSupport::LogCapture log;
    Work(address);
    EXPECT_EQ(run.Status.load(), SetupScene::Starting);
    EXPECT_FALSE(log.Contains("Setup: downloading")) << log.Text();
    EXPECT_FALSE(VesmarInstall::WantsRepair(root));
    EXPECT_EQ(published.server.Requests().size(), requests + 1) << "only the manifest";
}

TEST_F(SetupSceneTest, ANewerBuildUpdatesTheApplicationUnlessSwitchedOffOrNotNewer) {
    struct Case {
        const char* name;
        const char* platform;
        const char* version;
        bool switchedOff;
        bool updates;
    };
    // Each later row breaks one condition of the first: the platform, a version above the running
    // one, or the switch. The first row needs VESMAR_VERSION_TEXT to stay below 0.5.0; once the
    // program reaches that number, these versions have to be raised.
    const Case cases[] = {
        {"newer", "macos-x64", "0.5.0", false, true},
        {"another platform", "linux-x64", "0.5.0", false, false},
        {"the running version", "macos-x64", VESMAR_VERSION_TEXT, false, false},
        {"switched off", "macos-x64", "0.5.0", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the old program back, because the case that updates leaves the new one in the
        // bundle.
        fs::remove_all(app.Dir);
        WriteFile(app.Bundle / "Contents/MacOS/vesmar", "old program");
        // A server for each case, since the version and platform it publishes differ. The
        // fixture's own server is not used here.
        ManifestServer release;
        release.AddData("tiledata.mul", "tiles");
        release.AddClient(c.version, {{"Vesmar Shard.app/Contents/MacOS/vesmar", "new program", true}}, c.platform);
        if (c.switchedOff)
            noSelfUpdateVariable.Set("1");
        else
            noSelfUpdateVariable.Unset();
        // The starter is shared by the cases, so a start recorded by the updating case would
        // otherwise fail the ones that expect none.
        starter.starts.clear();
        TestSupport::LogCapture log;
        Work(release.Publish());
        // With an update the run ends at Restarting before the data is fetched. Without one the
        // same release goes on to the data path and ends at Starting, with the old program
        // untouched.
        if (c.updates) {
            EXPECT_EQ(run.Status.load(), SetupScene::Restarting) << Error();
            EXPECT_TRUE(log.Contains(std::string("Setup: updating the app ") + VESMAR_VERSION_TEXT +
                                     " -> 0.5.0, 1 files"))
                << log.Text();
            EXPECT_EQ(ReadFile(app.Bundle / "Contents/MacOS/vesmar"), "new program");
            ASSERT_EQ(starter.starts.size(), 1u) << "the new instance is started";
            ExpectRelaunch(starter.starts[0], app.Bundle, VesmarSetup::Arguments());
            EXPECT_FALSE(fs::exists(root / "data/tiledata.mul")) << "the new instance fetches the data";
        } else {
            EXPECT_EQ(run.Status.load(), SetupScene::Starting) << Error();
            EXPECT_EQ(ReadFile(app.Bundle / "Contents/MacOS/vesmar"), "old program");
            EXPECT_TRUE(starter.starts.empty());
            EXPECT_EQ(ReadFile(root / "data/tiledata.mul"), "tiles");
        }
        // Without this the next case would find tiledata.mul already in place, and its presence
        // would prove nothing about that case.
        fs::remove_all(root / "data");
    }
}

TEST_F(SetupSceneTest, WithoutAManifestTheFilesOnDiskPlayOfflineAndNoFilesFailWithTheConnectionText) {
    // Nothing was published at this address, so the server is reachable but has no manifest to
    // give.
    const std::string missing = published.server.Url("/client/manifest.json");
    {
        TestSupport::LogCapture log;
        Work(missing);
        EXPECT_EQ(run.Status.load(), SetupScene::Failed);
        EXPECT_EQ(Error(), "Could not reach the server to download the game. Check your connection.");
        EXPECT_TRUE(log.Contains("Setup: no manifest (")) << log.Text();
    }
    // The data folder is still empty, so the same failure occurs again and just the language of
    // its text changes.
    Vesmar::SetInterfaceCulture("pt-BR");
    Work(missing);
    EXPECT_EQ(Error(), "Não foi possível falar com o servidor para baixar o jogo. Verifique sua conexão.");

    // One data file on disk is enough to turn the same missing manifest from Failed into Offline.
    WriteFile(root / "data/tiledata.mul", "tiles");
    // The Run still holds Failed from the call before, so it is put back to Checking for a new
    // run.
    run.Status.store(SetupScene::Checking);
    Work(missing);
    EXPECT_EQ(run.Status.load(), SetupScene::Offline);
}

TEST_F(SetupSceneTest, AFailedRunShowsTheTextOfItsKindOfFailure) {
    struct Case {
        const char* name;
        std::function<std::string(ManifestServer&)> publish;
        // Only its emptiness is read below: a filled prefix means that the error must begin with
        // the general text, an empty one that it must not.
        std::string prefix;
    };
    const Case cases[] = {
        {"a manifest that is no JSON",
         [](ManifestServer& s) {
             s.server.Serve(ManifestServer::ManifestTarget, "not json");
             return s.server.Url(ManifestServer::ManifestTarget);
         },
         "Something went wrong: "},
        {"a file the store does not have",
         [](ManifestServer& s) {
             s.AddData("tiledata.mul", "tiles");
             const std::string address = s.Publish();
             // Files are served under the hash of their content, so the target is built from the
             // same bytes that were added. The manifest still lists the file, and the 404 comes
             // when it is fetched.
             s.server.Script("/files/" + ManifestServer::Sha256("tiles"), {TestHttpServer::Answer::Status(404)});
             return address;
         },
         ""},
        {"a file that arrives damaged",
         [](ManifestServer& s) {
             s.AddData("tiledata.mul", "tiles");
             const std::string address = s.Publish();
             // "tilez" has the same 5 bytes in length as "tiles", so the size cannot give the
             // damage away and the hash has to.
             s.server.Serve("/files/" + ManifestServer::Sha256("tiles"), "tilez");
             return address;
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManifestServer release;
        const std::string address = c.publish(release);
        TestSupport::LogCapture log;
        Work(address);
        EXPECT_EQ(run.Status.load(), SetupScene::Failed);
        const std::string error = Error();
        EXPECT_FALSE(error.empty());
        // rfind with position 0 tests whether the error starts with the text. Both sides are
        // booleans, so the check fails when the general text is missing where it is due and also
        // when it appears where a more exact one is due.
        EXPECT_EQ(error.rfind("Something went wrong: ", 0) == 0, !c.prefix.empty()) << error;
        EXPECT_TRUE(log.Contains("Setup: ")) << log.Text();
        fs::remove_all(root / "data");
    }
}

TEST_F(SetupSceneTest, TheManifestAddressComesFromTheEnvironmentWhenSet) {
    EXPECT_EQ(SetupScene::ManifestAddress("https://vesmarshard.com"), "https://vesmarshard.com/client/manifest.json");
    // The variable replaces the whole address, path included, and the site passed as argument no
    // longer matters.
    manifestVariable.Set("http://127.0.0.1:9/m.json");
    EXPECT_EQ(SetupScene::ManifestAddress("https://vesmarshard.com"), "http://127.0.0.1:9/m.json");
}

TEST_F(SetupSceneTest, SizesFractionsAndDetailsInBothLanguages) {
    // Below 1073741824 bytes the size is in whole MB, rounded down: 1073741823 is one byte short
    // and gives 1023 MB, not 1024. From there on it is GB with one decimal, so 1610612736 /
    // 1073741824 gives 1.5, with a comma in Portuguese.
    const struct {
        std::int64_t bytes;
        const char* english;
        const char* portuguese;
    } sizes[] = {{0, "0 MB", "0 MB"},
                 {1073741823, "1023 MB", "1023 MB"},
                 {1610612736, "1.5 GB", "1,5 GB"},
                 {1073741824, "1.0 GB", "1,0 GB"}};
    for (const auto& size : sizes) {
        Vesmar::SetInterfaceCulture("");
        EXPECT_EQ(SetupScene::Size(size.bytes), size.english);
        Vesmar::SetInterfaceCulture("pt-BR");
        EXPECT_EQ(SetupScene::Size(size.bytes), size.portuguese);
    }

    // The scene is not loaded, so no task runs and the empty Host is enough. The test plays the
    // task by writing the status and counters itself.
    SetupScene scene{SetupScene::Host{}};
    SetupScene::Run& state = scene.get_Run();
    Vesmar::SetInterfaceCulture("");
    EXPECT_EQ(scene.Fraction(), 0.0f) << "nothing to examine: an empty bar";
    state.Progress.ToExamine = 4;
    state.Progress.Examined = 1;
    EXPECT_EQ(scene.Fraction(), 0.25f);
    EXPECT_EQ(scene.Detail(), "1 of 4 files");
    Vesmar::SetInterfaceCulture("pt-BR");
    EXPECT_EQ(scene.Detail(), "1 de 4 arquivos");
    // The status decides which counters are read: files while checking, bytes while downloading.
    // TotalBytes is still 0 here, and that gives a full bar, where nothing to examine gave an
    // empty one.
    state.Status = SetupScene::Downloading;
    EXPECT_EQ(scene.Fraction(), 1.0f) << "nothing to download: a full bar";
    // 3 << 20 is 3 MB and 6 << 20 is 6 MB, so the plain quotient would be 2.
    state.Progress.TotalBytes = 3 << 20;
    state.Progress.Bytes = 6 << 20;
    EXPECT_EQ(scene.Fraction(), 1.0f) << "clamped";
    state.Progress.Bytes = 1 << 20;
    EXPECT_FLOAT_EQ(scene.Fraction(), 1.0f / 3.0f);
    EXPECT_EQ(scene.Detail(), "1 MB de 3 MB");
    Vesmar::SetInterfaceCulture("");
    EXPECT_EQ(scene.Detail(), "1 MB of 3 MB");

    // The 42 is no known status; it takes the colour of Checking.
    const std::pair<std::int32_t, std::uint32_t> colours[] = {
        {SetupScene::Checking, 0xEFE6CF}, {SetupScene::Offline, 0xB1A690}, {SetupScene::Failed, 0xFF8A99}, {42, 0xEFE6CF}};
    for (const auto& [status, colour] : colours) {
        state.Status = status;
        EXPECT_EQ(scene.StatusLine().second, colour) << status;
    }
    EXPECT_EQ(scene.StatusLine().first, "Starting...") << "an unknown status";
    // No error was stored, so the pointer is null and the line has to cope with that.
    state.Status = SetupScene::Failed;
    EXPECT_EQ(scene.StatusLine().first, "") << "no error text yet";
}

TEST_F(SetupSceneTest, UnloadingDuringADownloadEndsTheTaskSilentlyAndKeepsThePartialFile) {
    const std::string content(200000, 'x');
    published.AddData("tiledata.mul", content);
    const std::string address = published.Publish();
    // Sends the first 1000 of the 200000 bytes and then holds the connection, so the download is
    // still open when the scene is unloaded.
    published.server.Script("/files/" + ManifestServer::Sha256(content), {TestHttpServer::Answer::StallAfter(1000)});
    // Load builds its own plan, unlike Work in the other tests, so the address goes in through the
    // environment and the data folder through the settings.
    manifestVariable.Set(address);
    Settings::Current = std::make_shared<Settings>();
    Settings::Current->EldmoorOnlineDirectory = (root / "data").string();

    SetupScene::Host host;
    host.Root = [this] { return std::optional<fs::path>(root); };
    // Without an application layout there is no bundle to update, and the run goes to the data
    // files.
    host.App = [] { return std::optional<VesmarInstall::AppLayout>(); };
    SetupScene scene(host);
    TestSupport::LogCapture log;
    scene.Load();
    // Waits for the counter and not for a fixed time, so that part of the file has surely arrived
    // before the unload.
    TestSupport::Eventually([&] { return scene.get_Run().Progress.Bytes.load() >= 1000; });
    ASSERT_EQ(scene.get_Status(), SetupScene::Downloading);
    scene.Unload();
    EXPECT_EQ(scene.get_Status(), SetupScene::Downloading) << "the screen is left as it was";
    EXPECT_EQ(scene.get_Error(), nullptr);
    EXPECT_FALSE(log.Contains("Setup: std")) << log.Text();
    EXPECT_TRUE(fs::exists(root / "data/tiledata.mul.part")) << "the next run resumes it";
    // Settings::Current is shared by the whole process and would otherwise go on naming this
    // test's scratch folder.
    Settings::Current = std::make_shared<Settings>();
}

} // namespace
