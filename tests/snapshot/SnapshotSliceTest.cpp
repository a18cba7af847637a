// Workers that share the scene list: each worker's slice and the scenes passed through before it.
#include <map>

#include "snapshot/SnapshotHarness.h"
#include "support/ScopedVariable.h"

namespace {

using SnapshotTest::HarnessFixture;
using TestSupport::ScopedVariable;
using View = VesmarSnapshotWorldView;

class SnapshotSliceTest : public HarnessFixture {
protected:
    // A builder that counts its calls.
    VesmarSnapshotSettings::Builder Counted(const std::string& name) {
        // A call yields a null gump, so a scene set to this builder opens no window of its own;
        // the count alone shows that it was reached. The lambda holds the fixture's address and
        // must not be called after the test ends.
        return [this, name](World&) {
            ++opened[name];
            return std::shared_ptr<Game::UI::Gumps::Gump>();
        };
    }
    // A name is added by its builder's first call, so a scene that was not opened is absent rather
    // than zero. Comparing the whole map therefore also proves which scenes were left alone.
    std::map<std::string, int32_t> opened;
};

TEST_F(SnapshotSliceTest, TheWorkersSlicesFollowEachOtherCoverTheListAndKeepAContinuingViewWithItsView) {
    // v1 and v2 share a tile and light: v2 waits two frames on what v1 drew. v3 is elsewhere.
    settings.Views.Set("v1", View::Plain(5, 5));
    settings.Views.Set("v2", [] {
        View view = View::Plain(5, 5);
        view.Water = 2;
        return view;
    }());
    settings.Views.Set("v3", View::Plain(9, 9));
    const std::deque<std::string> queue{"login", "a", "v1", "v2", "v2", "b", "v3", "v1", "c", "d"};
    // Ten scenes against up to twelve workers: the last two counts must leave some slices empty,
    // so that path is covered too.
    for (int32_t workers = 1; workers <= 12; ++workers) {
        // The end of the last slice that was not empty. Each later one must start exactly there
        // and the last must reach queue.size(), which together rule out gaps, overlaps and a lost
        // tail.
        size_t next = 0;
        for (int32_t worker = 0; worker < workers; ++worker) {
            // The slice is set before the snapshot is built from these settings, with a new
            // snapshot for each worker.
            settings.Slice = {worker, workers};
            const auto [first, end] =
                VesmarSnapshot(settings, std::make_shared<SnapshotTest::RecordingHost>()).SliceOf(queue);
            // The position of an empty slice says nothing about coverage, so it is neither
            // compared nor allowed to move next.
            if (first == end)
                continue;
            EXPECT_EQ(first, next) << worker << " of " << workers;
            // The queue holds v2 twice in a row after v1, so a cut before either copy fails here.
            // A worker starting there would not have drawn the v1 frames that v2 continues from.
            EXPECT_NE(queue[first], "v2") << worker << " of " << workers << " starts on a continuing view";
            next = end;
        }
        EXPECT_EQ(next, queue.size()) << workers << " workers";
    }
}

TEST_F(SnapshotSliceTest, EqualScenesAreSharedEvenlyAndAWaitOnTheClockCountsItsFrames) {
    struct Case {
        std::vector<std::string> names;
        int32_t workers;
        std::vector<std::pair<size_t, size_t>> slices;
    };
    // With this wait a cut is decided by frames and not by the number of scenes: in the fourth
    // case the first worker takes login and mapa, and the second takes the four scenes that
    // remain.
    settings.Waits.Set("mapa", 900);
    for (const Case& c : {
             // Four scenes of equal cost for two workers: indices 0 and 1, then 2 and 3. The end
             // of a slice is exclusive.
             Case{{"login", "a", "b", "c"}, 2, {{0, 2}, {2, 4}}},
             Case{{"login", "a", "b", "c", "d", "e"}, 3, {{0, 2}, {2, 4}, {4, 6}}},
             // The map's 900 frames outweigh the other scenes together.
             Case{{"login", "a", "mapa", "b", "c"}, 2, {{0, 2}, {2, 5}}},
             Case{{"login", "mapa", "a", "b", "c", "d"}, 2, {{0, 2}, {2, 6}}},
             // More workers than scenes: some shoot nothing.
             Case{{"login", "a"}, 4, {{0, 0}, {0, 1}, {1, 1}, {1, 2}}},
         }) {
        const std::deque<std::string> queue(c.names.begin(), c.names.end());
        for (int32_t worker = 0; worker < c.workers; ++worker) {
            settings.Slice = {worker, c.workers};
            auto [first, end] =
                VesmarSnapshot(settings, std::make_shared<SnapshotTest::RecordingHost>()).SliceOf(queue);
            // An empty slice may be reported at any index, so it is moved to the expected start.
            // It still fails where scenes were due: against {0, 1} it becomes {0, 0}.
            if (first == end)
                first = end = c.slices[size_t(worker)].first;
            EXPECT_EQ((std::pair{first, end}), c.slices[size_t(worker)])
                << c.names.size() << " names, worker " << worker << " of " << c.workers;
        }
    }
}

TEST_F(SnapshotSliceTest, AWorkerOpensTheScenesBeforeItsSliceWithoutPicturesAndLeavesTheRestToOthers) {
    // The login scene is queued ahead of the named ones, so six scenes are shared by three workers
    // and the second gets indices 2 and 3, which are b and c.
    ScopedVariable names("VESMAR_SNAPSHOT_GUMPS", "a,b,c,d,e");
    for (const char* name : {"a", "b", "c", "d", "e"})
        settings.Scenes.Set(name, Counted(name));
    settings.Slice = {1, 3};
    const int32_t frames = RunToEnd();
    EXPECT_EQ(Host().exits, 1);
    // The worker's index counts from 0 in the settings and from 1 in the log, so {1, 3} reads as 2
    // of 3.
    EXPECT_TRUE(log.Contains("Snapshot: worker 2 of 3 shoots from b"));
    // Scene a is opened though it gets no picture, while d and e, behind the slice, are not opened
    // at all.
    EXPECT_EQ(opened, (std::map<std::string, int32_t>{{"a", 1}, {"b", 1}, {"c", 1}}));
    for (const char* name : {"login", "a", "d", "e"})
        EXPECT_FALSE(Saved(std::string(name) + ".png")) << name;
    EXPECT_TRUE(Saved("b.png"));
    EXPECT_TRUE(Saved("c.png"));
    // Two scenes of 20 frames, and the two passed through in a frame or two each.
    EXPECT_LE(frames, 2 * VesmarSnapshot::WindowWait + 2 * 2 + 2);
}

TEST_F(SnapshotSliceTest, TheFirstWorkerShootsTheLoginScreenAndAWorkerWithAnEmptySliceEndsAtOnce) {
    ScopedVariable names("VESMAR_SNAPSHOT_GUMPS", "a");
    settings.Scenes.Set("a", Counted("a"));
    // Two scenes for two workers leave this one with login alone; a lies behind its slice, so its
    // builder must not run.
    settings.Slice = {0, 2};
    RunToEnd();
    EXPECT_TRUE(Saved("login.png"));
    EXPECT_FALSE(Saved("a.png"));
    EXPECT_TRUE(opened.empty());

    // The login picture of the first run would spoil the check for an empty folder. The folder
    // itself goes too, and is_empty throws on a missing path, so the idle run must have it in
    // place again.
    std::filesystem::remove_all(folder / "out");
    // Four workers share two scenes, and the third gets the empty slice {1, 1}, as in the table of
    // the even-sharing test.
    settings.Slice = {2, 4};
    VesmarSnapshot idle(settings, std::make_shared<SnapshotTest::RecordingHost>());
    // A single update has to be enough to finish, since nothing else drives this snapshot.
    idle.Update();
    EXPECT_TRUE(std::filesystem::is_empty(folder / "out"));
    EXPECT_TRUE(log.Contains("Snapshot: done"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(SnapshotSliceTest, TheSliceVariableTakesAWorkerBelowItsCountAndBadTextShootsTheWholeList) {
    struct Case {
        const char* text;
        std::pair<int32_t, int32_t> slice;
        bool error;
    };
    // The index must lie from 0 to the count less one: "3,3" is one too high and "0,0" admits no
    // index. {0, 1} is one worker with the whole list; empty text gives it without an error,
    // refused text with one.
    for (const Case& c : {Case{"1,3", {1, 3}, false}, Case{" 0 , 1 ", {0, 1}, false}, Case{"", {0, 1}, false},
                          Case{"3,3", {0, 1}, true}, Case{"-1,3", {0, 1}, true}, Case{"0,0", {0, 1}, true},
                          Case{"2", {0, 1}, true}, Case{"a,b", {0, 1}, true}}) {
        // A new capture for each case, made before the settings are read, keeps an earlier case's
        // error from answering for this one.
        TestSupport::LogCapture capture;
        ScopedVariable slice("VESMAR_SNAPSHOT_SLICE", c.text);
        EXPECT_EQ(VesmarSnapshotSettings::StaticInit().Slice, c.slice) << c.text;
        // Comparing with the flag checks both ways: refused text must be logged, and accepted text
        // must not be.
        EXPECT_EQ(capture.Contains("Snapshot: VESMAR_SNAPSHOT_SLICE \"" + std::string(c.text) + "\" is not"),
                  c.error)
            << c.text;
    }
}

} // namespace
