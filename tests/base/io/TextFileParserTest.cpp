/*
 * Checks how a parser cuts text into tokens with three character sets: separators, comment
 * starters, and open-close quote pairs. ReadTokens consumes one line for each call, while
 * GetTokens gathers the tokens of a whole text passed to it.
 */
#include "base/io/TextFileParser.h"

#include <gtest/gtest.h>

namespace {

using Tokens = std::vector<std::u16string>;

TEST(TextFileParserTest, DataTableLines) {
    struct Case {
        std::u16string line;
        Tokens tokens;
    };
    // Text after a closing quote runs on to the next quote or the line's end without being split,
    // so "x y" 5 6 gives x y and 5 6.
    const Case cases[] = {
        {u"a, b  c", {u"a", u"b", u"c"}},
        {u"12 # note", {u"12"}},
        {u"# all comment", {}},
        {u"12;x", {u"12"}},
        {u"\"x y\" 5", {u"x y", u"5"}},
        {u"\"x y\" 5 6", {u"x y", u"5 6"}},
        {u"\"x\",7", {u"x", u",7"}},
        {u"ab\"cd\"", {u"ab", u"cd"}},
        {u"\"abc", {u"abc"}},
        {u"\"# not; a comment\"", {u"# not; a comment"}},
        {u"a\r", {u"a"}},
        {u"\r", {}},
        {u"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
        TextFileParser parser(c.line, u" \t,", u"#;", u"\"\"");
        EXPECT_EQ(parser.ReadTokens(true), c.tokens);
    }
}

TEST(TextFileParserTest, TrimDecidesWhetherBlankTokensSurvive) {
    TextFileParser untrimmed(u"\"a\" \"b\"", u" \t,", u"#;", u"\"\"");
    EXPECT_EQ(untrimmed.ReadTokens(false), (Tokens{u"a", u" ", u"b"}));
    TextFileParser trimmed(u"\"a\" \"b\"", u" \t,", u"#;", u"\"\"");
    EXPECT_EQ(trimmed.ReadTokens(true), (Tokens{u"a", u"b"}));
}

TEST(TextFileParserTest, BracePairsCutLayoutCommands) {
    TextFileParser parser(u"{ a b }{ c }", u" ", u"", u"{}");
    EXPECT_EQ(parser.ReadTokens(false), (Tokens{u" a b ", u" c "}));
}

TEST(TextFileParserTest, LineByLineKeepsItsPlace) {
    TextFileParser parser(u"1 2\n\n# c\n3\n", u" ", u"#", u"");
    std::vector<Tokens> lines;
    // The loop asks for the position because blank and comment lines also give an empty list,
    // which therefore cannot mark the end.
    while (parser.Position() < parser.Size())
        lines.push_back(parser.ReadTokens());
    EXPECT_EQ(lines, (std::vector<Tokens>{{u"1", u"2"}, {}, {}, {u"3"}}));
    EXPECT_TRUE(parser.ReadTokens().empty());
}

TEST(TextFileParserTest, GetTokensReadsEveryLine) {
    TextFileParser parser(u"", u" ", u"", u"");
    EXPECT_EQ(parser.GetTokens(u"a b\nc", true), (Tokens{u"a", u"b", u"c"}));
    EXPECT_EQ(parser.GetTokens(u"a b\nc\n", true), (Tokens{u"a", u"b", u"c"}));
}

TEST(TextFileParserTest, AnUnpairedLastQuoteCharacterIsIgnored) {
    // Quote characters are taken two at a time; the third has no partner, so it stays ordinary
    // text.
    TextFileParser parser(u"a@b", u" ", u"", u"\"\"@");
    EXPECT_EQ(parser.ReadTokens(), (Tokens{u"a@b"}));
}

} // namespace
