/*
 * Drives the profiler with a hand-moved tick counter, so every measured time is exact. Contexts
 * are entered and left within a frame, and the next BeginFrame turns what was gathered into
 * records, which is why the tests call it before they read any. Each record belongs to a path of
 * nested contexts and keeps its latest frame times in a ring.
 */
#include "core/Profiler.h"

#include "core/Clock.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// The number of clock ticks in one millisecond.
constexpr std::int64_t Ms = Clock::TicksPerSecond / 1000;

class ProfilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Profiler::ResetForTests();
        // The source reads the fixture's own counter through this, so TearDown must remove it
        // before the fixture is gone.
        Clock::SetTicksSource([this] { return ticks; });
    }
    void TearDown() override {
        Profiler::ResetForTests();
        Clock::ResetForTests();
    }
    // Spends `ms` milliseconds inside the context.
    void Spend(ProfilerContext context, std::int64_t ms) {
        Profiler::EnterContext(context);
        ticks += ms * Ms;
        Profiler::ExitContext(context);
    }

    std::int64_t ticks = 1000 * Ms;
    TestSupport::LogCapture log;
};

TEST_F(ProfilerTest, DisabledProfilerRecordsNothingAndGivesTheEmptyRecord) {
    Profiler::BeginFrame();
    Spend(ProfilerContext::UPDATE_WORLD, 5);
    Profiler::ExitContext(ProfilerContext::UPDATE_WORLD); // no stack: still nothing
    Profiler::BeginFrame();
    const auto& record = Profiler::GetContext(ProfilerContext::UPDATE_WORLD);
    // The addresses are compared because a context without a record gives one shared empty object,
    // not a new one.
    EXPECT_EQ(&record, &Profiler::ProfileData::Empty());
    EXPECT_EQ(record.TimeInContext(), 0);
    EXPECT_FALSE(Profiler::InContext(ProfilerContext::UPDATE_WORLD));
    EXPECT_TRUE(Profiler::AllRecords().empty());
}

TEST_F(ProfilerTest, NestedContextsGetOneRecordPerPathInOrderOfExit) {
    Profiler::SetEnabled(true);
    Profiler::BeginFrame();
    Profiler::EnterContext(ProfilerContext::RENDER_FRAME);
    ticks += 2 * Ms;
    // The inner context exits first and so gets the first record. Its 3 ms also count for the
    // outer one, which ends at 2 + 3 = 5 ms.
    Spend(ProfilerContext::RENDER_FRAME_UI, 3);
    EXPECT_TRUE(Profiler::InContext(ProfilerContext::RENDER_FRAME));
    Profiler::ExitContext(ProfilerContext::RENDER_FRAME);
    Profiler::BeginFrame();

    const auto records = Profiler::AllRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->ToString(), "RENDER_FRAME:RENDER_FRAME_UI - 3.0ms");
    EXPECT_EQ(records[1]->ToString(), "RENDER_FRAME - 5.0ms");
    EXPECT_EQ(&Profiler::GetContext(ProfilerContext::RENDER_FRAME_UI), records[0]);
    // The lookup goes by the innermost context of a path. RENDER_FRAME therefore finds the second
    // record, although the first one's path starts with it.
    EXPECT_EQ(&Profiler::GetContext(ProfilerContext::RENDER_FRAME), records[1]);
    EXPECT_TRUE(records[1]->MatchesContext(std::vector{ProfilerContext::RENDER_FRAME}));
    // MatchesContext compares the whole path, so sharing the beginning is not enough.
    EXPECT_FALSE(records[0]->MatchesContext(std::vector{ProfilerContext::RENDER_FRAME}));
    EXPECT_EQ(log.Text(), "");
}

TEST_F(ProfilerTest, RingKeepsTheLast60Frames) {
    Profiler::SetEnabled(true);
    for (int frame = 1; frame <= 3; ++frame) {
        Profiler::BeginFrame();
        Spend(ProfilerContext::UPDATE_WORLD, frame);
    }
    Profiler::BeginFrame();
    EXPECT_DOUBLE_EQ(Profiler::GetContext(ProfilerContext::UPDATE_WORLD).TimeInContext(), 1 + 2 + 3);

    // Here the frame is closed after the time is spent, since the BeginFrame above has already
    // opened frame 4.
    for (int frame = 4; frame <= 61; ++frame) {
        Spend(ProfilerContext::UPDATE_WORLD, frame);
        Profiler::BeginFrame();
    }
    const auto& record = Profiler::GetContext(ProfilerContext::UPDATE_WORLD);
    // The index keeps counting past the ring's size of 60, while the value goes to slot 60 % 60 =
    // 0.
    EXPECT_EQ(record.LastIndex(), 61);
    EXPECT_EQ(record.Times()[0], 61); // the 61st frame replaced the first
    // The sum of 1 to 61 is 1891. Frame 1 took 1 ms and has been overwritten, which leaves 1890.
    EXPECT_DOUBLE_EQ(record.TimeInContext(), 61 * 62 / 2 - 1);
}

TEST_F(ProfilerTest, MismatchedExitIsLoggedAndRecordedUnderTheStacksPath) {
    Profiler::SetEnabled(true);
    Profiler::EnterContext(ProfilerContext::RENDER_FRAME);
    ticks += 4 * Ms;
    // The wrong name is logged, but the top of the stack is removed all the same and its time goes
    // to RENDER_FRAME. The stack is then empty, so the further exit at the end throws.
    Profiler::ExitContext(ProfilerContext::UPDATE_WORLD);
    Profiler::BeginFrame();
    EXPECT_EQ(log.Text(),
              "01/01/1970 00:00:00 |   Error    | Profiler.ExitProfiledContext: context_name does not "
              "match current context.\n");
    EXPECT_EQ(Profiler::GetContext(ProfilerContext::RENDER_FRAME).ToString(), "RENDER_FRAME - 4.0ms");
    EXPECT_EQ(&Profiler::GetContext(ProfilerContext::UPDATE_WORLD), &Profiler::ProfileData::Empty());
    EXPECT_THROW(Profiler::ExitContext(ProfilerContext::RENDER_FRAME), std::out_of_range);
}

TEST_F(ProfilerTest, FrameTimeRunsFromBeginToEnd) {
    Profiler::SetEnabled(true);
    Profiler::BeginFrame();
    ticks += 16 * Ms + Ms / 2;
    Profiler::EndFrame();
    EXPECT_DOUBLE_EQ(Profiler::LastFrameTimeMS(), 16.5);
    EXPECT_DOUBLE_EQ(Profiler::TotalFrameTime().TimeInContext(), 16.5);
}

TEST_F(ProfilerTest, TextForms) {
    EXPECT_EQ((Profiler::ContextAndTick{ProfilerContext::OUT_OF_CONTEXT, 42}.ToString()),
              "OUT_OF_CONTEXT [42]");
    // Halves round away from zero on the decimal digits: 0.25 gives 0.3 and 0.15 gives 0.2. A
    // plain printf with one decimal would give 0.2 and 0.1, because it rounds the exact binary
    // value.
    const std::pair<double, const char*> cases[] = {
        {0, "0.0"},      {0.04, "0.0"},    {0.05, "0.1"},      {0.25, "0.3"},     {0.15, "0.2"},
        {12.34, "12.3"}, {99.96, "100.0"}, {1234.5, "1234.5"}, {0.000001, "0.0"},
    };
    for (const auto& [ms, text] : cases) {
        Profiler::ProfileData data({ProfilerContext::RENDER_FRAME_WORLD_PREPARE}, ms);
        EXPECT_EQ(data.ToString(), std::string("RENDER_FRAME_WORLD_PREPARE - ") + text + "ms");
    }
}

} // namespace
