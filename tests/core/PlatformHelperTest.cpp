/*
 * Checks which addresses LaunchBrowser hands to the system's opener and how it reports the ones it
 * refuses. A recording starter stands in for real processes, so no browser opens. The last two
 * tests use the real starter to show that arguments arrive unchanged and that a missing program is
 * reported.
 */
#include "core/PlatformHelper.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"
#include "support/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

// Keeps every call and starts nothing. With fail set it still records the call, then returns false
// with an error text, as a starter does when the program can't be run.
class RecordingStarter : public PlatformHelper::ProcessStarter {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               std::string& error) override {
        calls.push_back({program, arguments});
        if (!fail)
            return true;
        error = "Failed to start " + program + ": No such file or directory";
        return false;
    }
    struct Call {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::vector<Call> calls;
    bool fail = false;
};

TEST(PlatformHelperTest, WebAddressesReachTheOpenerWholeAsOneArgument) {
    TestSupport::LogCapture log;
    RecordingStarter starter;
    // The space, quotes and semicolon would split or end a shell command. Here they must stay
    // inside the single argument.
    const std::string address = "https://example.com/a page?q=x y&z=\"1\";rm -rf";
    PlatformHelper::LaunchBrowser(address, starter);
    ASSERT_EQ(starter.calls.size(), 1u);
    EXPECT_EQ(starter.calls[0].program, PlatformHelper::IsOSX ? "open" : "xdg-open");
    EXPECT_EQ(starter.calls[0].arguments, std::vector<std::string>{address});
    EXPECT_TRUE(log.Texts("Error").empty());
}

TEST(PlatformHelperTest, OnlyAbsoluteHttpAddressesWithAHostAreOpened) {
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {
        {"http://example.com", true},
        {"HTTPS://Example.com:8443/path#frag", true},
        {"https://user@host/x", true},
        {"http://[::1]:8080/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/home/user/file.html", false},
        {"--help", false},
        {"http://", false},
        {"https:///path", false},
        {"https://:80/", false},
        {"ftp://example.com", false},
        {"https://exa mple.com/", false},
        {"https://example.com/\nsecond", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        TestSupport::LogCapture log;
        RecordingStarter starter;
        PlatformHelper::LaunchBrowser(c.address, starter);
        EXPECT_EQ(starter.calls.size(), c.opened ? 1u : 0u);
        EXPECT_EQ(log.Texts("Error").size(), c.opened ? 0u : 1u);
    }
}

TEST(PlatformHelperTest, AFailedStartIsOneErrorLine) {
    TestSupport::LogCapture log;
    RecordingStarter starter;
    starter.fail = true;
    PlatformHelper::LaunchBrowser("https://example.com", starter);
    // The starter's error text is logged as it is, and only once.
    EXPECT_EQ(log.Texts("Error"),
              std::vector<std::string>{"Failed to start xdg-open: No such file or directory"});
}

TEST(PlatformHelperTest, SystemStarterPassesTheArgumentArrayWithoutAShell) {
    const auto dir = TestSupport::ScratchDir("spawn");
    const auto script = dir / "record.sh";
    const auto output = dir / "args.txt";
    {
        std::ofstream s(script);
        // The script writes the argument count and each argument, every one followed by a bar. It
        // writes to a .tmp file and renames it at the end, so the output file is complete as soon
        // as it exists.
        s << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << output.string() << ".tmp\"\nmv \""
          << output.string() << ".tmp\" \"" << output.string() << "\"\n";
    }
    // The script is started directly as a program, so it needs the execute permission.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    std::string error;
    ASSERT_TRUE(
        PlatformHelper::SystemProcessStarter().Start(script.string(), {"a b; echo hi", "$HOME"}, error))
        << error;
    // The started program is not waited for; give it a moment to write.
    TestSupport::Eventually([&] { return std::filesystem::exists(output); });
    std::ifstream in(output);
    std::string recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Two arguments came through. A shell would have split the first at the semicolon and replaced
    // $HOME with a path.
    EXPECT_EQ(recorded, "2|a b; echo hi|$HOME|");
}

TEST(PlatformHelperTest, SystemStarterReportsAMissingProgram) {
    std::string error;
    EXPECT_FALSE(
        PlatformHelper::SystemProcessStarter().Start("vesmar-no-such-opener", {"https://x.y"}, error));
    EXPECT_NE(error.find("vesmar-no-such-opener"), std::string::npos);
}

} // namespace
