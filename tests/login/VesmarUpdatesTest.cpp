// The in-game update watcher against a release published on loopback: start once, managed or not;
// checks that find nothing, download beside the installed files or stage a build; requests folded
// into one follow-up; failures by state and asker; the restart through the resume token with its
// give-ups; and the idle rule of the automatic restart.
#include "login/VesmarUpdates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <sys/stat.h>

#include "config/FrameClock.h"
#include "game/Mobile.h"
#include "game/managers/TargetManager.h"
#include "login/InstallFixture.h"
#include "login/ToolRunner.h"
#include "login/VesmarInstallRecord.h"
#include "login/VesmarResume.h"
#include "support/LogCapture.h"
#include "support/ManifestServer.h"
#include "support/TestWorld.h"
#include "support/WallClock.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using InstallTest::CopyTool;
using InstallTest::ReadFile;
using InstallTest::ScopedVariable;
using InstallTest::WriteFile;
using TestSupport::ManifestServer;
using TestHttpServer = TestSupport::TestHttpServer;

// Sets up a small installation, a published release and a watcher between them. Host callbacks
// record what the watcher asks for, and the frame clock and wall clock are set by hand, so time
// limits can be tested to the millisecond.
class VesmarUpdatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::ScratchDir("updates");
        // A value inherited from the environment would keep new builds from being staged.
        noSelfUpdate.Unset();
        app = {folder / "Applications", folder / "Applications" / "Vesmar Shard.app"};
        WriteFile(app.Bundle / "Contents/MacOS/vesmar", "old program");
        WriteFile(Root() / "data/tiledata.mul", "tiles");
        // The same contents as the installed file, so the release has nothing new until a test
        // adds something.
        published.AddData("tiledata.mul", "tiles");
        FrameClock::Now = 1000;
    }
    void TearDown() override {
        // Ends the watcher while the fixture is still whole, because its callbacks reach back into
        // this object from the watcher's thread.
        updates.reset();
        FrameClock::Now = 0;
    }

    fs::path Root() const { return folder / "root"; }

    // The watcher over the test's root and bundle, checking the published manifest.
    VesmarUpdates& Make(bool isManaged = true) {
        // Publishes what has been added so far, so a test adds its files before calling this.
        manifest.Set(published.Publish());
        VesmarUpdates::Host host;
        // Captured by value: the callback is called long after this function has returned.
        host.Managed = [isManaged] { return isManaged; };
        // Reads the member at each call, which lets a test move the root after the watcher was
        // made.
        host.Root = [this] { return std::optional<fs::path>(root); };
        host.App = [this] { return std::optional(app); };
        host.Session = [this] { return session; };
        host.Toast = [this](World&, std::u16string_view text) { toasts.emplace_back(text); };
        host.ShowWindow = [this](World&) { ++windowsShown; };
        host.Restart = [this] { ++restarts; };
        // A fixed time, so the expiry written to resume.json can be compared exactly.
        host.Now = [] { return VesmarResume::TimePoint(std::chrono::seconds(1'800'000'000)); };
        // Returns false when the period has passed and true when the watcher is to stop. The
        // second wait really blocks, so exactly one periodic check runs and the end of the watcher
        // has to interrupt it.
        host.Wait = [this](std::chrono::milliseconds period, const VesmarInstall::Cancellation& stop) {
            periods.push_back(period);
            // The first wait is over at once; the next lasts until the watcher ends.
            return periods.size() == 1 ? false : stop.Wait(std::chrono::hours(1));
        };
        host.Runner = &copyTool;
        root = Root();
        // The new watcher is built before the assignment destroys the old one. References to the
        // old one are invalid from here on.
        updates = std::make_unique<VesmarUpdates>(std::move(host));
        return *updates;
    }
    // Until no check runs (and at least one was asked for).
    bool Settle() {
        // Meaningful after a request, which marks the check as running before it returns. After
        // Start the check comes later, so a test waits for its result first.
        return TestSupport::Eventually([&] { return !updates->get_CheckRunning(); });
    }
    std::size_t ManifestRequests() const { return published.server.RequestCount(ManifestServer::ManifestTarget); }
    // A ready update of one new data file.
    void MakeReady() {
        // Adds nine bytes of new data, then replaces the watcher. The assertions leave just this
        // helper when they fail, not the test that called it.
        published.AddData("map0.mul", "a new map");
        Make();
        updates->StartCheck(false);
        ASSERT_TRUE(Settle());
        ASSERT_EQ(updates->get_State(), VesmarUpdates::Ready);
    }
    // What the client knows of the current login. The token and the player's serial are added when
    // the token arrives.
    VesmarResume::Session Session() const {
        VesmarResume::Session s;
        s.Host = "127.0.0.1";
        s.Port = 2593;
        s.Key = 0x2A5EED01;
        s.Account = u"tester";
        s.Character = u"Brann";
        return s;
    }

    fs::path folder, root;
    VesmarInstall::AppLayout app;
    ScopedVariable noSelfUpdate{"VESMAR_NO_SELF_UPDATE"}, manifest{"VESMAR_MANIFEST_URL"};
    ManifestServer published;
    CopyTool copyTool;
    // Empty at first, and without a session there is nothing to resume, so Apply gives up.
    std::optional<VesmarResume::Session> session;
    std::vector<std::u16string> toasts;
    std::vector<std::chrono::milliseconds> periods;
    int windowsShown = 0, restarts = 0;
    TestSupport::TestWorld world;
    // Declared last, so that it is destroyed first, before the members its callbacks use.
    std::unique_ptr<VesmarUpdates> updates;
};

TEST_F(VesmarUpdatesTest, OutsideAManagedRunItLogsOnceIgnoresPublicationsAndToastsTheRequest) {
    world.EnterWorld();
    VesmarUpdates& watcher = Make(false);
    TestSupport::LogCapture log;
    watcher.Start();
    watcher.Start();
    const std::string text = log.Text();
    const std::string line = "Updates: the client manages no files in this run, not checking";
    ASSERT_NE(text.find(line), std::string::npos) << text;
    // Searches again from just past the first match, so a second line from the second Start would
    // be found.
    EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << "once";
    watcher.OnPublished("2026-12-28T06:00:00Z");
    watcher.CheckNow(world.Get());
    EXPECT_FALSE(watcher.get_CheckRunning());
    // No wait was begun, so Start did not set up the periodic check. The player's request is
    // answered with a toast and opens no window.
    EXPECT_TRUE(periods.empty());
    EXPECT_EQ(toasts, std::vector<std::u16string>{u"Updates work only in the installed app."});
    EXPECT_EQ(windowsShown, 0);
    EXPECT_EQ(ManifestRequests(), 0u);
}

TEST_F(VesmarUpdatesTest, ThePeriodicCheckWaitsFirstFindsNothingAndTheEndCutsTheWaitShort) {
    VesmarUpdates& watcher = Make();
    TestSupport::LogCapture log;
    watcher.Start();
    // Waits for the outcome instead of the running flag, which is still false until the first
    // period is over.
    TestSupport::Eventually([&] { return watcher.get_State() == VesmarUpdates::UpToDate; });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.Contains("Updates: up to date (2026-12-28T05:00:00Z)")) << log.Text();
    EXPECT_EQ(ManifestRequests(), 1u) << "no check at start, one after the first period";
    EXPECT_EQ(periods.front(), std::chrono::minutes(30));
    EXPECT_EQ(watcher.get_State(), VesmarUpdates::UpToDate);
    EXPECT_EQ(watcher.get_Need(), nullptr);
    EXPECT_FALSE(fs::exists(Root() / "launcher.json")) << "a check never saves the record";
    const auto before = std::chrono::steady_clock::now();
    // The watcher is now in its second wait, which lasts an hour unless cancelled. Destroying it
    // has to cancel that wait, or the test would hang here.
    updates.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, TestSupport::OutsideWait)
        << "the hour-long wait ended";
}

TEST_F(VesmarUpdatesTest, ACheckDownloadsBesideTheFilesShowsTheWindowOnceAndTheSameStampChangesNothing) {
    published.AddData("map0.mul", "a new map");
    world.EnterWorld();
    VesmarUpdates& watcher = Make();
    // In a managed run a publication starts a check at once, without waiting for the period.
    watcher.OnPublished("2026-12-28T05:00:00Z");
    ASSERT_TRUE(Settle());
    ASSERT_EQ(watcher.get_State(), VesmarUpdates::Ready);
    // The download stays under the .next name, and the real name is still free: the client is
    // running, so the file is not put in place by the check.
    EXPECT_EQ(ReadFile(Root() / "data/map0.mul.next"), "a new map");
    EXPECT_FALSE(fs::exists(Root() / "data/map0.mul"));
    ASSERT_NE(watcher.get_Need(), nullptr);
    EXPECT_EQ(watcher.get_Need()->Data.size(), 1u);
    EXPECT_FALSE(watcher.get_NewVersion());
    // The length of "a new map" is nine bytes, and the progress has reached the same number.
    EXPECT_EQ(watcher.get_TotalBytes(), 9);
    EXPECT_EQ(watcher.get_Progress()->Bytes.load(), 9);
    EXPECT_EQ(*watcher.get_ReadyStamp(), "2026-12-28T05:00:00Z");

    session.reset(); // keeps the automatic restart from starting
    // The first Tick after the update is ready opens the window; the second must not open another.
    watcher.Tick(world.Get());
    watcher.Tick(world.Get());
    EXPECT_EQ(windowsShown, 1);
    // The manifest is fetched again, but it carries the same stamp, so the state stays Ready and
    // the window is not shown a second time.
    watcher.StartCheck(false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ManifestRequests(), 2u);
    EXPECT_EQ(watcher.get_State(), VesmarUpdates::Ready);
    watcher.Tick(world.Get());
    EXPECT_EQ(windowsShown, 1) << "the same publication does not reopen the window";
}

TEST_F(VesmarUpdatesTest, ANewerBuildIsStagedUnlessSelfUpdatesAreOff) {
    published.AddClient("9.0.0", {{"Vesmar Shard.app/Contents/MacOS/vesmar", "new program", true}});
    // The switched-off pass comes first, because the allowed one leaves a staged bundle and a
    // counted tool run behind. Each pass makes its own watcher after the variable is set.
    for (const bool off : {true, false}) {
        SCOPED_TRACE(off ? "switched off" : "allowed");
        if (off)
            noSelfUpdate.Set("1");
        else
            noSelfUpdate.Unset();
        VesmarUpdates& watcher = Make();
        watcher.StartCheck(true);
        ASSERT_TRUE(Settle());
        if (off) {
            EXPECT_EQ(watcher.get_State(), VesmarUpdates::UpToDate);
            EXPECT_EQ(copyTool.runs, 0);
        } else {
            ASSERT_EQ(watcher.get_State(), VesmarUpdates::Ready) << (watcher.get_Error() ? *watcher.get_Error() : "");
            EXPECT_EQ(watcher.get_NewVersion(), "9.0.0");
            EXPECT_TRUE(watcher.get_Need()->get_NewClient());
            // The tool is expected once on macOS and not at all on other systems, yet the staged
            // bundle must exist on both.
            EXPECT_EQ(copyTool.runs, PlatformHelper::IsOSX ? 1 : 0)
                << "the system's copy tool, where there is one";
            EXPECT_TRUE(fs::is_directory(VesmarInstall::StagedBundle(app)));
            EXPECT_EQ(ReadFile(app.Bundle / "Contents/MacOS/vesmar"), "old program") << "staged, not swapped";
        }
    }
}

TEST_F(VesmarUpdatesTest, RequestsDuringACheckFoldIntoOneAutomaticFollowUp) {
    // The first check fails slowly; meanwhile two more are asked for.
    published.server.Script(ManifestServer::ManifestTarget,
                            {TestHttpServer::Answer::Status(500).Late(std::chrono::milliseconds(300))});
    // The delayed failure keeps the first check running while the next two requests come in. They
    // become a single follow-up, which gets the normal answer, so there are two requests in all
    // and the state ends as UpToDate.
    VesmarUpdates& watcher = Make();
    watcher.StartCheck(false);
    watcher.StartCheck(false);
    watcher.StartCheck(false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ManifestRequests(), 2u) << "exactly one follow-up";
    EXPECT_EQ(watcher.get_State(), VesmarUpdates::UpToDate);

    // An automatic check that fails returns to the state before; one the player joined shows Failed.
    published.server.Script(ManifestServer::ManifestTarget,
                            {TestHttpServer::Answer::Status(500), TestHttpServer::Answer::Status(500).Late(
                                                                      std::chrono::milliseconds(300)),
                             TestHttpServer::Answer::Status(500)});
    // Uses the first scripted failure. Nobody asked for this check, so the state goes back to
    // UpToDate, but the error is kept.
    watcher.StartCheck(false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(watcher.get_State(), VesmarUpdates::UpToDate);
    ASSERT_NE(watcher.get_Error(), nullptr);
    // This check gets the slow failure and is still running when the player's request joins it.
    // The follow-up gets the third failure, which brings the count to 2 + 1 + 2 = 5.
    watcher.StartCheck(false);
    watcher.StartCheck(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ManifestRequests(), 5u);
    EXPECT_EQ(watcher.get_State(), VesmarUpdates::Failed) << "the player's request made the running check theirs";
}

TEST_F(VesmarUpdatesTest, TheRestartAsksForATokenSavesTheSessionAndGivesUpWithoutOne) {
    MakeReady();
    // Refers to the first watcher. Each later MakeReady replaces it, so the code after the next
    // one goes through the pointer.
    VesmarUpdates& watcher = *updates;
    world.EnterWorld();

    // No session: the update waits for the next start.
    watcher.Apply(world.Get());
    // Giving up does not discard the download: the state stays Ready, and no token is requested
    // from the server.
    EXPECT_TRUE(watcher.get_GaveUp());
    EXPECT_EQ(watcher.get_State(), VesmarUpdates::Ready);
    EXPECT_TRUE(world.Sent().Take().empty());

    // With one: the token request, then five seconds without an answer.
    MakeReady();
    session = Session();
    updates->Apply(world.Get());
    EXPECT_EQ(updates->get_State(), VesmarUpdates::AwaitingToken);
    // Take empties the list of sent packets, so the later check for an empty list sees new traffic
    // alone.
    EXPECT_EQ(world.Sent().Take(), (std::vector<Bytes>{{0xBF, 0x00, 0x06, 0x52, 0x55, 0x02}}));
    updates->StartCheck(true);
    EXPECT_FALSE(updates->get_CheckRunning()) << "no check while the token is awaited";
    // The limit must be exceeded: at exactly 5000 ms the watcher still waits, and at 5001 ms it
    // gives up.
    FrameClock::Now += 5000;
    updates->Tick(world.Get());
    EXPECT_EQ(updates->get_State(), VesmarUpdates::AwaitingToken);
    FrameClock::Now += 1;
    updates->Tick(world.Get());
    EXPECT_EQ(updates->get_State(), VesmarUpdates::Ready);
    EXPECT_TRUE(updates->get_GaveUp());
    updates->Apply(world.Get());
    EXPECT_TRUE(world.Sent().Take().empty()) << "given up until a check finds nothing";

    // A token that nobody asked for, then the one asked for.
    MakeReady();
    const Bytes token{'t', 'o', 'k', 'e', 'n'};
    {
        TestSupport::LogCapture log;
        // Arrives before Apply has asked, so it is logged and dropped; otherwise a stray packet
        // could restart the client.
        updates->OnToken(world.Get(), 300, token);
        EXPECT_TRUE(log.Contains("Updates: a resume token nobody asked for, ignoring it"));
    }
    updates->Apply(world.Get());
    // Now the token is awaited: the session is saved first, then the restart is called for.
    updates->OnToken(world.Get(), 300, token);
    EXPECT_EQ(updates->get_State(), VesmarUpdates::Restarting);
    EXPECT_EQ(restarts, 1);
    struct stat info {};
    ASSERT_EQ(::stat((Root() / "resume.json").c_str(), &info), 0);
    // The file holds the token that resumes the session, so only its owner may read or write it.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::optional<VesmarResume::Record> saved = VesmarResume::Read(Root() / "resume.json");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Token, token);
    // The serial is taken from the player in the world, not from the session.
    EXPECT_EQ(saved->Serial, TestSupport::TestWorld::PlayerSerial);
    EXPECT_EQ(saved->Session, *session);
    // The fixed time of 1,800,000,000 plus the 300 seconds that came with the token.
    EXPECT_EQ(saved->Expires, 1'800'000'300);

    // A root that cannot take the file: the error, and back to Ready given up.
    MakeReady();
    // Set after MakeReady, which puts the normal root back. The path runs through a regular file,
    // so no folder can be made there and saving has to fail.
    root = folder / "root/data/tiledata.mul/below";
    updates->Apply(world.Get());
    TestSupport::LogCapture log;
    updates->OnToken(world.Get(), 300, token);
    EXPECT_TRUE(log.Contains("Updates: could not save resume.json: ")) << log.Text();
    EXPECT_EQ(updates->get_State(), VesmarUpdates::Ready);
    EXPECT_TRUE(updates->get_GaveUp());
    // Still the one restart from before: without a saved session the client must keep running.
    EXPECT_EQ(restarts, 1);
}

TEST_F(VesmarUpdatesTest, TheAutomaticRestartWaitsForPeaceAndQuiet) {
    MakeReady();
    PlayerMobile& player = world.EnterWorld();
    session = Session();
    FrameClock::Now = 500'000;
    // One millisecond short of the two minutes without input; 120,000 ms is enough. From there on,
    // input no longer holds the restart back, so the war mode check stands by itself.
    updates->set_LastInputTime(FrameClock::Now - 119'999);
    updates->Tick(world.Get());
    EXPECT_EQ(updates->get_State(), VesmarUpdates::Ready) << "input within two minutes";
    updates->set_LastInputTime(FrameClock::Now - 120'000);

    player.IsWarMode = true;
    updates->Tick(world.Get());
    EXPECT_EQ(updates->get_State(), VesmarUpdates::Ready) << "war mode";
    player.IsWarMode = false;

    // Damage to the player or the attacked mobile counts; to anyone else it does not.
    Mobile& other = world->GetOrCreateMobile(0x00000222);
    Mobile& foe = world->GetOrCreateMobile(0x00000333);
    // The last attacked mobile counts as part of the player's fight, so damage to it matters as
    // much as damage to the player.
    world->TargetManager->LastAttack = foe.Serial;
    // Turns the clock back to note the damage ten seconds in the past. That is well within the 30
    // seconds, so the restart shows that a bystander's damage is ignored.
    FrameClock::Now -= 10'000;
    updates->NoteDamage(world.Get(), other);
    FrameClock::Now += 10'000;
    updates->Tick(world.Get());
    EXPECT_EQ(updates->get_State(), VesmarUpdates::AwaitingToken) << "quiet: the restart starts";

    MakeReady();
    // The new watcher has its own input time, which must be old enough for damage to be the one
    // thing in the way.
    updates->set_LastInputTime(FrameClock::Now - 200'000);
    for (Entity* hit : {static_cast<Entity*>(&player), static_cast<Entity*>(&foe)}) {
        FrameClock::Now -= 29'999;
        updates->NoteDamage(world.Get(), *hit);
        FrameClock::Now += 29'999;
        updates->Tick(world.Get());
        EXPECT_EQ(updates->get_State(), VesmarUpdates::Ready) << "damage within 30 s";
        // Moves past the first hit: when the second one is tested, the first is 59,999 ms old and
        // cannot be what blocks the restart. After the loop the second has expired as well.
        FrameClock::Now += 30'000;
    }
    updates->Tick(world.Get());
    EXPECT_EQ(updates->get_State(), VesmarUpdates::AwaitingToken);
}

TEST(VesmarUpdatesRules, DecideTakesANewerBuildOnlyWhenAllowedAndTheManifestAddressFollowsTheEnvironment) {
    VesmarInstall::Manifest manifest;
    manifest.Clients["macos-x64"] = {"9.0.0", {}};
    manifest.Clients["linux-x64"] = {"9.9.9", {}};
    // Counts the calls of the planner, which must run just when a build is taken.
    int planned = 0;
    const VesmarUpdates::PlanApp plan = [&](const VesmarInstall::ClientBuild& build) {
        ++planned;
        VesmarInstall::Job job;
        job.Key = build.Version;
        job.Entry.Size = 7;
        return std::vector<VesmarInstall::Job>{job};
    };
    VesmarInstall::Job data;
    data.Entry.Size = 5;
    const VesmarUpdates::Need newer = VesmarUpdates::Decide(manifest, VesmarUpdates::Platform(), "0.4.62", true,
                                                            {data}, {"data/old.mul"}, plan);
    EXPECT_EQ(newer.Build->Version, "9.0.0");
    EXPECT_TRUE(newer.get_NewClient());
    // Five bytes of data plus seven of the planned program file.
    EXPECT_EQ(newer.get_Bytes(), 12);
    // Two ways to end without a build: updates of the program are not allowed, or the published
    // version is the one already running.
    for (const auto& [allow, version] : {std::pair{false, "0.4.62"}, std::pair{true, "9.0.0"}}) {
        const VesmarUpdates::Need none =
            VesmarUpdates::Decide(manifest, "macos-x64", version, allow, {}, {"data/old.mul"}, plan);
        EXPECT_FALSE(none.Build);
        EXPECT_TRUE(none.App.empty());
        EXPECT_TRUE(none.get_Any()) << "a dropped file alone is an update";
        EXPECT_EQ(none.get_Bytes(), 0);
    }
    // The one call came from the first Decide; the two without a build did not plan anything.
    EXPECT_EQ(planned, 1);
    EXPECT_FALSE(VesmarUpdates::Need{}.get_Any());
    EXPECT_EQ(VesmarUpdates::Need{}.ToString(),
              "Need { Data = [], Dropped = [], Build = , App = [], NewClient = False, Any = False, NeedsRestart = "
              "False, Bytes = 0 }");

    ScopedVariable variable("VESMAR_MANIFEST_URL");
    variable.Set("");
    // Without an address in the variable, the manifest path is appended to the site. With one,
    // that address is used whole and the site is ignored.
    EXPECT_EQ(VesmarUpdates::ManifestUri("https://site.example"), "https://site.example/client/manifest.json");
    variable.Set("http://127.0.0.1:9/m.json");
    EXPECT_EQ(VesmarUpdates::ManifestUri("https://site.example"), "http://127.0.0.1:9/m.json");
}

} // namespace
