// Frame timing of world views with the test's clock and counters: the warm-up, the statistics, the
// report's form, an alternated effect's turns and served strikes.
#include <fstream>
#include <regex>

#include "game/PlayerMobile.h"
#include "game/World.h"
#include "snapshot/SnapshotHarness.h"
#include "support/ScopedVariable.h"
#include "support/TestWorld.h"

namespace {

using SnapshotTest::HarnessFixture;
using TestSupport::ScopedVariable;
using Timing = VesmarSnapshotTiming;
using Effect = VesmarSnapshotSettings::Effect;

// Frames of 1, 2, ... ms measured from the stamp.
void Time(Timing& timing, int32_t frames, const SnapshotFrameCounters& counters = {},
          const std::function<void(bool)>& turn = nullptr, int32_t first = 1) {
    // Frame i lasts first + i milliseconds, so 100 frames from 1 give each whole length from 1 to
    // 100 once.
    for (int32_t i = 0; i < frames; ++i) {
        // Stamping the same start before each frame makes its length independent of the frames
        // before it.
        timing.Stamp(1'000'000'000);
        timing.Frame(1'000'000'000 + int64_t(first + i) * 1'000'000, counters, turn, nullptr);
    }
}

TEST(SnapshotTimingTest, WarmUpFramesAreDroppedAndTheReportCountsTheMeasuredOnes) {
    Timing timing(100, 0, Effect::None);
    SnapshotFrameCounters counters;
    // The counters are the same in each frame, so their averages equal these values. The report
    // adds the two water times: 1.0 + 0.5 = 1.500 ms.
    counters.waterCollectNs = 1'000'000, counters.waterDrawNs = 500'000, counters.waterQuads = 40;
    counters.waterRan = true, counters.shadeNs = 2'000'000, counters.shadeSprites = 7, counters.flushes = 3;
    counters.textureSwitches = 9;
    // 30 slow warm-up frames, then 100 frames of 1..100 ms.
    for (int32_t i = 0; i < 30; ++i) {
        timing.Stamp(1);
        // At 500 ms each, a single warm-up frame let into the statistics would lift the mean well
        // above the expected 50.500. True means that more frames are wanted.
        ASSERT_TRUE(timing.Frame(1 + 500'000'000, counters, nullptr, nullptr));
    }
    // One frame short of the hundred, so that the last can be given by hand and its false return
    // checked.
    Time(timing, 99, counters);
    EXPECT_FALSE(timing.get_Complete());
    timing.Stamp(1'000'000'000);
    EXPECT_FALSE(timing.Frame(1'000'000'000 + 100'000'000, counters, nullptr, nullptr))
        << "the last frame is saved";
    const std::optional<std::string> report = timing.TakeReport("w", "llvmpipe", 0, {}, nullptr);
    ASSERT_TRUE(report);
    // With 1 to 100 sorted, the median is the entry at index 50, which is 51, and the p95 the one
    // at index 95, which is 96. The mean is 5050 / 100 = 50.5.
    EXPECT_EQ(*report,
              "w: frame median 51.000 ms, mean 50.500 ms, p95 96.000 ms; water on the processor 1.500 ms, "
              "40 quads; shade on the processor 2.000 ms, 7 sprites, light target 3 flushes and 9 texture "
              "switches; 100 frames, llvmpipe");
    EXPECT_FALSE(timing.TakeReport("w", "llvmpipe", 0, {}, nullptr)) << "taken once; the sums start again";
}

TEST(SnapshotTimingTest, EffectPartsShowOnlyWhenTheirEffectsWereActive) {
    Timing timing(1, 1, Effect::None);
    SnapshotFrameCounters counters;
    counters.groundQuads = 12, counters.groundCollectNs = 310'000;
    counters.steepBanks = 4, counters.cliffQuads = 8, counters.swaying = 6, counters.mistTiles = 5;
    // 30 warm-up frames and the single measured one.
    Time(timing, 31, counters);
    // The storm's counts go to TakeReport in a set of their own, apart from the counters given
    // with the frames.
    SnapshotFrameCounters sky;
    sky.strikes = 3, sky.bolts = 2, sky.thunders = 1;
    const std::string report = *timing.TakeReport("v", "gpu", 0, sky, nullptr);
    // A part is shown for its count even when its time is zero, as the steep banks and the mist
    // are here. 310,000 ns prints as 0.310 ms.
    EXPECT_NE(report.find(
                  "; 1 frames, gpu; weather on the ground 12 quads, 0.310 ms on the processor; 4 steep banks "
                  "in 8 quads, 0.000 ms on the processor; 6 trunks and leaves swaying; mist kept out of 5 "
                  "tiles, 0.000 ms on the processor; the storm's own lightning: 3 strikes, 2 with a bolt, 1 "
                  "thunders"),
              std::string::npos)
        << report;
}

TEST(SnapshotTimingTest, AnAlternatedEffectTurnsEvery20FramesAndSkipsThreeAfterEachTurn) {
    Timing timing(40, 0, Effect::Shade);
    std::vector<std::pair<int32_t, bool>> turns;
    int32_t frame = 0;
    const auto turn = [&](bool on) {
        ++frame;
        // The callback must hand the state back to the timing, which has to know the turn in which
        // a frame was drawn.
        timing.set_Turn(on);
        // Keeps the changes alone, each with the number of the call that brought it, so a repeated
        // state adds no entry.
        if (turns.empty() || turns.back().second != on)
            turns.emplace_back(frame, on);
    };
    // 30 warm-up frames and 40 measured ones, with the turns already running during the warm-up.
    Time(timing, 70, {}, turn);
    EXPECT_EQ(turns,
              (std::vector<std::pair<int32_t, bool>>{{1, false}, {20, true}, {40, false}, {60, true}}));
    // Starts as true, so the check for false passes only if TakeReport really calls the callback.
    bool restored = true;
    const std::string report = *timing.TakeReport("w", "gpu", 0, {}, [&](bool on) { restored = on; });
    EXPECT_FALSE(restored);
    // The lengths may vary but the frame counts are pinned. 34 + 25 = 59 is more than the 40
    // measured frames, so the medians by turns also draw on the warm-up.
    const std::regex form("; by turns, median with the shade [0-9]+\\.[0-9]{3} ms \\(34 frames\\), without "
                          "[0-9]+\\.[0-9]{3} ms \\(25 frames\\)$");
    EXPECT_TRUE(std::regex_search(report, form)) << report;
    EXPECT_STREQ(Timing::EffectName(Effect::Mist), "the mist kept out of the buildings");
}

class SnapshotBenchTest : public HarnessFixture {};

TEST_F(SnapshotBenchTest, AWorldViewIsTimedForItsFramesThenSavedWithItsReport) {
    ScopedVariable names("VESMAR_SNAPSHOT_GUMPS", "w");
    TestSupport::TestWorld maps(true);
    // The host gets the address of a world owned by this test, so no frame may run once the test
    // body has ended.
    Host().world = &maps.Get();
    settings.Views.Set("w", VesmarSnapshotWorldView::Plain(56, 60));
    settings.Bench = 5;
    int32_t counted = 0;
    SnapshotFrameCounters counters;
    counters.waterQuads = 10, counters.waterRan = true;
    Harness().CountersSource = [&] {
        ++counted;
        return counters;
    };
    // The view opens in frame 21 and settles in its 240th counted frame, the first one timed.
    Frames(21 + 240);
    // The first of the 35 timed frames (30 warm-up, 5 measured) has just run. The 33 that follow
    // leave one to go, and the picture must wait for that one.
    EXPECT_TRUE(Harness().get_BenchmarkRunning());
    EXPECT_FALSE(Saved("w.png"));
    Frames(33);
    EXPECT_FALSE(Saved("w.png"));
    Frame();
    EXPECT_TRUE(Saved("w.png"));
    // One reading for each of the 35 timed frames and a single one besides.
    EXPECT_EQ(counted, 35 + 1);
    std::ifstream file(folder / "out" / "w.txt");
    std::string line;
    std::getline(file, line);
    EXPECT_TRUE(
        line.starts_with("w: frame median 1.000 ms, mean 1.000 ms, p95 1.000 ms; water on the processor "
                         "0.000 ms, 10 quads;"))
        << line;
    // Looked for apart from the start of the line, since the name after the count depends on the
    // machine that draws.
    EXPECT_NE(line.find("; 5 frames, "), std::string::npos);
    EXPECT_TRUE(log.Contains("Snapshot: " + line));
}

TEST_F(SnapshotBenchTest, ServedStrikesFallEvery45FramesAndSomeOnTheNextFacet) {
    TestSupport::TestWorld maps(true);
    maps.EnterWorld(100, 100);
    Host().world = &maps.Get();
    settings.Strikes = 2;
    // 450 / 45 = 10 strikes, the last falling on the final frame.
    for (int32_t frame = 1; frame <= 450; ++frame)
        Harness().ServedStrike(frame);
    EXPECT_EQ(Harness().get_ServedStrikes(), 10);
    // The facet rule: a seed with no bit in 20 to 23 goes to the next facet.
    int32_t elsewhere = 0;
    // The rule is worked out here and not read from the harness, so a change there must be
    // repeated here. Unsigned arithmetic wraps by definition. Four bits are all zero about once in
    // 16 seeds, so some 4 of the 64 are expected, and the bounds below are loose around that.
    for (uint32_t k = 1; k <= 64; ++k)
        elsewhere += ((12345u + k * 0x9E3779B1u) >> 20 & 0xF) == 0;
    EXPECT_GT(elsewhere, 0);
    EXPECT_LT(elsewhere, 16);
}

} // namespace
