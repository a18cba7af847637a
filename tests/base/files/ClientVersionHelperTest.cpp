/*
 * Checks how version texts are packed into 32 bits, how a version is read out of an executable,
 * and how Resolve joins the two. Resolve tries the given text first and turns to client.exe when
 * that is invalid, through a reader function that the test replaces. The file tests write small
 * generated executables, whole or cut short, and read them back.
 */
#include "base/files/ClientVersionHelper.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::GameDataWriter;

TEST(ClientVersionHelperTest, ValidTextsPack) {
    struct Case {
        const char* text;
        std::uint32_t version;
    };
    const Case cases[] = {
        {"7.0.50.0", 0x07003200},         {"7.0.50", 0x07003200},          {"5.0.9a", 0x05000900},
        {"4.0.11c", 0x04000B02},          {"4.0.11C", 0x04000B02},         {"7.0.50.1b", 0x07003201},
        {"5.0.9\xC3\xA9", 0x0500091A}, // an accented letter counts as 26
        {" 7 . 0 . 15 . 1 ", 0x07000F01}, {"255.255.255.255", 0xFFFFFFFF}, {"7.0.9z", 0x07000919},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The start value differs from all the expected ones, so a result that was never written
        // is noticed.
        std::uint32_t version = 1;
        EXPECT_TRUE(ClientVersionHelper::IsClientVersionValid(c.text, version));
        EXPECT_EQ(version, c.version);
    }
}

TEST(ClientVersionHelperTest, InvalidTextsGiveZero) {
    // Besides wrong part counts and values outside 0 to 255, the list has letters in the wrong
    // place: without a number (7.0.a), before another part (7.0.5a.1) and before a digit
    // (7.0.1a1).
    for (const char* text : {"", "7.0", "7.0.50.0.1", "256.0.0", "7.-1.0", "7..1", "7.0.ab", "7.0.a", "7.0.",
                             "x.0.0", "7.0.5a.1", "7.0.1a1"}) {
        SCOPED_TRACE(text);
        std::uint32_t version = 5;
        EXPECT_FALSE(ClientVersionHelper::IsClientVersionValid(text, version));
        EXPECT_EQ(version, 0u);
    }
}

TEST(ClientVersionHelperTest, ReadsTheFileVersionOfAnExecutable) {
    const auto path = TestSupport::ScratchDir("exe") / "client.exe";
    GameDataWriter::WriteFile(path, GameDataWriter::ExecutableWithVersion(7, 0, 15, 1));
    std::string text;
    ASSERT_TRUE(ClientVersionHelper::TryParseFromFile(path, text));
    EXPECT_EQ(text, "7.0.15.1");
    std::uint32_t version = 0;
    EXPECT_TRUE(ClientVersionHelper::IsClientVersionValid(text, version));
    EXPECT_EQ(version, 0x07000F01u);
}

TEST(ClientVersionHelperTest, NoVersionWithoutAWholeVersionBlock) {
    const auto dir = TestSupport::ScratchDir("exe");
    // The old text shows that a failed read clears the output instead of leaving it.
    std::string text = "old";
    EXPECT_FALSE(ClientVersionHelper::TryParseFromFile(dir / "absent.exe", text));
    EXPECT_TRUE(text.empty());

    // The marker, then fewer than the 50 bytes up to the end of the build number.
    GameDataWriter::Bytes exe = GameDataWriter::ExecutableWithVersion(7, 0, 15, 1);
    const std::u16string key = u"VS_VERSION_INFO";
    GameDataWriter::Bytes marker;
    // The key is stored as UTF-16 with the low byte first, so an ASCII character becomes its own
    // byte and a zero.
    for (char16_t c : key) {
        marker.push_back(static_cast<std::uint8_t>(c));
        marker.push_back(0);
    }
    const auto at = std::search(exe.begin(), exe.end(), marker.begin(), marker.end()) - exe.begin();
    // The marker is 15 characters, 30 bytes. The cuts therefore fall one byte short of the needed
    // 50, right after the marker, and inside it.
    for (std::ptrdiff_t keep : {at + 49, at + 30, at + 10}) {
        SCOPED_TRACE(keep);
        GameDataWriter::WriteFile(dir / "cut.exe", GameDataWriter::Bytes(exe.begin(), exe.begin() + keep));
        EXPECT_FALSE(ClientVersionHelper::TryParseFromFile(dir / "cut.exe", text));
        EXPECT_TRUE(text.empty());
    }
    // Exactly 50 bytes are enough, which pins the limit from the other side.
    GameDataWriter::WriteFile(dir / "cut.exe", GameDataWriter::Bytes(exe.begin(), exe.begin() + at + 50));
    EXPECT_TRUE(ClientVersionHelper::TryParseFromFile(dir / "cut.exe", text));
}

TEST(ClientVersionHelperTest, ResolveFallsBackToClientExeAndReplacesTheText) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::string> exe; // what client.exe holds; nothing: it cannot be read
        std::optional<std::uint32_t> version;
        std::string textAfter;
        std::vector<std::string> warnings;
        std::vector<std::string> traces;
    };
    const std::string warning = "Client version [7.x] is invalid, let's try to read the client.exe";
    // The first case gives client.exe a different valid version, to show that it is not consulted.
    // In the third, client.exe can be read but its 7.0 does not parse, so the text stays 7.x and
    // no version results.
    const Case cases[] = {
        {"valid text", "7.0.50", "6.0.1.1", 0x07003200, "7.0.50", {}, {}},
        {"client.exe",
         "7.x",
         "7.0.15.1",
         0x07000F01,
         "7.0.15.1",
         {warning},
         {"Found a valid client.exe [7.0.15.1 - " + std::to_string(0x07000F01) + "]"}},
        {"client.exe not valid", "7.x", "7.0", std::nullopt, "7.x", {warning}, {}},
        {"no client.exe", "7.x", std::nullopt, std::nullopt, "7.x", {warning}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::LogCapture log;
        std::vector<std::filesystem::path> asked;
        std::string text = c.text;
        const auto resolved = ClientVersionHelper::Resolve(
            text, "game", [&](const std::filesystem::path& exe, std::string& out) {
                asked.push_back(exe);
                out = c.exe.value_or("");
                return c.exe.has_value();
            });
        EXPECT_EQ(resolved.version, c.version);
        // exeText reports what client.exe said even if that is no valid version, and is empty when
        // it was not asked.
        EXPECT_EQ(resolved.exeText, asked.empty() ? "" : c.exe.value_or(""));
        EXPECT_EQ(text, c.textAfter);
        // A warning goes with a read of client.exe, so both counts are 0 for a valid text and 1
        // otherwise.
        EXPECT_EQ(asked.size(), c.warnings.size());
        for (const auto& exe : asked)
            EXPECT_EQ(exe, std::filesystem::path("game") / "client.exe");
        EXPECT_EQ(log.Texts("Warning"), c.warnings);
        EXPECT_EQ(log.Texts("Trace"), c.traces);
    }
}

} // namespace
