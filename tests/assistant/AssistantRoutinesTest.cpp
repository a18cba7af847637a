// routines.json: the shard's example file read from disk, the schema rule, comments and trailing
// commas, every limit with what a later duplicate does, ranges, bilingual texts with their
// fallback and cleaning, script file names, and the answer text with its fallback to defaults.
#include "assistant/script/AssistantRoutines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "config/JsonNode.h"
#include "core/Utf.h"
#include "support/TestPaths.h"
#include "tests/assistant/TextForms.h"

namespace {

namespace fs = std::filesystem;
using Set = std::shared_ptr<const AssistantRoutineSet>;

using ScriptTest::S;
using ScriptTest::U;

// The result is a shared pointer, so EXPECT_EQ between two sets compares which object they point
// to, not what they hold.
Set Parse(const std::string& text) {
    return AssistantRoutineSet::Parse(text);
}

// A file of schema 1 with these resources and routines (JSON array bodies).
Set File(const std::string& resources, const std::string& routines = "") {
    // Both arguments are array bodies without their brackets, so callers put the commas between
    // entries themselves. Left empty, routines becomes [], which is a valid list.
    return Parse(R"({"schema": 1, "resources": [)" + resources + R"(], "routines": [)" + routines + "]}");
}

// The id doubles as the name and goes into the JSON unescaped, so an id with a quote or backslash
// would break the whole file text.
std::string Choice(const std::string& id) {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"("})";
}
// Takes plain choice ids and puts the commas between them itself. The fixed name "Q" is needed
// because an option with an empty name is dropped.
std::string Option(const std::string& id, const std::vector<std::string>& choices) {
    std::string list;
    for (const std::string& c : choices)
        list += (list.empty() ? "" : ",") + Choice(c);
    return R"({"id": ")" + id + R"(", "name": "Q", "choices": [)" + list + "]}";
}
// name is raw JSON, not plain text: the default carries its own quotes, and a test can pass 5 or
// an object with languages instead. script and id are plain and get their quotes here.
std::string Routine(const std::string& id, const std::string& options = "", const std::string& name = "\"R\"",
                    const std::string& script = "r.txt") {
    return R"({"id": ")" + id + R"(", "script": ")" + script + R"(", "name": )" + name + R"(, "options": [)" +
           options + "]}";
}
// land is raw JSON too. The default [1] yields the range 1 to 1, enough for the resource to be
// kept, since one without ranges is dropped.
std::string Resource(const std::string& id, const std::string& land = "[1]") {
    return R"({"id": ")" + id + R"(", "land": )" + land + "}";
}

// Gives the ids in the order of the option, which the tests rely on to see which choice was cut or
// skipped.
std::vector<std::string> Ids(const AssistantOption& option) {
    std::vector<std::string> ids;
    for (const auto& c : option.Choices)
        ids.push_back(S(c.Id));
    return ids;
}

// Built from the source folder, so the test does not depend on the working directory it is started
// in.
fs::path Example() {
    return TestSupport::SourceDir() / "tests/assistant/data/routines.json";
}

TEST(AssistantRoutinesTest, TheShardsExampleFileGivesItsResourcesRoutinesOptionsAndDefaults) {
    const Set set = AssistantRoutineSet::ReadFile(Example());
    // The message is streamed only when the assertion fails, that is when Error holds a text, so
    // the dereference is valid there.
    ASSERT_FALSE(set->Error) << *set->Error;
    ASSERT_EQ(set->Resources.size(), 2u);
    const auto rock = set->Resource(u"ROCK");
    ASSERT_TRUE(rock);
    EXPECT_EQ(rock->Land, (std::vector<AssistantResource::Range>{{10, 20}}));
    EXPECT_EQ(rock->Statics, (std::vector<AssistantResource::Range>{{30, 40}}));
    EXPECT_EQ(rock->Reach, 2);
    EXPECT_EQ(rock->Rest, 600);
    const auto tree = set->Resource(u"tree");
    ASSERT_TRUE(tree);
    EXPECT_TRUE(tree->Land.empty());
    EXPECT_EQ(tree->Rest, 900);
    EXPECT_FALSE(set->Resource(u"sand"));

    ASSERT_EQ(set->Routines.size(), 2u);
    // Routines are found ignoring case: this lookup and the one for "mining" in the ChoicesOf test
    // both reach the same entry.
    const AssistantRoutine* mining = set->Routine(u"Mining");
    ASSERT_TRUE(mining);
    EXPECT_EQ(mining->Script, u"mining.txt");
    // Of(true) gives the Portuguese side and Of(false) the English one.
    EXPECT_EQ(S(mining->Name.Of(true)), "Mineração");
    EXPECT_EQ(S(mining->Name.Of(false)), "Mining");
    EXPECT_EQ(S(mining->About.Of(false)), "Mines the nearest rock.");
    ASSERT_EQ(mining->Options.size(), 2u);
    EXPECT_EQ(Ids(mining->Options[0]), (std::vector<std::string>{"stop", "chest", "animal"}));
    EXPECT_EQ(Ids(mining->Options[1]), (std::vector<std::string>{"bandage", "stop"}));
    // IndexOf ignores case and counts from 0: in stop, chest, animal the id CHEST is at 1. An id
    // that is not a choice gives -1.
    EXPECT_EQ(mining->Options[0].IndexOf(u"CHEST"), 1);
    EXPECT_EQ(mining->Options[0].IndexOf(u"heal"), -1);
    // A null pointer stands for no saved answers, so each option falls to its default, here its
    // first choice. The map is keyed by option id and also finds keys ignoring case, so FULL
    // reaches full.
    const AssistantChoices defaults = AssistantRoutineSet::ChoicesOf(*mining, nullptr);
    EXPECT_EQ(defaults.at(u"FULL"), u"stop");
    EXPECT_EQ(defaults.at(u"heal"), u"bandage");
    EXPECT_EQ(Ids(set->Routine(u"lumber")->Options[0]), (std::vector<std::string>{"stop", "animal"}));
}

TEST(AssistantRoutinesTest, OnlyAnObjectWithTheIntegerSchemaOneIsUsed) {
    // The number must be an integer in the JSON itself: 1.0 and "1" are refused like 2. A missing
    // schema, an array and a bare number give the same error.
    for (const std::string text : {R"({"schema": 2})", R"({"schema": "1"})", R"({"schema": 1.0})", R"([1])",
                                   R"({"routines": []})", R"(1)"}) {
        // A refused file still gives a set that can be read, with an Error and empty lists, so
        // callers need no null check.
        const Set set = Parse(text);
        EXPECT_EQ(set->Error, "not schema 1") << text;
        EXPECT_TRUE(set->Routines.empty() && set->Resources.empty()) << text;
    }
    // The text ends inside the array, so the parser fails before the schema is looked at, and its
    // own message must come through instead of the schema one.
    const Set broken = Parse(R"({"schema": 1, "routines": [)");
    ASSERT_TRUE(broken->Error);
    EXPECT_NE(*broken->Error, "not schema 1");
    EXPECT_TRUE(broken->Routines.empty());
    // A lone 0xFF byte is not valid UTF-8. It has to end as an Error with some text, not as an
    // exception out of Parse.
    EXPECT_FALSE(Parse("\xFF")->Error->empty());

    // A blank file counts as no file: no error, and the very same shared object that Empty()
    // returns.
    for (const std::string text : {"", "  \n\t "}) {
        EXPECT_EQ(Parse(text), AssistantRoutineSet::Empty());
        EXPECT_FALSE(Parse(text)->Error);
    }
    // Unknown keys are ignored, and the lists may be missing altogether.
    EXPECT_FALSE(Parse(R"({"schema": 1, "extra": {"any": "thing"}})")->Error);
}

TEST(AssistantRoutinesTest, TrailingCommasGoOnlyWhereTheyCloseAListOutsideStringsAndComments) {
    // Only the comma goes. Spaces, line breaks and comments around it stay, so "1 ,\n }" becomes
    // "1 \n }". The escaped quote in the fifth case keeps its string open, so the ,} after it is
    // text. A comma with no closing bracket after it, or inside a string that is never closed, is
    // left alone.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[1,]", "[1]"},
        {"{\"a\": 1 ,\n }", "{\"a\": 1 \n }"},
        {"[1, // last\n]", "[1 // last\n]"},
        {"[1, /* , ] */ ]", "[1 /* , ] */ ]"},
        {"[\"a,]\", \"b\\\",}\"]", "[\"a,]\", \"b\\\",}\"]"},
        {"[1, 2]", "[1, 2]"},
        {"[[1,],]", "[[1]]"},
        {"[1,", "[1,"},
        {"\"open,]", "\"open,]"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(AssistantRoutineSet::WithoutTrailingCommas(text), expected) << text;
    // Comments and trailing commas are accepted together by the full parse. Numbers where routines
    // belong do not make the file an error.
    EXPECT_FALSE(Parse("{\"schema\": 1, // one\n \"routines\": [1,2,],}")->Error);
    // Only the second comma stands before the brace and is removed. The first one stays, and the
    // parser refuses it.
    EXPECT_TRUE(Parse("{\"schema\": 1,, }")->Error) << "a doubled comma is still an error";
}

TEST(AssistantRoutinesTest, ResourcesStopAt64AndALaterDuplicateReplacesTheEarlierOneUntilThen) {
    // The ids differ only in case, so both entries share one place and count once against the
    // limit.
    std::string resources = Resource("dup", "[1]") + "," + Resource("DUP", "[2]");
    // r1 to r63 add 63 entries to the one of dup, which makes exactly 64.
    for (int i = 1; i < 64; ++i)
        resources += "," + Resource("r" + std::to_string(i));
    // The list is full here, so neither a new id nor another replacement is taken any more.
    resources += "," + Resource("late") + "," + Resource("dup", "[3]");
    const Set set = File(resources);
    EXPECT_EQ(set->Resources.size(), 64u);
    EXPECT_FALSE(set->Resource(u"late"));
    ASSERT_TRUE(set->Resource(u"dup"));
    // Land 2 comes from DUP. A 1 would mean the first entry had won, a 3 that replacing went on
    // after the limit.
    EXPECT_EQ(set->Resource(u"dup")->Land, (std::vector<AssistantResource::Range>{{2, 2}}));
    // The entry is replaced whole, so the id takes the spelling of the later one.
    EXPECT_EQ(set->Resource(u"dup")->Id, u"DUP");
}

TEST(AssistantRoutinesTest, AResourceNeedsAnIdAndRangesAndKeepsReachAndRestWithinBounds) {
    // Three of the seven entries are dropped: "bad id" has a space, "none" has no ranges, and the
    // only range of "empty" runs backwards from 5 to 1, which leaves it none.
    const Set set = File(R"({"id": "bad id", "land": [1]}, {"id": "none"}, {"id": "empty", "land": [[5, 1]]},
        {"id": "far", "land": [1], "reach": 50, "rest": 100000}, {"id": "low", "statics": [1], "reach": -3, "rest": 0},
        {"id": "odd", "land": [1], "reach": 1.5, "rest": "60"}, {"id": "big", "land": [1], "reach": 4294967296})");
    EXPECT_EQ(set->Resources.size(), 4u);
    // Integers outside the bounds are moved to the nearest one: reach lies in 0 to 10 and rest in
    // 1 to 86400. So 50 becomes 10 and -3 becomes 0, while a rest of 0 becomes 1.
    EXPECT_EQ(set->Resource(u"far")->Reach, 10);
    EXPECT_EQ(set->Resource(u"far")->Rest, 86400);
    EXPECT_EQ(set->Resource(u"low")->Reach, 0);
    EXPECT_EQ(set->Resource(u"low")->Rest, 1);
    EXPECT_EQ(set->Resource(u"odd")->Reach, 2) << "not an integer: the default";
    EXPECT_EQ(set->Resource(u"odd")->Rest, 600);
    // 4294967296 is 2 to the power of 32. It is treated like a value of the wrong type and not
    // moved to 10; cut to its low 32 bits it would have become 0.
    EXPECT_EQ(set->Resource(u"big")->Reach, 2) << "beyond 32 bits: the default";
}

TEST(AssistantRoutinesTest, RangesAreSinglesOrPairsWithin16BitsAtMost256) {
    // A wrong entry is dropped alone and not clamped: [20, 10] runs backwards, [-1, 5] and [1,
    // 70000] leave 0 to 65535, and a list must have exactly two numbers.
    const JsonNode ranges = JsonNode::Parse(R"([[20, 10], [-1, 5], [1, 70000], [1, 2, 3], 7, 7.5, "8", [0, 65535],
        [9], null, [3, 3], -4, 65536])");
    // The ranges stay in file order and are not merged: 7 is kept as its own range although 0 to
    // 65535 covers it.
    EXPECT_EQ(AssistantRoutineSet::Ranges(&ranges),
              (std::vector<AssistantResource::Range>{{7, 7}, {0, 65535}, {3, 3}}));
    std::string many = "[";
    // The numbers 0 to 299 give one range each, so the first 256 entries end at 255 and a lookup
    // of 256 finds nothing.
    for (int i = 0; i < 300; ++i)
        many += (i ? "," : "") + std::to_string(i);
    const JsonNode long_ = JsonNode::Parse(many + "]");
    const auto kept = AssistantRoutineSet::Ranges(&long_);
    ASSERT_EQ(kept.size(), 256u);
    EXPECT_EQ(kept.back(), (AssistantResource::Range{255, 255}));
    EXPECT_TRUE(AssistantResource::In(kept, 200));
    EXPECT_FALSE(AssistantResource::In(kept, 256));
    // A single number is a range only inside a list. As the whole value it gives no ranges.
    const JsonNode notArray = JsonNode::Parse("7");
    EXPECT_TRUE(AssistantRoutineSet::Ranges(&notArray).empty());
}

TEST(AssistantRoutinesTest, RoutinesStopAt32AndTheFirstOfAnIdWins) {
    // Unlike resources, where the later duplicate replaces the earlier, the first routine of an id
    // stays.
    std::string routines = Routine("mining", "", "\"First\"") + "," + Routine("Mining", "", "\"Second\"");
    for (int i = 0; i < 40; ++i)
        routines += "," + Routine("r" + std::to_string(i));
    const Set set = File("", routines);
    EXPECT_EQ(set->Routines.size(), 32u);
    EXPECT_EQ(set->Routine(u"MINING")->Name.Of(false), u"First");
    // "mining" takes one place and r0 to r30 the other 31, which makes 32; r31 to r39 are left
    // out.
    EXPECT_EQ(set->Routines.back().Id, u"r30");
}

TEST(AssistantRoutinesTest, ARoutineNeedsAnIdAScriptFileAndAName) {
    // Of the eight routines only "upper" and "pt" are kept. The others fail by extension, by path,
    // by a file name that is only an extension, by a blank name, by a name that is a number, and
    // by a dot in the id.
    const Set set = File("", Routine("exe", "", "\"R\"", "mining.exe") + "," + Routine("up", "", "\"R\"", "../x.txt") +
                                 "," + Routine("bare", "", "\"R\"", ".txt") + "," +
                                 Routine("upper", "", "\"R\"", "Mining.TXT") + "," + Routine("nameless", "", "\"  \"") +
                                 "," + Routine("number", "", "5") + "," + Routine("bad.id") + "," +
                                 Routine("pt", "", R"({"pt-BR": "Mineração"})"));
    ASSERT_EQ(set->Routines.size(), 2u);
    EXPECT_EQ(set->Routines[0].Script, u"Mining.TXT");
    EXPECT_EQ(S(set->Routines[1].Name.Of(false)), "Mineração") << "the Portuguese name on both sides";
    EXPECT_EQ(S(set->Routines[1].Name.Of(true)), "Mineração");
    // A missing description is no reason to drop a routine; it reads as an empty text.
    EXPECT_EQ(set->Routines[1].About.Of(false), u"");
}

TEST(AssistantRoutinesTest, OptionsNeedTwoChoicesAndStopAtSixOptionsAndEightChoices) {
    // "one" falls for its single choice and "DUP" because its id is taken. The ids "a" and "A" are
    // one choice, which still leaves "dup" with two.
    std::string options = Option("one", {"only"}) + "," + Option("dup", {"a", "A", "b"}) + "," +
                          Option("DUP", {"x", "y"}) + "," +
                          Option("nine", {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"}) + "," +
                          R"({"id": "badchoice", "name": "Q", "choices": [{"id": "a b", "name": "x"}, {"id": "n", "name": ""},
                              {"id": "ok1", "name": "x"}, {"id": "ok2", "name": {"en": "y"}}]})" +
                          "," + R"({"id": "noname", "name": "", "choices": [{"id": "a", "name": "a"}, {"id": "b", "name": "b"}]})";
    for (int i = 0; i < 5; ++i)
        options += "," + Option("more" + std::to_string(i), {"a", "b"});
    const Set set = File("", Routine("r", options));
    ASSERT_EQ(set->Routines.size(), 1u);
    const auto& taken = set->Routines[0].Options;
    ASSERT_EQ(taken.size(), 6u);
    EXPECT_EQ(taken[0].Id, u"dup");
    EXPECT_EQ(Ids(taken[0]), (std::vector<std::string>{"a", "b"})) << "a repeated choice id is skipped";
    EXPECT_EQ(Ids(taken[1]), (std::vector<std::string>{"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"}));
    EXPECT_EQ(Ids(taken[2]), (std::vector<std::string>{"ok1", "ok2"}));
    // Only kept options count towards the six: dup, nine, badchoice, more0, more1 and more2. more3
    // and more4 come too late.
    EXPECT_EQ(taken[5].Id, u"more2");
}

TEST(AssistantRoutinesTest, TextsAreCleanedOfControlCharactersTrimmedAndCut) {
    EXPECT_EQ(AssistantRoutineSet::Clean(u"  a\u0001b\u009Fc\u007F\td  ", 40), u"a b c  d");
    EXPECT_EQ(AssistantRoutineSet::Clean(u"\u0007x", 40), u" x") << "trimmed before the control becomes a space";
    EXPECT_EQ(AssistantRoutineSet::Clean(std::u16string(50, u'n'), 40), std::u16string(40, u'n'));
    // The number under pt-BR is not a text, so that side is filled from the English one.
    const JsonNode text = JsonNode::Parse(R"({"en": "  Mining  ", "pt-BR": 3})");
    const RoutineText read = AssistantRoutineSet::Texts(&text, 40);
    EXPECT_EQ(read.English, u"Mining");
    EXPECT_EQ(read.Portuguese, u"Mining");
    // A value that is neither a text nor an object gives two empty sides and no failure.
    const JsonNode number = JsonNode::Parse("[1]");
    EXPECT_EQ(AssistantRoutineSet::Texts(&number, 40).English, u"");
    // Blank sides count as empty, and an empty side falls back to the other. With both blank the
    // answer is an empty text.
    EXPECT_EQ(RoutineText(u" ", u" ").Of(true), u"");
    EXPECT_EQ(RoutineText(u"", u"pt").Of(false), u"pt");
    const Set set = File("", Routine("long", "", "\"" + std::string(60, 'L') + "\""));
    // Names inside a routine are cut at 40 as well, so 60 letters become 40.
    EXPECT_EQ(set->Routines[0].Name.English.size(), 40u);
}

TEST(AssistantRoutinesTest, IdsAndScriptFileNames) {
    // Ids are 1 to 32 characters of ASCII letters, digits, dash and underscore, so "ação" is
    // refused although its characters are letters.
    const std::vector<std::pair<std::string, bool>> ids = {
        {"mining", true}, {"a-b_C9", true}, {std::string(32, 'i'), true}, {std::string(33, 'i'), false},
        {"", false},      {"a b", false},   {"a.b", false},               {"ação", false},
    };
    for (const auto& [id, valid] : ids)
        EXPECT_EQ(AssistantRoutineSet::ValidId(U(id)), valid) << id;
    // The extension is compared ignoring case. The part before it must not be empty and may hold
    // no dot or slash, which refuses "x.txt.txt" as well as paths.
    const std::vector<std::pair<std::string, bool>> files = {
        {"mining.txt", true}, {"Mining.TXT", true}, {".txt", false},    {"mining.exe", false},
        {"../x.txt", false},  {"a/b.txt", false},   {"mining", false},  {"x.txt.txt", false},
    };
    for (const auto& [file, valid] : files)
        EXPECT_EQ(AssistantRoutineSet::ValidScriptFile(U(file)), valid) << file;
}

TEST(AssistantRoutinesTest, TheAnswerTextKeepsValidEntriesTheLaterOneWinningAndSavesInKeyOrder) {
    // A key is a routine id, one dot and an option id, and the value must be a valid id too.
    // "mining.full=" is skipped and does not clear the earlier answer; "a.b.c" has a dot too many,
    // ".x" and "a." lack a part, and "a b" has a space.
    const AssistantChoices answers = AssistantRoutineSet::ParseChoices(
        u"mining.full=chest;;mining.heal=stop;mining.full=;mining=chest;a.b.c=d;.x=y;a.=b;lumber.full=animal;"
        u"MINING.FULL=animal;x.y=a b");
    EXPECT_EQ(answers, (AssistantChoices{{u"MINING.FULL", u"animal"}, {u"mining.heal", u"stop"},
                                         {u"lumber.full", u"animal"}}));
    // Keys are ordered ignoring case, so lumber comes before MINING, which plain character order
    // would turn round. The later spelling is saved, so the key itself was replaced and not only
    // its value.
    EXPECT_EQ(AssistantRoutineSet::SaveChoices(answers), u"lumber.full=animal;MINING.FULL=animal;mining.heal=stop");
    EXPECT_EQ(AssistantRoutineSet::ParseChoices(AssistantRoutineSet::SaveChoices(answers)), answers);
    EXPECT_TRUE(AssistantRoutineSet::ParseChoices(u"").empty());
}

TEST(AssistantRoutinesTest, ChoicesOfTakesTheSavedAnswerWhenItIsAChoiceElseTheDefault) {
    const Set set = AssistantRoutineSet::ReadFile(Example());
    const AssistantRoutine& mining = *set->Routine(u"mining");
    // CHEST is a choice in another case, "gone" is none, and lumber.full belongs to another
    // routine.
    const AssistantChoices saved = AssistantRoutineSet::ParseChoices(u"mining.full=CHEST;mining.heal=gone;lumber.full=animal");
    const AssistantChoices answers = AssistantRoutineSet::ChoicesOf(mining, &saved);
    // The result drops the routine from the key and uses the spelling of the file, so CHEST comes
    // back as chest. "gone" gives the default bandage, and the entry for lumber has no effect.
    EXPECT_EQ(answers, (AssistantChoices{{u"full", u"chest"}, {u"heal", u"bandage"}}));
}

TEST(AssistantRoutinesTest, ReadingTheFileAndARoutinesScriptStaysInTheRoutinesFolder) {
    const fs::path folder = TestSupport::ScratchDir("routines") / "assistant";
    fs::create_directories(folder / "sub");
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before anything reads them. Binary mode keeps the returns as written.
    std::ofstream(folder / "mining.txt", std::ios::binary) << "say a\r\nsay b\r";
    std::ofstream(folder / "secret.txt", std::ios::binary) << "x";
    EXPECT_EQ(AssistantRoutineSet::ReadScript(folder, u"mining.txt"), u"say a\nsay b\n");
    // The file does exist one level up from "sub", so the refusal comes from the name and not from
    // a missing file.
    EXPECT_FALSE(AssistantRoutineSet::ReadScript(folder / "sub", u"../secret.txt"));
    EXPECT_FALSE(AssistantRoutineSet::ReadScript(folder, u"missing.txt"));

    // No routines.json has been written yet. A missing file is the empty set without an error.
    EXPECT_EQ(AssistantRoutineSet::ReadFile(folder / "routines.json"), AssistantRoutineSet::Empty());
    // 1048576 spaces are 1 MiB, and the JSON around them takes the file past that. The text is
    // valid schema 1, so its size is what makes it count as empty.
    std::ofstream(folder / "routines.json", std::ios::binary)
        << R"({"schema": 1, "routines": [)" << std::string(1048576, ' ') << "]}";
    EXPECT_EQ(AssistantRoutineSet::ReadFile(folder / "routines.json"), AssistantRoutineSet::Empty());
}

} // namespace
