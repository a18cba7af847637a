/*
 * Checks the crash report from its single pieces up to a whole process that dies. The first tests
 * call the functions for layout, date, exception text and file writing directly, with a fixed
 * moment and, where a time is checked, a time zone set for the scope. The last two start a helper
 * program in a scratch folder, take its wait status and captured standard output, and compare the
 * report file it left there. The expected times and file name hold only in the zone set by the
 * test, so the child process gets TZ=UTC too.
 */
#include "app/CrashReport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <regex>
#include <stdexcept>

#include "app/AppTestSupport.h"
#include "app/Bootstrap.h"
#include "config/Settings.h"
#include "core/Clock.h"

// POSIX leaves this declaration to the program. RunHelper copies the list to build the child's
// environment.
extern char** environ;

namespace {

using namespace std::chrono;

const std::string Start = "######################## [START LOG] ########################\n";
// The two empty lines after the closing line belong to End, so ExpectReport counts them in
// End.size() when it cuts out the frames.
const std::string End = "######################## [END LOG] ########################\n\n\n";

// 2024-03-05 14:07:09 UTC; the helper program uses the same moment.
const system_clock::time_point Moment{seconds(1709647629)};

// Sets TZ for a scope and restores the former state at its end. TZ belongs to the whole process,
// so objects must be destroyed in reverse order of creation, as locals are: in the date test the
// inner object brings back Sao Paulo, then the outer one the zone from before the test.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // The old value is copied before setenv, which may make the pointer from getenv invalid.
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at all. That differs from TZ set to an empty string, so the
    // destructor then unsets the variable instead of writing a value.
    std::optional<std::string> old_;
};

TEST(CrashReport, TextHasTheExactLayout) {
    TimeZone utc("UTC");
    auto settings = std::make_shared<Settings>();
    settings->IP = "shard.example.org";
    settings->ClientVersion = "7.0.95.0";

    // The exception text goes in without a final newline; Build adds it, and the empty line before
    // End.
    CrashReport::Facts facts{"1.2.3.4", Moment, "CRV_MAIN_THREAD", settings,
                             "std::runtime_error: boom\n   at f"};
    EXPECT_EQ(CrashReport::Build(facts), Start +
                                             "Corvane [STANDARD_BUILD] - 1.2.3.4 - 03/05/2024 14:07:09\n"
                                             "OS: Unix x64\n"
                                             "Thread: CRV_MAIN_THREAD\n"
                                             "\n"
                                             "Shard: shard.example.org\n"
                                             "ClientVersion: 7.0.95.0\n"
                                             "\n"
                                             "Exception:\n"
                                             "std::runtime_error: boom\n"
                                             "   at f\n"
                                             "\n" +
                                             End);

    // Without a settings record the shard lines are left out; an unnamed thread has an empty name.
    facts.settings = nullptr;
    facts.threadName.clear();
    EXPECT_EQ(CrashReport::Build(facts), Start +
                                             "Corvane [STANDARD_BUILD] - 1.2.3.4 - 03/05/2024 14:07:09\n"
                                             "OS: Unix x64\n"
                                             "Thread: \n"
                                             "\n"
                                             "Exception:\n"
                                             "std::runtime_error: boom\n"
                                             "   at f\n"
                                             "\n" +
                                             End);
}

// 14:07:09 UTC is 11:07:09 at UTC-3. Fourteen hours earlier in UTC is seven minutes past midnight,
// which must print as 00 and not as 12.
TEST(CrashReport, DateIsTheLocalTimeOnA24HourClock) {
    TimeZone saoPaulo("America/Sao_Paulo"); // UTC-3 in 2024, no daylight saving
    EXPECT_EQ(CrashReport::InvariantDateTime(Moment), "03/05/2024 11:07:09");
    TimeZone utc("UTC");
    EXPECT_EQ(CrashReport::InvariantDateTime(Moment - hours(14)), "03/05/2024 00:07:09");
}

// Thrown without deriving from std::exception, so it has no message, and its description is the
// type name alone.
struct Custom {};

TEST(CrashReport, ExceptionTextNamesTypeMessageCausesAndFrames) {
    std::exception_ptr nested;
    try {
        try {
            throw std::out_of_range("index 9");
        } catch (...) {
            // Must be called inside the handler, because it captures the exception being handled
            // as the cause. What it throws is a library type derived from std::runtime_error, yet
            // the expected text names std::runtime_error itself.
            std::throw_with_nested(std::runtime_error("loading failed"));
        }
    } catch (...) {
        nested = std::current_exception();
    }
    // The outer exception comes first, then its cause behind the arrow, then the frames in the
    // order given. No newline follows the last line.
    EXPECT_EQ(CrashReport::DescribeException(nested, {"frame one", "frame two"}),
              "std::runtime_error: loading failed\n"
              " ---> std::out_of_range: index 9\n"
              "   at frame one\n"
              "   at frame two");

    EXPECT_EQ(CrashReport::DescribeException(std::make_exception_ptr(Custom{}), {}),
              "(anonymous namespace)::Custom");
    EXPECT_EQ(CrashReport::DescribeException(std::make_exception_ptr(42), {}), "int");
    EXPECT_EQ(CrashReport::DescribeException(nullptr, {}),
              "std::terminate was called without an active exception");
}

TEST(CrashReport, WriteAppendsToTheStampedFileInLogs) {
    TimeZone utc("UTC");
    const auto folder = TestSupport::ScratchDir("crash-write");
    AppTest::ResetGlobals(folder);
    // Both writes see the same moment, so they get the same file name and the second text is
    // appended to the first.
    Clock::SetWallSource([] { return Moment; });
    const auto path = CrashReport::Write("first\n");
    CrashReport::Write("second\n");
    Clock::ResetForTests();
    AppTest::ResetGlobals();

    // The hour in the file name runs on a 12-hour clock, so 14:07:09 becomes 02-07-09, while the
    // date inside the report keeps 14.
    EXPECT_EQ(path, folder / "Logs" / "2024-03-05_02-07-09_crash.txt");
    EXPECT_EQ(AppTest::ReadFile(path), "first\nsecond\n");
}

// Runs the helper program and returns its exit status and its standard output.
struct ChildResult {
    // The raw status from waitpid, to be read with WIFEXITED and WEXITSTATUS. It stays -1 when the
    // helper could not be started, for which WIFEXITED is false on Linux, so the caller's
    // assertion stops the test.
    int status = -1;
    std::string output;
};

// The folder must exist already, since the child's output file is created in it. The helper gets
// the mode as its first argument and the folder as its second.
ChildResult RunHelper(const std::string& mode, const std::filesystem::path& folder) {
    std::vector<std::string> environment;
    // An inherited TZ is dropped, so that the entry added below is the only one; with two, it is
    // not settled which one the child would read.
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!std::string_view(*entry).starts_with("TZ="))
            environment.emplace_back(*entry);
    environment.emplace_back("TZ=UTC");
    // Pointers are taken only once all strings are in place, because a growing vector moves its
    // strings and would leave earlier pointers dangling.
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::string program = VESMAR_CRASH_HELPER;
    std::string folderText = folder.string();
    std::string modeText = mode;
    char* argv[] = {program.data(), modeText.data(), folderText.data(), nullptr};

    const std::filesystem::path outputPath = folder / "stdout.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 is opened on the file in the child only, so the test program's own standard
    // output is untouched.
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    ChildResult result;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself rather than setting errno, hence
    // strerror(spawned).
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(spawned);
        return result;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    result.status = status;
    // Read only after waitpid, when the child has ended and its output is complete.
    result.output = AppTest::ReadFile(outputPath);
    return result;
}

// Checks a report written by the helper: the fixed lines exactly, the
// exception's two lines, then the throw's frames.
void ExpectReport(const std::filesystem::path& folder, const std::string& thread, const std::string& where) {
    const auto path = folder / "Logs" / "2024-03-05_02-07-09_crash.txt";
    // A failed ASSERT leaves only this function; the calling test goes on with its remaining
    // checks.
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string report = AppTest::ReadFile(path);

    const std::string head = Start + "Corvane [STANDARD_BUILD] - " + CRVEnviroment::Version() +
                             " - 03/05/2024 14:07:09\n"
                             "OS: Unix x64\n"
                             "Thread: " +
                             thread +
                             "\n"
                             "\n"
                             "Shard: login.vesmarshard.com\n"
                             "ClientVersion: 7.0.50.0\n"
                             "\n"
                             "Exception:\n"
                             "std::runtime_error: boom on " +
                             where +
                             "\n"
                             " ---> std::logic_error: the cause\n";
    ASSERT_TRUE(report.starts_with(head)) << report;
    ASSERT_TRUE(report.ends_with("\n\n" + End)) << report;

    // The report is head, frames, two newlines and End, so the 2 stands for those newlines. The
    // last frame line is therefore cut without its line end.
    const std::string frames = report.substr(head.size(), report.size() - head.size() - End.size() - 2);
    ASSERT_FALSE(frames.empty()) << report;
    std::istringstream lines(frames);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.starts_with("   at ")) << line;
    // The frames begin at the throw, not inside the handler or the runtime.
    // (The library's nested-throw helpers may come before the caller.)
    EXPECT_NE(frames.find("CrashHelperFail"), std::string::npos) << frames;
    EXPECT_EQ(frames.find("Bootstrap::"), std::string::npos) << frames;
    EXPECT_EQ(frames.find("CrashReport::"), std::string::npos) << frames;
}

TEST(CrashReport, ExceptionEscapingTheMainThreadWritesTheReportAndEndsTheProcess) {
    const auto folder = TestSupport::ScratchDir("crash-main");
    const ChildResult child = RunHelper("main", folder);
    // False if a signal ended the child, as the abort of the default terminate handler would, so
    // the handler must have ended the process by an exit code.
    ASSERT_TRUE(WIFEXITED(child.status)) << child.status;
    EXPECT_EQ(WEXITSTATUS(child.status), Bootstrap::ExitUnhandledFailure);
    ExpectReport(folder, "CRV_MAIN_THREAD", "the main thread");
    EXPECT_NE(child.output.find("std::runtime_error: boom on the main thread"), std::string::npos)
        << child.output;
}

TEST(CrashReport, ExceptionEscapingAnotherThreadNamesThatThread) {
    for (const auto& [mode, thread] :
         {std::pair<std::string, std::string>{"thread", ""}, {"named-thread", "Downloader"}}) {
        SCOPED_TRACE(mode);
        // Each mode needs a folder of its own: the fixed moment gives both reports the same file
        // name, and the second would be appended to the first.
        const auto folder = TestSupport::ScratchDir("crash-" + mode);
        const ChildResult child = RunHelper(mode, folder);
        ASSERT_TRUE(WIFEXITED(child.status)) << child.status;
        EXPECT_EQ(WEXITSTATUS(child.status), Bootstrap::ExitUnhandledFailure);
        ExpectReport(folder, thread, "another thread");
    }
}

} // namespace
