#include "config/JsonNode.h"
#include "config/JsonTextWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string Quoted(std::string_view text) {
    std::string out;
    JsonTextWriter::AppendQuoted(out, text);
    return out;
}

TEST(JsonTextWriter, SinglesAreShortestRoundTripText) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1"},
        {0.25f, "0.25"},
        {0.1f, "0.1"},
        {-1.5f, "-1.5"},
        {123456.7f, "123456.7"},
        {16777216.0f, "16777216"},
        {1e14f, "100000000000000"},
        {1e15f, "1E+15"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {3.4028235e38f, "3.4028235E+38"},
        {0.0f, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonTextWriter::FormatSingle(c.value), c.text) << c.text;
        EXPECT_EQ(JsonNode::Parse(c.text).GetSingle(), c.value) << c.text;
    }
}

TEST(JsonTextWriter, NonFiniteSinglesAreRefused) {
    JsonTextWriter writer;
    EXPECT_THROW(writer.Single(std::numeric_limits<float>::quiet_NaN()), JsonException);
    EXPECT_THROW(writer.Single(std::numeric_limits<float>::infinity()), JsonException);
}

TEST(JsonTextWriter, EscapesOnlyWhatJsonNeedsAndSurrogates) {
    EXPECT_EQ(Quoted("plain"), "\"plain\"");
    EXPECT_EQ(Quoted("C:\\Games"), "\"C:\\\\Games\"");
    // Every escape but the backslash's is \uXXXX, which the backslash repair leaves as it is.
    EXPECT_EQ(Quoted("say \"hi\""), "\"say \\u0022hi\\u0022\"");
    EXPECT_EQ(Quoted("a\nb\tc\r\b\f"), "\"a\\u000Ab\\u0009c\\u000D\\u0008\\u000C\"");
    EXPECT_EQ(Quoted(std::string("\x01\x1f", 2)), "\"\\u0001\\u001F\"");
    EXPECT_EQ(Quoted("Português <b> & 'x'"), "\"Português <b> & 'x'\"");
    EXPECT_EQ(Quoted("\xF0\x9F\x98\x80"), "\"\\uD83D\\uDE00\"");
    // Ill-formed UTF-8 never reaches the file: it becomes U+FFFD.
    EXPECT_EQ(Quoted("a\xFF"), "\"a\xEF\xBF\xBD\"");
}

TEST(JsonTextWriter, NestsWithTwoSpacesAndWritesEmptyContainersInline) {
    JsonTextWriter writer;
    writer.BeginObject();
    writer.Key("a");
    writer.BeginArray();
    writer.EndArray();
    writer.Key("b");
    writer.BeginObject();
    writer.EndObject();
    writer.Key("c");
    writer.BeginArray();
    writer.String("x");
    writer.Integer(-2);
    writer.EndArray();
    writer.EndObject();
    EXPECT_EQ(writer.Take(), "{\n  \"a\": [],\n  \"b\": {},\n  \"c\": [\n    \"x\",\n    -2\n  ]\n}");
}

TEST(JsonNode, RefusesWhatStrictJsonRefuses) {
    const char* cases[] = {
        "{\"a\": 1 // note\n}", "{\"a\": 1,}", "[1, 2,]", "{'a': 1}", "{\"a\": \"\xFF\"}", "", "{} {}",
        "{\"a\": 01}",
    };
    for (const char* text : cases)
        EXPECT_THROW(JsonNode::Parse(text), JsonException) << text;
}

TEST(JsonNode, DeepNestingFailsCleanly) {
    const std::string ok = std::string(JsonNode::MaxDepth, '[') + std::string(JsonNode::MaxDepth, ']');
    EXPECT_NO_THROW(JsonNode::Parse(ok));
    // A hostile file must not exhaust the stack while parsing or freeing.
    const std::string deep(200000, '[');
    EXPECT_THROW(JsonNode::Parse(deep), JsonException);
}

TEST(JsonNode, KeepsRepeatedMembersInFileOrder) {
    const JsonNode node = JsonNode::Parse(R"({"b": 1, "a": 2, "b": 3})");
    const auto& members = node.Members();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].first, "b");
    EXPECT_EQ(members[2].first, "b");
    EXPECT_EQ(members[2].second.GetInteger<int>(), 3);
}

TEST(JsonNode, IntegersMustBePlainAndInRange) {
    EXPECT_EQ(JsonNode::Parse("255").GetInteger<std::uint8_t>(), 255);
    EXPECT_EQ(JsonNode::Parse("-2147483648").GetInteger<std::int32_t>(), INT32_MIN);
    EXPECT_EQ(JsonNode::Parse("4294967295").GetInteger<std::uint32_t>(), UINT32_MAX);
    const char* refusedByte[] = {"256", "-1", "1.0", "1e2", "\"1\"", "true", "null", "18446744073709551616"};
    for (const char* text : refusedByte)
        EXPECT_THROW(JsonNode::Parse(text).GetInteger<std::uint8_t>(), JsonException) << text;
    EXPECT_THROW(JsonNode::Parse("2147483648").GetInteger<std::int32_t>(), JsonException);
}

TEST(JsonNode, SinglesTakeAnyFiniteNumberInFloatRange) {
    EXPECT_EQ(JsonNode::Parse("2").GetSingle(), 2.0f);
    EXPECT_EQ(JsonNode::Parse("-1.5e1").GetSingle(), -15.0f);
    EXPECT_THROW(JsonNode::Parse("1e39").GetSingle(), JsonException);
    EXPECT_THROW(JsonNode::Parse("1e400").GetSingle(), JsonException);
    EXPECT_THROW(JsonNode::Parse("\"1\"").GetSingle(), JsonException);
}

} // namespace
