/*
 * Sends the log to a string stream under a fixed time and compares whole lines, byte for byte.
 * Output, time source, mask and indent are global state, so the fixture resets them around each
 * test. Nothing is written until Start sets the mask, which is why the tests call it before they
 * log.
 */
#include "core/Log.h"

#include "core/Clock.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// The stream is a member of the fixture, so TearDown has to detach it from the log before it is
// destroyed.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ResetForTests();
        Log::SetOutput(&out);
        // 2026-03-04 05:06:07 UTC
        Log::SetTimeSource([] { return std::chrono::system_clock::from_time_t(1772600767); });
    }
    void TearDown() override {
        Log::ResetForTests();
        Log::SetOutput(nullptr);
        Log::SetTimeSource(nullptr);
    }
    std::ostringstream out;
};

TEST_F(LogTest, LineHasUtcTimeLabelAndText) {
    Log::Start(255);
    Log::Info("hello");
    Log::Warn("careful");
    EXPECT_EQ(out.str(), "03/04/2026 05:06:07 |   Info     | hello\n"
                         "03/04/2026 05:06:07 |   Warning  | careful\n");
}

TEST_F(LogTest, PanicIsWrittenAtTheErrorLevel) {
    Log::Start(255);
    Log::Panic("boom");
    EXPECT_EQ(out.str(), "03/04/2026 05:06:07 |   Error    | boom\n");
}

// The first Start lets only errors through. If the second one, with 255, replaced that mask, the
// Info line would appear too.
TEST_F(LogTest, NothingBeforeStartAndSecondStartKeepsTheFirstMask) {
    Log::Info("dropped");
    Log::Start(static_cast<std::uint8_t>(LogTypes::Error));
    Log::Start(255);
    Log::Info("masked out");
    Log::Error("kept");
    EXPECT_EQ(out.str(), "03/04/2026 05:06:07 |   Error    | kept\n");
}

TEST_F(LogTest, IndentIsTwoTabsPerStepAndNeverNegative) {
    Log::Start(255);
    // A pop at depth zero must do nothing. If the depth went to -1, the push after it would only
    // bring it back to 0 and the Trace line would lose its two tabs.
    Log::PopIndent();
    Log::PushIndent();
    Log::Trace("in");
    Log::PopIndent();
    Log::PopIndent();
    Log::Message(LogTypes::None, "plain");
    EXPECT_EQ(out.str(), "03/04/2026 05:06:07 |   Trace    | \t\tin\nplain\n");
}

// The colour covers the label alone. Code 39 puts back the default foreground before the
// separator, so the text keeps the terminal's own colour.
TEST_F(LogTest, ColouredLabelRestoresColourBeforeText) {
    Log::SetOutput(&out, true);
    Log::Start(255);
    Log::Error("x");
    EXPECT_EQ(out.str(), "03/04/2026 05:06:07 | \033[91m  Error   \033[39m | x\n");
}

// The Panic type has a label of its own when passed to Message, while Log::Panic writes under the
// Error label, as the last check shows.
TEST_F(LogTest, EveryLevelHasItsLabelAndColour) {
    Log::SetOutput(&out, true);
    Log::Start(255);
    const std::tuple<LogTypes, const char*, const char*> levels[] = {
        {LogTypes::Info, "  Info    ", "\033[92m"},  {LogTypes::Debug, "  Debug   ", "\033[32m"},
        {LogTypes::Trace, "  Trace   ", "\033[92m"}, {LogTypes::Warning, "  Warning ", "\033[93m"},
        {LogTypes::Error, "  Error   ", "\033[91m"}, {LogTypes::Panic, "  Panic   ", "\033[91m"},
    };
    for (const auto& [level, label, colour] : levels) {
        out.str("");
        Log::Message(level, "t");
        EXPECT_EQ(out.str(), std::string("03/04/2026 05:06:07 | ") + colour + label + "\033[39m | t\n");
    }
    out.str("");
    Log::PushIndent();
    Log::Message(LogTypes::None, "bare");
    EXPECT_EQ(out.str(), "\t\tbare\n"); // no time, no label, no colour
    Log::Panic("crash");
    EXPECT_NE(out.str().find("\033[91m  Error   \033[39m"), std::string::npos);
}

TEST_F(LogTest, DefaultTimeComesFromTheInjectableWallClock) {
    // Without a time source of its own, the log takes its time from Clock, so pinning the wall
    // clock is enough to fix the stamp.
    Log::SetTimeSource(nullptr);
    Clock::SetWallSource([] { return std::chrono::system_clock::from_time_t(0); });
    Log::Start(255);
    Log::Info("epoch");
    Clock::ResetForTests();
    EXPECT_EQ(out.str(), "01/01/1970 00:00:00 |   Info     | epoch\n");
}

TEST_F(LogTest, LinesOfManyThreadsNeverInterleave) {
    Log::Start(255);
    std::vector<std::thread> threads;
    // Each thread writes lines of 50 equal letters, so a line that mixes two threads shows up as a
    // wrong length or a second letter.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                Log::Info(std::string(50, static_cast<char>('a' + t)));
        });
    for (auto& thread : threads)
        thread.join();
    std::istringstream lines(out.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        // The text starts after the last separator. The letters never contain one, so searching
        // from the end is exact.
        const std::string text = line.substr(line.rfind("| ") + 2);
        ASSERT_EQ(text.size(), 50u);
        EXPECT_EQ(text.find_first_not_of(text[0]), std::string::npos) << line;
    }
    EXPECT_EQ(count, 8 * 200);
}

} // namespace
