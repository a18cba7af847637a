/*
 * Runs LogFile against a scratch folder and reads the results back from disk. The wall clock is
 * pinned where the file name matters, because the name is built from the local time when the file
 * is opened. The later tests queue lines with WriteAsync, from one thread and then from several,
 * and rely on Dispose to finish the queue before the file is read.
 */
#include "core/LogFile.h"

#include "core/Clock.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// Builds the time through mktime, so the expected names hold in whatever time zone the tests run.
// A tm_isdst of -1 lets the library work out daylight saving time for that date.
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute,
                                                int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// Binary mode keeps line endings as they are on disk, so the tests can compare exact bytes.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override { folder = TestSupport::ScratchDir("logs"); }
    // The wall source set by At is global and would otherwise carry over into later tests.
    void TearDown() override { Clock::ResetForTests(); }
    void At(std::chrono::system_clock::time_point time) {
        Clock::SetWallSource([time] { return time; });
    }
    std::filesystem::path folder;
};

TEST_F(LogFileTest, NameIsTheLocalStampOnThe12HourClockAndTheName) {
    At(LocalTime(2026, 1, 15, 13, 4, 5));
    LogFile file(folder, "crash.txt");
    EXPECT_EQ(file.Path(), folder / "2026-01-15_01-04-05_crash.txt");
    EXPECT_TRUE(std::filesystem::exists(file.Path()));
    EXPECT_EQ(file.ToString(), std::filesystem::absolute(file.Path()).string());
}

TEST_F(LogFileTest, WriteAppendsUtf8AndALineFeedAtOnce) {
    At(LocalTime(2026, 1, 15, 9, 0, 0));
    LogFile file(folder, "packets.log");
    file.Write("ação ✓");
    EXPECT_EQ(ReadAll(file.Path()), "ação ✓\n"); // on disk before Write returns
    file.Write("");
    EXPECT_EQ(ReadAll(file.Path()), "ação ✓\n\n");
}

// The 12-hour stamp has no AM or PM mark, so 01:00 and 13:00 both give 01-00-00 and the same path.
// Each open object must append at the current end of the file, or the interleaved writes would
// overwrite one another.
TEST_F(LogFileTest, SameNameInTheSameSecondOrTwelveHoursApartSharesOneFile) {
    At(LocalTime(2026, 1, 15, 1, 0, 0));
    LogFile first(folder, "a.txt");
    first.Write("one");
    At(LocalTime(2026, 1, 15, 13, 0, 0));
    LogFile second(folder, "a.txt");
    second.Write("two");
    LogFile third(folder, "a.txt");
    first.Write("three");
    third.Write("four");
    EXPECT_EQ(first.Path(), second.Path());
    EXPECT_EQ(ReadAll(first.Path()), "one\ntwo\nthree\nfour\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(LogFileTest, ReopeningAppendsToWhatIsThere) {
    At(LocalTime(2026, 7, 1, 10, 0, 0));
    {
        // The inner scope destroys the first object before the second one opens the same file.
        LogFile file(folder, "j.txt");
        file.Write("kept");
    }
    LogFile again(folder, "j.txt");
    again.Write("more");
    EXPECT_EQ(ReadAll(again.Path()), "kept\nmore\n");
}

TEST_F(LogFileTest, MissingFolderThrowsAndCreatesNothing) {
    const auto missing = folder / "nope";
    EXPECT_THROW(LogFile(missing, "x.txt"), std::filesystem::filesystem_error);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(LogFileTest, WriteAfterDisposeThrows) {
    LogFile file(folder, "d.txt");
    file.Dispose();
    EXPECT_THROW(file.Write("late"), std::filesystem::filesystem_error);
    // The call and get() sit in one expression, so the error may come from either of them.
    EXPECT_THROW(file.WriteAsync("late").get(), std::filesystem::filesystem_error);
}

TEST_F(LogFileTest, WriteAsyncCompletesTheLineEvenWhenDisposedMeanwhile) {
    LogFile file(folder, "async.txt");
    auto pending = file.WriteAsync("background");
    // The line may still be waiting when Dispose is called. It must reach the file all the same,
    // and its future must finish without an error.
    const auto path = file.Path();
    file.Dispose();
    pending.get();
    EXPECT_EQ(ReadAll(path), "background\n");
}

// Splits the file at line feeds. The last line feed adds no empty entry, so the result compares
// directly with the list of lines written.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::istringstream text(ReadAll(path));
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(LogFileTest, WriteAsyncKeepsTheOrderOfTheCallsAndDisposeWaitsForThem) {
    LogFile file(folder, "order.txt");
    std::vector<std::future<void>> pending; // kept: nothing waits for a line here
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        expected.push_back("line " + std::to_string(i));
        pending.push_back(file.WriteAsync(expected.back()));
    }
    file.Write("last"); // after every line queued before it
    expected.push_back("last");
    file.Dispose();
    EXPECT_EQ(Lines(file.Path()), expected);
    for (auto& line : pending)
        EXPECT_NO_THROW(line.get());
    EXPECT_THROW(file.WriteAsync("closed").get(), std::filesystem::filesystem_error);
}

TEST_F(LogFileTest, ConcurrentWriteAsyncKeepsEachThreadsOrderAndWholeLines) {
    constexpr int threads = 4;
    constexpr int perThread = 200;
    LogFile file(folder, "threads.txt");
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([&file, t] {
            // The futures are dropped unread when the thread ends, so the Dispose after the joins
            // is what guarantees that the lines are on disk.
            std::vector<std::future<void>> pending; // no call waits for the one before
            for (int n = 0; n < perThread; ++n)
                pending.push_back(
                    file.WriteAsync("thread " + std::to_string(t) + " line " + std::to_string(n)));
        });
    }
    for (auto& writer : writers)
        writer.join();
    file.Dispose();

    const std::vector<std::string> lines = Lines(file.Path());
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(threads * perThread));
    // Holds the next number expected from each thread. Lines of different threads may mix freely,
    // but a thread's own numbers must run 0, 1, 2 without a gap, which also rules out lost and
    // repeated lines.
    std::vector<int> next(threads, 0);
    for (const std::string& line : lines) {
        int t = -1, n = -1;
        // A line torn by another thread would fail to give both numbers here or would break the
        // count below.
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &n), 2) << line;
        ASSERT_TRUE(t >= 0 && t < threads) << line;
        EXPECT_EQ(n, next[static_cast<std::size_t>(t)]++) << line;
    }
}

} // namespace
