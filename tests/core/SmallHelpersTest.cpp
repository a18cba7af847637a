/*
 * Covers four small helpers: a sliding-window average, easing curves, folder creation with
 * complete writes, and random draws. The window tests pass their own time stamps and most random
 * tests fix the draw, so the results are exact. The write test needs real threads, signals and a
 * pipe, because short and interrupted writes only happen when a writer is blocked.
 */
#include "core/AverageOverTime.h"
#include "core/Easings.h"
#include "core/FileSystemHelper.h"
#include "core/RandomHelper.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <numeric>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

TEST(AverageOverTimeTest, SlidingWindowAverageAndRate) {
    AverageOverTime average(std::chrono::seconds(15));
    average.AddValue(0, 10);
    // The rate is the sum over the elapsed time, with one second as the least divisor: 30 / 1
    // here, not 30 / 0.5.
    EXPECT_DOUBLE_EQ(average.AddValue(500, 20), 30); // under a second counts as one
    EXPECT_DOUBLE_EQ(average.Average(), 15);
    EXPECT_DOUBLE_EQ(average.LastAveragePerSecond(), 30);
    EXPECT_DOUBLE_EQ(average.AveragePerSecond(3000), 10); // 30 over 3 s, nothing dropped
    EXPECT_EQ(average.Count(), 2);

    average.AddValue(15500, 6); // 0 is 15.5 s old, 500 exactly 15 s: it stays
    EXPECT_EQ(average.Count(), 2);
    EXPECT_DOUBLE_EQ(average.Sum(), 26);
    average.AddValue(16000, 4); // now 500 is 15.5 s old
    EXPECT_EQ(average.Count(), 2);
    EXPECT_DOUBLE_EQ(average.Sum(), 10);
    // The limit is now 16001, so the values at 15500 and 16000 both drop out, the second by a
    // single millisecond.
    average.AddValue(31001, 1);
    EXPECT_EQ(average.Count(), 1);
    EXPECT_DOUBLE_EQ(average.Sum(), 1);
    EXPECT_DOUBLE_EQ(average.Average(), 1);
}

TEST(AverageOverTimeTest, WindowWorksAcrossTheClockWrap) {
    AverageOverTime average(std::chrono::seconds(15));
    average.AddValue(INT32_MAX - 1000, 10);
    // From INT32_MAX - 1000 to INT32_MIN + 999 is 1000 + 1 + 999 = 2000 ms when the difference
    // wraps. The rate is then 30 / 2 = 15.
    average.AddValue(INT32_MIN + 999, 20); // 2 s later on the wrapped clock
    EXPECT_EQ(average.Count(), 2);
    EXPECT_DOUBLE_EQ(average.LastAveragePerSecond(), 15);
    average.AddValue(INT32_MIN + 20000, 1);
    EXPECT_EQ(average.Count(), 1);
    // The only value left was added at this very stamp, so no time has passed and the one-second
    // minimum applies again.
    EXPECT_DOUBLE_EQ(average.AveragePerSecond(INT32_MIN + 20000), 1);
}

// With no values there is nothing to divide by, so both averages give 0, and removing old values
// is harmless.
TEST(AverageOverTimeTest, EmptyGivesZero) {
    AverageOverTime average(std::chrono::seconds(1));
    EXPECT_EQ(average.AveragePerSecond(100), 0);
    average.RemoveOldValues(100);
    EXPECT_EQ(average.Average(), 0);
}

TEST(EasingsTest, Curves) {
    // Both curves run as 1 - (1 - t)^n. At 0.5 that is 1 - 0.25 for the square and 1 - 0.0625 for
    // the fourth power.
    EXPECT_FLOAT_EQ(Easings::OutQuad(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Easings::OutQuart(0.5f), 0.9375f);
    EXPECT_FLOAT_EQ(Easings::OutQuad(0), 0);
    EXPECT_FLOAT_EQ(Easings::OutQuart(1), 1);
}

TEST(FileSystemHelperTest, CreatesEachLevelWithForbiddenCharactersRemoved) {
    const auto scratch = TestSupport::ScratchDir("fs");
    const auto root = scratch / "Logs";
    const auto path = FileSystemHelper::CreateFolderIfNotExists(root, "a/b");
    EXPECT_EQ(path, root / "ab");
    EXPECT_TRUE(std::filesystem::is_directory(root / "ab"));

    // The explicit length 3 keeps the zero byte inside the string, which would otherwise end at x.
    // The byte is removed like the slash above, and the empty name adds no level.
    const auto deeper = FileSystemHelper::CreateFolderIfNotExists(root, std::string("x\0y", 3), "", "z");
    EXPECT_EQ(deeper, root / "xy" / "z");
    EXPECT_TRUE(std::filesystem::is_directory(deeper));
    EXPECT_EQ(FileSystemHelper::CreateFolderIfNotExists(root), root);
}

TEST(FileSystemHelperTest, NamesThatLeaveTheRootAreRefused) {
    const auto root = TestSupport::ScratchDir("fs") / "Profiles";
    // The last two names only become dangerous after cleaning: without its slash, "./." turns into
    // ".." and so does "/..". The check must therefore look at the cleaned name.
    for (const char* name : {"..", ".", "./.", "/.."}) {
        EXPECT_THROW(FileSystemHelper::CreateFolderIfNotExists(root, "account", name),
                     std::filesystem::filesystem_error)
            << name;
    }
    EXPECT_FALSE(std::filesystem::exists(root.parent_path() / "account"));
}

TEST(FileSystemHelperTest, AFileInTheWayIsAnError) {
    const auto root = TestSupport::ScratchDir("fs");
    { std::ofstream(root / "taken") << "x"; }
    EXPECT_THROW(FileSystemHelper::CreateFolderIfNotExists(root, "taken"), std::filesystem::filesystem_error);
}

// Does nothing, but has to be installed, because the default action of SIGUSR1 would end the
// process.
extern "C" void IgnoreSignal(int) {}

// True when the thread is asleep in a system call, from /proc.
bool IsSleeping(pid_t thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The thread's name stands in parentheses and may itself contain spaces or a closing one, so
    // the last one is searched for. The state letter follows after one space.
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'S';
}

// Writes `bytes` through a pipe from another thread while this one sends it
// signals without SA_RESTART: a writer blocked on the full pipe sees its
// write cut short (some bytes taken) or interrupted (none taken).
bool WriteThroughSignals(const std::vector<char>& bytes, bool fillFirst, std::vector<char>& received) {
    struct sigaction action = {};
    struct sigaction previous = {};
    action.sa_handler = IgnoreSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGUSR1, &action, &previous);
    int ends[2];
    if (::pipe(ends) != 0)
        return false;
    std::size_t filled = 0;
    if (fillFirst) {
        // Non-blocking mode makes the filling loop stop when the pipe is full instead of hanging.
        // The old flags are put back afterwards, so that the writer does block.
        const int flags = ::fcntl(ends[1], F_GETFL);
        ::fcntl(ends[1], F_SETFL, flags | O_NONBLOCK);
        const char zero = 0;
        while (::write(ends[1], &zero, 1) == 1)
            ++filled;
        ::fcntl(ends[1], F_SETFL, flags);
    }
    std::atomic<bool> done{false};
    // Zero means that the writer has not started yet, as no thread has that id.
    std::atomic<pid_t> writerId{0};
    bool written = false;
    std::thread writer([&] {
        writerId = ::gettid();
        written = FileSystemHelper::WriteAll(ends[1], bytes);
        done = true;
        ::close(ends[1]);
    });
    // Signal once the writer sleeps in its write on the full pipe.
    while (writerId == 0)
        std::this_thread::yield();
    // The number of rounds is limited, so the test goes on even if the writer is never seen
    // asleep.
    for (int i = 0; i < 100000 && !done && !IsSleeping(writerId); ++i)
        std::this_thread::yield();
    ::pthread_kill(writer.native_handle(), SIGUSR1);
    char chunk[4096];
    // Draining the pipe lets the writer continue, and a new signal after each chunk disturbs its
    // next write. The loop ends when the writer closes its end and read returns 0.
    for (;;) {
        const ssize_t n = ::read(ends[0], chunk, sizeof chunk);
        if (n <= 0)
            break;
        received.insert(received.end(), chunk, chunk + n);
        if (!done)
            ::pthread_kill(writer.native_handle(), SIGUSR1);
    }
    // The join comes after the last signal, because the thread handle is not valid for
    // pthread_kill once the thread has been joined.
    writer.join();
    ::close(ends[0]);
    ::sigaction(SIGUSR1, &previous, nullptr);
    // Removes the zero bytes that filled the pipe, so that only the writer's own bytes are
    // compared.
    received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(filled));
    return written;
}

TEST(FileSystemHelperTest, WriteAllGoesOnAfterShortAndInterruptedWrites) {
    // One MiB is far more than a pipe holds by default, so the writer must block partway and its
    // write is cut short. The two small bytes meet a full pipe instead, where the write is
    // interrupted before taking any.
    std::vector<char> large(1 << 20);
    std::iota(large.begin(), large.end(), '\0');
    const std::vector<char> small = {'x', 'y'};
    for (const bool fillFirst : {false, true}) {
        SCOPED_TRACE(fillFirst ? "a full pipe first" : "a large buffer");
        const std::vector<char>& bytes = fillFirst ? small : large;
        std::vector<char> received;
        EXPECT_TRUE(WriteThroughSignals(bytes, fillFirst, received));
        EXPECT_EQ(received, bytes);
    }
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    ::close(ends[1]);
    // Cleared first, so that EBADF can only come from the failed write. WriteAll must leave errno
    // as the write set it.
    errno = 0;
    EXPECT_FALSE(FileSystemHelper::WriteAll(ends[1], small)) << "a closed descriptor";
    EXPECT_EQ(errno, EBADF);
}

TEST(RandomHelperTest, HalfAndAboveIsTrue) {
    double next = 0;
    RandomHelper::SetSourceForTests([&] { return next; });
    const std::pair<double, bool> cases[] = {{0.0, false}, {0.4999999, false}, {0.5, true}, {0.99, true}};
    for (const auto& [draw, expected] : cases) {
        next = draw;
        EXPECT_EQ(RandomHelper::RandomBool(), expected) << draw;
    }
    // A null source brings back the real generator, and with it the lambda that refers to the
    // local next is dropped.
    RandomHelper::SetSourceForTests(nullptr);
    int trues = 0;
    for (int i = 0; i < 1000; ++i)
        trues += RandomHelper::RandomBool() ? 1 : 0;
    // About 500 of 1000 are expected with a standard deviation near 16, so these bounds lie more
    // than nine deviations away and a fair generator practically never fails.
    EXPECT_GT(trues, 350);
    EXPECT_LT(trues, 650);
}

// The draw is scaled by the number of values, both ends included: 0.34 * 3 = 1.02 gives 1, and
// 0.75 * 1001 = 750.75 gives 750. Draws outside 0 to 1, and 1.0 itself, are held to the nearest
// end. If high lies below low, the result is low.
TEST(RandomHelperTest, RangesSplitTheDrawEvenlyAndStayInsideTheirEnds) {
    double next = 0;
    RandomHelper::SetSourceForTests([&] { return next; });
    const struct {
        double draw;
        std::int32_t low, high, expected;
    } cases[] = {
        {0.0, 0, 2, 0},       {0.34, 0, 2, 1},   {0.9999999, 0, 2, 2}, {0.5, -4, 4, 0},
        {0.0, 10, 18, 10},    {1.0, 10, 18, 18}, {-0.5, 1, 6, 1},      {7.0, 1, 6, 6},
        {0.75, 0, 1000, 750}, {0.3, 5, 5, 5},    {0.3, 9, 2, 9},
    };
    for (const auto& c : cases) {
        next = c.draw;
        EXPECT_EQ(RandomHelper::NextInRange(c.low, c.high), c.expected)
            << c.draw << " " << c.low << ".." << c.high;
    }
    next = 0.25;
    EXPECT_EQ(RandomHelper::NextDouble(), 0.25);
    RandomHelper::SetSourceForTests(nullptr);
}

} // namespace
