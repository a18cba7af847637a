/*
 * Checks how EOFilesOverrideMap reads lines of the form name=path and finds them again by name.
 * Each test writes a small override file, or names none, then constructs the map, calls Load and
 * looks entries up with TryGetValue. Bad or repeated lines do not stop the reading, so the tests
 * look at the log as well as the entries.
 */
#include "base/files/EOFilesOverrideMap.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::GameDataWriter;

// Writes raw bytes, so that line ends such as \r\n reach the file exactly as given.
std::filesystem::path WriteText(const std::string& text) {
    const auto path = TestSupport::ScratchDir("override") / "override.txt";
    GameDataWriter::WriteFile(path, GameDataWriter::Bytes(text.begin(), text.end()));
    return path;
}

TEST(EOFilesOverrideMapTest, LinesMapLowerCasedNamesToUntrimmedPaths) {
    TestSupport::LogCapture log;
    const auto file = WriteText("   ; comment=x\n"
                                "#art.mul=/no\n"
                                "Art.MUL=/data/art.mul\r\n"
                                "gump.mul = /x\n"
                                "a=b=c\n"
                                "no equals sign\n"
                                "\tmap0.mul=tab.mul\n");
    EOFilesOverrideMap map(file);
    map.Load();

    std::filesystem::path path;
    ASSERT_TRUE(map.TryGetValue("ART.mul", path));
    EXPECT_EQ(path, "/data/art.mul");
    // The blank before the equals sign belongs to the name, so the lookup succeeds only with that
    // blank included. The path keeps its leading blank in the same way.
    EXPECT_FALSE(map.TryGetValue("gump.mul", path));
    ASSERT_TRUE(map.TryGetValue("gump.mul ", path));
    EXPECT_EQ(path, " /x");
    // Only blanks lead a comment; a tab is part of the name.
    EXPECT_TRUE(map.TryGetValue("\tmap0.mul", path));
    // Three of the seven lines are stored: art.mul, "gump.mul " and the one with the tab. The two
    // comments, the line with two equals signs and the one with none are skipped.
    EXPECT_EQ(map.Count(), 3u);

    const auto traces = log.Texts("Trace");
    ASSERT_FALSE(traces.empty());
    EXPECT_EQ(traces.front(), "Loading Override File:\t\t" + file.string());
    EXPECT_NE(std::find(traces.begin(), traces.end(), "Override entry: art.mul => /data/art.mul."),
              traces.end());
}

// ART.MUL becomes art.mul and collides with the first line. The first path stays, one fixed
// warning and one naming the entry are logged, and the hues line after it is still read.
TEST(EOFilesOverrideMapTest, RepeatedNameWarnsTwiceAndReadingGoesOn) {
    TestSupport::LogCapture log;
    EOFilesOverrideMap map(WriteText("art.mul=/first\nART.MUL=/second\nhues.mul=/hues\n"));
    map.Load();
    std::filesystem::path path;
    ASSERT_TRUE(map.TryGetValue("art.mul", path));
    EXPECT_EQ(path, "/first");
    EXPECT_TRUE(map.TryGetValue("hues.mul", path));
    const auto warnings = log.Texts("Warning");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "Something went wrong when trying to parse EOFileOverride file.");
    EXPECT_NE(warnings[1].find("art.mul"), std::string::npos);
}

TEST(EOFilesOverrideMapTest, MissingOrUnsetFileLeavesTheMapEmpty) {
    for (const std::filesystem::path& p :
         {std::filesystem::path(), TestSupport::ScratchDir("override") / "absent.txt"}) {
        TestSupport::LogCapture log;
        EOFilesOverrideMap map(p);
        map.Load();
        EXPECT_EQ(map.Count(), 0u);
        // Comparing the full list also shows that no "Loading Override File" message was written.
        // Load returns quietly in both cases, since an override file is optional.
        EXPECT_EQ(log.Texts("Trace"), std::vector<std::string>{"No Override File found, ignoring."});
    }
}

TEST(EOFilesOverrideMapTest, ByteOrderMarkSelectsTheEncoding) {
    // UTF-16 little-endian with its mark.
    const std::u16string text = u"\uFEFFArt.mul=/d/\u00E1rt.mul\n";
    GameDataWriter::Bytes bytes;
    // Writes the low byte first, so the mark U+FEFF becomes FF FE, which is how a reader
    // recognises little-endian UTF-16.
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    const auto path = TestSupport::ScratchDir("override") / "o16.txt";
    GameDataWriter::WriteFile(path, bytes);
    EOFilesOverrideMap map(path);
    map.Load();
    std::filesystem::path mapped;
    // The lookup also shows that the mark is removed; left in place, it would be the first
    // character of the name.
    ASSERT_TRUE(map.TryGetValue("art.mul", mapped));
    // The path is expected as UTF-8, where U+00E1 takes the two bytes C3 A1.
    EXPECT_EQ(mapped.string(), "/d/\xC3\xA1rt.mul");
}

} // namespace
