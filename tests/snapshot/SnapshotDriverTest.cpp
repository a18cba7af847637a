// The driver over a recording host: its queue, the waits, the images and their names, and the end.
#include <fstream>

#include "platform/PngCodec.h"
#include "snapshot/SnapshotHarness.h"
#include "support/ScopedVariable.h"

namespace {

using SnapshotTest::HarnessFixture;
using TestSupport::ScopedVariable;

// Tests fill in the settings and the VESMAR_SNAPSHOT variables, run frames on the fixture's false
// clock, and then look at the queue, the files in the out folder, the log and the calls the host
// recorded. The login picture comes first, followed by the queued scenes in turn, and the host is
// told to exit at the end. Settings and variables have to be in place before the first frame,
// since that is when the fixture builds its harness. Some tests build their own harness instead,
// to run several cases with a fresh host.
class SnapshotDriverTest : public HarnessFixture {};

TEST_F(SnapshotDriverTest, WithoutAFolderTheHarnessDoesNothing) {
    for (const char* value : std::initializer_list<const char*>{"", nullptr}) {
        // The null pointer stands for no folder at all and needs its own branch, because a string
        // cannot be built from null.
        settings.Folder = value ? std::optional<std::string>(value) : std::nullopt;
        VesmarSnapshot harness(settings, std::make_shared<SnapshotTest::RecordingHost>());
        harness.LoadShaderOverride();
        // Thirty frames go well past the twentieth, in which a working run would save its login
        // picture.
        for (int i = 0; i < 30; ++i) {
            harness.Update();
            harness.BeforeDraw(Device());
            harness.AfterDraw(Device());
        }
        EXPECT_EQ(harness.get_Queue(), nullptr);
        EXPECT_FALSE(harness.get_BenchmarkRunning());
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "out"));
    EXPECT_FALSE(log.Contains("Snapshot:"));
}

TEST_F(SnapshotDriverTest, TheQueueIsLoginThenTheTrimmedNamesAndAWindowSceneIsSavedInItsTwentiethFrame) {
    ScopedVariable names("VESMAR_SNAPSHOT_GUMPS", " a , , b"), size("VESMAR_SNAPSHOT_SIZE", "48x32");
    settings.Scenes.Set("a", NoWindow());
    settings.Scenes.Set("b", NoWindow());
    // What a scene leaves is cleared after its own picture and before the next scene opens.
    std::vector<std::string> closedAfter;
    settings.SceneClosed = [&] {
        // Pictures are saved in the order login, a, b, so the last one present tells which picture
        // had just been taken when the hook ran.
        std::vector<std::string> saved;
        for (const char* name : {"login.png", "a.png", "b.png"})
            if (Saved(name))
                saved.push_back(name);
        closedAfter.push_back(saved.empty() ? "" : saved.back());
    };
    Host().state = ISnapshotHost::SceneState::Other;
    Frames(3);
    EXPECT_EQ(Harness().get_Queue(), nullptr) << "waits for a loaded login scene";
    Host().state = ISnapshotHost::SceneState::Login;
    // First frame of the login scene: it creates the folder, asks for the window size and fills
    // the queue. With the 18 frames below it makes 19, still without a picture; the next is the
    // twentieth and saves it.
    Frame();
    EXPECT_TRUE(std::filesystem::is_directory(folder / "out"));
    EXPECT_EQ(Host().sizes, (std::vector<std::pair<int32_t, int32_t>>{{48, 32}}));
    // The blank entry between the two commas is dropped, and login is not listed.
    EXPECT_EQ(Queue(), (std::vector<std::string>{"a", "b"}));
    Frames(18);
    EXPECT_FALSE(Saved("login.png"));
    Frame();
    ASSERT_TRUE(Saved("login.png"));
    std::ifstream file(folder / "out" / "login.png", std::ios::binary);
    // The extra brackets around the first iterator keep this from being read as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    const Platform::PngImage image = Platform::PngCodec::Decode(bytes);
    // The picture has the size of the back buffer, 32 by 24. The 48 by 32 asked for above was only
    // noted by the host.
    EXPECT_EQ(image.width, Width);
    EXPECT_EQ(image.height, Height);
    RunToEnd();
    EXPECT_TRUE(Saved("a.png"));
    EXPECT_TRUE(Saved("b.png"));
    EXPECT_EQ(Host().exits, 1);
    // The run ends through Exit, not through ExitProcess with a code.
    EXPECT_FALSE(Host().exitCode);
    EXPECT_TRUE(log.Contains("Snapshot: saved " + (folder / "out" / "b.png").string()));
    EXPECT_TRUE(log.Contains("Snapshot: done"));
    EXPECT_EQ(closedAfter, (std::vector<std::string>{"login.png", "a.png", "b.png"}));
}

TEST_F(SnapshotDriverTest, OnlyTheSavedFramesColourPixelsUnlessEveryFrameIsAskedOrTimed) {
    const struct {
        const char* name;
        bool full;
        int32_t bench;
        bool skips;
    } cases[] = {{"by default", false, 0, true}, {"every frame asked", true, 0, false}, {"timed", false, 5, false}};
    for (const auto& c : cases) {
        ScopedVariable names("VESMAR_SNAPSHOT_GUMPS", "a,b");
        settings.Scenes.Set("a", NoWindow());
        settings.Scenes.Set("b", NoWindow());
        settings.FullFrames = c.full;
        settings.Bench = c.bench;
        // A new host for each case, so that exits starts at 0 again; only the world is borrowed.
        auto host = std::make_shared<SnapshotTest::RecordingHost>();
        host->world = Host().world;
        VesmarSnapshot harness(settings, host);
        int32_t skipped = 0, saved = 0, frames = 0;
        // The limit of 200 turns a run that never ends into a failed check instead of a hang.
        for (; frames < 200 && host->exits == 0; ++frames) {
            harness.Update();
            harness.BeforeDraw(Device());
            // A frame nobody sees colours nothing; the saved one shows its own clear.
            const Platform::Color colour(uint8_t(frames), 120, 150, 255);
            Device().Clear(colour);
            // Read between the two hooks, as BeforeDraw has decided by then whether this frame is
            // coloured.
            const bool skips = Device().PixelsSkipped();
            uint32_t pixel = 0;
            Device().GetBackBufferData(Platform::Rectangle{0, 0, 1, 1}, std::span<uint32_t>(&pixel, 1));
            EXPECT_EQ(Platform::Color::FromPacked(pixel) == colour, !skips) << c.name << " frame " << frames;
            skipped += skips;
            saved += harness.get_Ready();
            EXPECT_FALSE(skips && harness.get_Ready()) << c.name << " frame " << frames;
            harness.AfterDraw(Device());
        }
        // The last frame ends the run and is drawn as usual.
        EXPECT_EQ(host->exits, 1) << c.name;
        // Login, a and b.
        EXPECT_EQ(saved, 3) << c.name;
        // All frames are skipped but the saved ones and the last: a run of 64 frames with 3 saved
        // would have 60 skipped.
        EXPECT_EQ(skipped, c.skips ? frames - saved - 1 : 0) << c.name;
        EXPECT_TRUE(Saved("b.png")) << c.name;
        // The device is shared by the cases and by the whole suite, so skipping is turned off
        // before the next harness.
        Device().SetPixelsSkipped(false);
    }
}

TEST_F(SnapshotDriverTest, WithoutNamesEverySceneIsQueuedButNoWorldView) {
    settings.Scenes.Set("a", NoWindow());
    settings.Scenes.Set("b", NoWindow());
    Frame();
    EXPECT_EQ(Queue(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SnapshotDriverTest, AnUnknownNameIsLoggedAndSkippedAndNamesMatchIgnoringCase) {
    ScopedVariable names("VESMAR_SNAPSHOT_GUMPS", "nada,A,login,agua-quadro-128");
    settings.Scenes.Set("a", NoWindow());
    RunToEnd();
    EXPECT_EQ(Host().exits, 1);
    EXPECT_TRUE(log.Contains("Snapshot: no window named nada"));
    EXPECT_TRUE(log.Contains("Snapshot: no window named agua-quadro-128"));
    // The file takes the name as it was asked for, although the scene was registered as "a".
    EXPECT_TRUE(Saved("A.png"));
    // The unknown name with the look of a world view did not start the game scene either.
    EXPECT_EQ(Host().gameScenes, 0);
}

TEST_F(SnapshotDriverTest, AnExtraWaitHoldsTheSceneForItsFramesAndTheMapWait) {
    ScopedVariable names("VESMAR_SNAPSHOT_GUMPS", "news-chega");
    settings.Scenes.Set("news-chega", NoWindow());
    settings.Waits.Set("news-chega", 120);
    Frames(20);
    ASSERT_TRUE(Saved("login.png"));
    // The frame count is now used up, but 120 frames of 17 ms are only 2040 ms of clock time. Both
    // waits must be over before the picture.
    Frames(120);
    EXPECT_FALSE(Saved("news-chega.png")) << "120 frames of 17 ms are not yet 6000 ms";
    int32_t more = 0;
    // Together with the 120 frames above, 400 more make 8840 ms, enough to outlast the 6000 ms, so
    // reaching the limit means the scene hangs.
    while (!Saved("news-chega.png") && more < 400) {
        Frame();
        ++more;
    }
    EXPECT_GE(Host().nowNs, 6'000'000'000);
    EXPECT_LT(more, 400);
}

TEST_F(SnapshotDriverTest, ASceneWaitingForAnOutsideAnswerIsHeldUntilItComes) {
    ScopedVariable names("VESMAR_SNAPSHOT_GUMPS", "news-chega,grupo");
    settings.Scenes.Set("news-chega", NoWindow());
    settings.Scenes.Set("grupo", NoWindow());
    settings.Waits.Set("news-chega", 120);
    // With a map wait of only 100 ms, the 400 frames below (6800 ms) outlast both ordinary waits,
    // and the pending answer alone holds the scene.
    settings.MapWait = 100;
    bool fetching = true;
    settings.Pending.Set("news-chega", [&fetching] { return fetching; });
    Frames(20);
    ASSERT_TRUE(Saved("login.png"));
    Frames(400);
    EXPECT_FALSE(Saved("news-chega.png")) << "the answer has not come";
    fetching = false;
    // The other waits ran out while the answer was pending and do not start again, so two frames
    // are enough.
    Frames(2);
    EXPECT_TRUE(Saved("news-chega.png"));
}

TEST_F(SnapshotDriverTest, AnOutsideAnswerThatNeverComesHoldsTheSceneNoLongerThanAMinute) {
    ScopedVariable names("VESMAR_SNAPSHOT_GUMPS", "news-chega");
    settings.Scenes.Set("news-chega", NoWindow());
    settings.Waits.Set("news-chega", 120);
    settings.Pending.Set("news-chega", [] { return true; });
    const int64_t opened = Host().nowNs;
    // A minute takes about 3530 frames of 17 ms, so 10000 leave ample room.
    RunToEnd(10000);
    EXPECT_TRUE(Saved("news-chega.png"));
    // Widened before the product, since a minute in nanoseconds does not fit 32 bits.
    EXPECT_GE(Host().nowNs - opened, int64_t(VesmarSnapshotSettings::OutsideAnswerWait) * 1'000'000);
}

TEST_F(SnapshotDriverTest, ALayoutFolderPutsItsLayoutsInNameOrderInPlaceOfServerLayout) {
    const std::filesystem::path layouts = folder / "layouts";
    std::filesystem::create_directories(layouts);
    // Written out of order and with a foreign extension, so the order and the choice in the queue
    // must come from the harness.
    for (const char* name : {"b.layout", "a.layout", "c.txt"})
        std::ofstream(layouts / name) << "{ page 0 }";
    ScopedVariable names("VESMAR_SNAPSHOT_GUMPS", "x,server-layout,y"),
        layout("VESMAR_SNAPSHOT_LAYOUT", layouts.string());
    Frame();
    // The layouts take the very place of server-layout, named by file without the extension. x and
    // y are queued although no scene has those names.
    EXPECT_EQ(Queue(), (std::vector<std::string>{"x", "a", "b", "y"}));
    EXPECT_EQ(*Harness().get_Settings().Layouts.Find("a"), (layouts / "a.layout").string());
}

TEST_F(SnapshotDriverTest, AFolderWithoutLayoutsDropsServerLayout) {
    std::filesystem::create_directories(folder / "empty");
    ScopedVariable names("VESMAR_SNAPSHOT_GUMPS", "server-layout"),
        layout("VESMAR_SNAPSHOT_LAYOUT", (folder / "empty").string());
    Frame();
    EXPECT_TRUE(Queue().empty());
}

TEST_F(SnapshotDriverTest, TheWindowSizeTakesTwoPositiveIntegersJoinedByALowerCaseX) {
    struct Case {
        const char* text;
        std::pair<int32_t, int32_t> size;
    };
    // Anything but the exact form falls back to 1280 by 800: a capital X, a missing, zero or
    // negative side, or a third number.
    for (const Case& c :
         {Case{"1024x768", {1024, 768}}, Case{"1024X768", {1280, 800}}, Case{"1024x", {1280, 800}},
          Case{"0x768", {1280, 800}}, Case{"-5x768", {1280, 800}}, Case{"1x2x3", {1280, 800}}}) {
        ScopedVariable size("VESMAR_SNAPSHOT_SIZE", c.text);
        auto host = std::make_shared<SnapshotTest::RecordingHost>();
        // Resize is called straight on a temporary harness; no frame is needed for the host to
        // record the size.
        VesmarSnapshot(settings, host).Resize();
        EXPECT_EQ(host->sizes, (std::vector<std::pair<int32_t, int32_t>>{c.size})) << c.text;
    }
}

TEST_F(SnapshotDriverTest, AFilmIsIgnoredOnAWindowScene) {
    ScopedVariable names("VESMAR_SNAPSHOT_GUMPS", "a");
    settings.Film = {3, 500};
    settings.Scenes.Set("a", NoWindow());
    RunToEnd();
    EXPECT_TRUE(Saved("a.png"));
    // The first numbered picture of a film must be absent; the scene has just its plain one.
    EXPECT_FALSE(Saved("a-000.png"));
}

TEST_F(SnapshotDriverTest, WindowScenesAreNeverTimed) {
    ScopedVariable names("VESMAR_SNAPSHOT_GUMPS", "a");
    settings.Bench = 5;
    settings.Scenes.Set("a", NoWindow());
    // Twenty frames for login and twenty for a, which shows that the timing adds none.
    Frames(40);
    EXPECT_TRUE(Saved("login.png"));
    EXPECT_TRUE(Saved("a.png"));
    EXPECT_FALSE(Harness().get_BenchmarkRunning());
}

} // namespace

namespace {

struct Marked : Game::UI::Controls::Control {
    explicit Marked(int id) : id(id) {}
    int id;
};

// The tree is root with branch and Marked 2, and branch holds Marked 1. Going into branch first
// finds 1, where a search level by level would find 2. The last check shows that the search covers
// only what lies below the given control, not the control itself.
TEST(SnapshotFindControlTest, TheFirstMatchIsFoundDepthFirstInChildOrder) {
    using Game::UI::Controls::Control;
    auto root = std::make_shared<Control>();
    auto branch = std::make_shared<Control>();
    auto deep = std::make_shared<Marked>(1);
    root->Add(branch);
    branch->Add(deep);
    root->Add(std::make_shared<Marked>(2));
    ASSERT_TRUE(VesmarSnapshot::FindControl<Marked>(*root));
    EXPECT_EQ(VesmarSnapshot::FindControl<Marked>(*root)->id, 1);
    EXPECT_EQ(VesmarSnapshot::FindControl<Marked>(*deep), nullptr);
}

} // namespace
