/*
 * Drives a line-based table reader through small files that WriteDef puts in a scratch folder. The
 * constructor filters the lines, Next steps to the following kept one, and each read takes one
 * token, even if it is of the wrong kind. The tests separate three ways of failing: a default
 * given silently, a default with a log entry, which LogCapture collects, and an exception from
 * ReadGroupInt or the constructor.
 */
#include "base/io/DefReader.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::GameDataWriter;

std::filesystem::path WriteDef(const std::string& text) {
    const auto path = TestSupport::ScratchDir("def") / "table.def";
    GameDataWriter::WriteFile(path, GameDataWriter::Bytes(text.begin(), text.end()));
    return path;
}

TEST(DefReaderTest, KeepsOnlyLinesThatStartWithANumberAndHaveEnoughTokens) {
    DefReader reader(WriteDef("100\n"
                              "art 1 2\n"
                              "# 1 2\n"
                              "\n"
                              "  100 200 # note\t300\r\n"
                              "\xEF\xBC\x91 5\n" // a fullwidth digit is a number character
                              "10 {1, 2, 3} 20\n"),
                     2);
    // Kept are the indented line, the fullwidth one and the last. The line holding only 100 has
    // one token where the constructor asks for 2. Braces hold their blanks together, so {1, 2, 3}
    // is a single token.
    EXPECT_EQ(reader.LineCount(), 3);
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.ReadInt(), 100);
    EXPECT_EQ(reader.ReadInt(), 200);
    ASSERT_TRUE(reader.Next());
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.ReadInt(), 10);
    EXPECT_EQ(reader.ReadGroup(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(reader.ReadInt(), 20);
    EXPECT_TRUE(reader.get_IsEOF());
    EXPECT_FALSE(reader.Next());
}

TEST(DefReaderTest, ReadIntOfEachTokenShape) {
    struct Case {
        const char* token;
        std::int32_t value;
        bool logged;
    };
    // -1 is both a real value and the failure value: 0xFFFFFFFF wraps to it in 32 bits without a
    // log entry, abc gives it silently, and 5- gives it with an error. Text after leading digits
    // is cut, so 12abc reads as 12.
    const Case cases[] = {
        {"12abc", 12, false},
        {"-7", -7, false},
        {"abc", -1, false},
        {"5-", -1, true},
        {"0x1F", 31, false},
        {"0xFFFFFFFF", -1, false},
        {"0x1FFFFFFFF", -1, true},
        {"0xZZ", -1, true},
        {"99999999999", -1, true},
        {"+8", 8, false},
        {"2147483647", 2147483647, false},
    };
    // A line is kept only if it starts with a number, so a plain 0 goes first and case i becomes
    // token i + 1, the index the log message names.
    std::string text = "0";
    for (const Case& c : cases)
        text += std::string(" ") + c.token;
    TestSupport::LogCapture log;
    const auto path = WriteDef(text + "\n");
    DefReader reader(path, 1);
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.ReadInt(), 0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].token);
        log.Clear();
        EXPECT_EQ(reader.ReadInt(), cases[i].value);
        const auto errors = log.Texts("Error");
        if (cases[i].logged) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0],
                      "error while parsing " + path.string() + " - Line: 0, index: " + std::to_string(i + 1));
        } else {
            EXPECT_TRUE(errors.empty());
        }
    }
}

TEST(DefReaderTest, GroupsSkipElementsThatDoNotStartWithANumber) {
    TestSupport::LogCapture log;
    DefReader reader(WriteDef("1 {1, -2, 0x10, x} {5.0, 2e2, 5-, 1.5, 3\xC2\xA4} 7\n"
                              "10 {1, 2} {3, 4}\n"),
                     1);
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.ReadGroup(), std::nullopt); // "1" is no group, silently
    EXPECT_EQ(reader.ReadGroup(), (std::vector<std::int32_t>{1, 16}));
    // Only the first "{" ... "}" is a group; the rest splits at blanks.
    EXPECT_EQ(reader.ReadGroup(), std::nullopt);
    EXPECT_FALSE(log.Texts("Error").empty());
    ASSERT_TRUE(reader.Next());
    log.Clear();
    EXPECT_EQ(reader.ReadInt(), 10);
    EXPECT_EQ(reader.ReadGroup(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(reader.ReadGroup(), std::nullopt);
    const auto errors = log.Texts("Error");
    ASSERT_EQ(errors.size(), 1u);
    // Lines count from 1 in this message but from 0 in those of ReadInt.
    EXPECT_EQ(errors[0].rfind("Missing } at line 2, in '", 0), 0u);
}

TEST(DefReaderTest, LenientGroupElements) {
    DefReader reader(WriteDef("1 {5.0, 2e2, 5-, 1.5, 3\xC2\xA4, 07, 2147483648, 1e10, 0.0}\n"), 1);
    ASSERT_TRUE(reader.Next());
    (void)reader.ReadInt();
    // Three of the nine elements are dropped: 1.5 has a nonzero fraction, and 2147483648 and 1e10
    // exceed 32 bits. 5- counts as -5 here, although ReadInt refuses it, and the currency sign
    // after 3 is ignored.
    EXPECT_EQ(reader.ReadGroup(), (std::vector<std::int32_t>{5, 200, -5, 3, 7, 0}));
}

TEST(DefReaderTest, ReadGroupIntRaisesOnEveryBadRead) {
    DefReader reader(WriteDef("5 {5, 6}\n5 {5, 6}\n5 {7, x}\n5 {99999999999}\n"), 1);
    ASSERT_TRUE(reader.Next());
    EXPECT_THROW(reader.ReadGroupInt(0), std::runtime_error); // "5": not a group
    EXPECT_EQ(reader.ReadGroupInt(1), 6);                     // the next token
    ASSERT_TRUE(reader.Next());
    (void)reader.ReadInt();
    // Index 2 is past the two elements 5 and 6. range_error and overflow_error both derive from
    // runtime_error, so a handler for the base type placed first would hide which one came.
    EXPECT_THROW(reader.ReadGroupInt(2), std::range_error);
    ASSERT_TRUE(reader.Next());
    (void)reader.ReadInt();
    EXPECT_THROW(reader.ReadGroupInt(1), DefReader::FormatError);
    ASSERT_TRUE(reader.Next());
    (void)reader.ReadInt();
    EXPECT_THROW(reader.ReadGroupInt(0), std::overflow_error);
}

TEST(DefReaderTest, ReadGroupIntNotAGroupMessage) {
    DefReader reader(WriteDef("5 6\n"), 1);
    ASSERT_TRUE(reader.Next());
    try {
        (void)reader.ReadGroupInt(0);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "It's not a group");
    }
}

TEST(DefReaderTest, ReadingOutsideTheLineGivesZeroAndLogs) {
    TestSupport::LogCapture log;
    DefReader reader(WriteDef("1 2\n"), 1);
    // Before the first Next: once for the line, token 0 of {"0"} exists.
    EXPECT_EQ(reader.ReadInt(), 0);
    EXPECT_EQ(log.Texts("Error"), std::vector<std::string>{"Index out of range [Line: -1]. Returned '0'"});
    log.Clear();
    // Token 1 of {"0"} does not exist either: twice.
    EXPECT_EQ(reader.ReadGroup(), std::nullopt);
    EXPECT_EQ(log.Texts("Error").size(), 2u);
    ASSERT_TRUE(reader.Next());
    (void)reader.ReadInt();
    (void)reader.ReadInt();
    log.Clear();
    // Both tokens of the line are used up, so only the token is missing and a single message is
    // logged, unlike the two before the first Next.
    EXPECT_EQ(reader.ReadInt(), 0);
    EXPECT_EQ(log.Texts("Error"), std::vector<std::string>{"Index out of range [Line: 0]. Returned '0'"});
}

TEST(DefReaderTest, EmptyFileAndMissingFile) {
    DefReader reader(WriteDef("# nothing\n"), 1);
    EXPECT_TRUE(reader.get_IsEOF());
    EXPECT_FALSE(reader.Next());
    EXPECT_THROW(DefReader(TestSupport::ScratchDir("def") / "absent.def", 1),
                 std::filesystem::filesystem_error);
}

TEST(DefReaderTest, SanitizeCutsAtTheFirstForeignCharacter) {
    EXPECT_EQ(DefReader::SanitizeStringNumber(u"12abc"), u"12");
    // The cut ends the text, so the 5 after x does not come back. Signs are kept in any place, and
    // the result may still be no valid number.
    EXPECT_EQ(DefReader::SanitizeStringNumber(u"-3+4x5"), u"-3+4");
    EXPECT_EQ(DefReader::SanitizeStringNumber(u""), u"");
    EXPECT_EQ(DefReader::SanitizeStringNumber(u"x12"), u"");
}

} // namespace
