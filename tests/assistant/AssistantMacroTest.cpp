// Macros as scripts: a line's parse and write-back with its comments, tokens and quoting, the edit
// text of text verbs, timed waits, the thing note and the object/kind switch; a macro's marker,
// repeat loop, block words, step bound and edit operations; and the macros in a real store folder,
// where adding steps never overwrites a script that is not a macro.
#include "assistant/macros/AssistantMacro.h"
#include "assistant/macros/AssistantMacros.h"
#include "assistant/script/AssistantStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Utf.h"
#include "support/TestPaths.h"
#include "tests/assistant/TextForms.h"

namespace {

using ScriptTest::S;
using ScriptTest::U;

// Shorthand for a line known to parse; a blank line has no step and must not be passed here.
MacroStep Step(const std::string& line) {
    return *MacroStep::Parse(U(line));
}

// Builds count equal steps that have only a verb, for tests where the number of steps matters and
// not their content.
std::vector<MacroStep> Steps(const std::string& verb, std::size_t count) {
    return std::vector<MacroStep>(count, MacroStep(U(verb)));
}

TEST(MacroStepTest, LinesParseIntoVerbArgumentsAndCommentAndWriteBackInOneForm) {
    struct Case {
        std::string line, verb, args, comment, written;
    };
    // A comment starts at the first # or // outside quotes, and an unclosed quote runs to the end
    // of the line, so the # after it stays text. A single slash starts nothing. When the mark
    // opens the line, the verb is # and the note's text goes to Args, leaving Comment empty.
    // Writing back lowers the verb's case, trims the spaces and puts two spaces and a # before the
    // comment.
    const std::vector<Case> cases{
        {"say \"a # b\" // hi there", "say", "\"a # b\"", "hi there", "say \"a # b\"  # hi there"},
        {"  UseObject   0x40001234   #  item 0x0F3F 0 0x40001234 arrows ", "useobject", "0x40001234",
         "item 0x0F3F 0 0x40001234 arrows", "useobject 0x40001234  # item 0x0F3F 0 0x40001234 arrows"},
        {"canceltarget", "canceltarget", "", "", "canceltarget"},
        {"# a note", "#", "a note", "", "# a note"},
        {"// only a comment", "#", "only a comment", "", "# only a comment"},
        {"#", "#", "", "", "#"},
        {"pause 500#tight", "pause", "500", "tight", "pause 500  # tight"},
        {"say \"unclosed # quote", "say", "\"unclosed # quote", "", "say \"unclosed # quote"},
        {"moveitem a/b backpack", "moveitem", "a/b backpack", "", "moveitem a/b backpack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MacroStep step = Step(c.line);
        EXPECT_EQ(S(step.Verb), c.verb);
        EXPECT_EQ(S(step.Args), c.args);
        EXPECT_EQ(S(step.Comment), c.comment);
        EXPECT_EQ(S(step.get_Line()), c.written);
        EXPECT_EQ(MacroStep::Parse(step.get_Line()), step) << "the written line reads back the same";
    }
    EXPECT_FALSE(MacroStep::Parse(u"   \t "));
    // Gives the index of the comment mark, or -1 for none. In the next line the # at index 5 is
    // inside quotes, so the // at index 8 is the one found.
    EXPECT_EQ(MacroStep::CommentAt(u"say \"#\" x"), -1);
    EXPECT_EQ(MacroStep::CommentAt(u"say \"#\" //x"), 8);
}

TEST(MacroStepTest, TokensSplitAtSpacesAndCommasAndKeepQuotedTexts) {
    // The comma in "hello, you" is inside quotes and doesn't split, while the one in 2,3 does. The
    // last quote is never closed, so its text runs to the end and still counts as quoted.
    const auto tokens = MacroStep(u"say", u"\"hello, you\" 2,3  \"open").Tokens();
    const std::vector<MacroStep::Token> expected{{u"hello, you", true}, {u"2", false}, {u"3", false}, {u"open", true}};
    EXPECT_EQ(tokens, expected);
    // A quote also ends the token before it, so a word with a quoted middle becomes three tokens.
    EXPECT_EQ(MacroStep(u"say", u"a\"b\"c").Tokens(),
              (std::vector<MacroStep::Token>{{u"a", false}, {u"b", true}, {u"c", false}}));
    // Double quotes inside become single ones, since they would close the text early. The carriage
    // return and the line feed each turn into a space, hence the two spaces before now.
    EXPECT_EQ(MacroStep::Quote(u" say \"hi\"\r\nnow "), u"\"say 'hi'  now\"");
    // Starts at token 1, leaving out the first, and puts the quotes back around quoted tokens so
    // that they still read as texts.
    EXPECT_EQ(MacroStep::ToArray(tokens, 1), (std::vector<std::u16string>{u"2", u"3", u"\"open\""}));
}

TEST(MacroStepTest, TheEditTextOfTextVerbsIsTheirFirstTextAndKeepsTheOtherArguments) {
    MacroStep say = Step("say \"old\" 2  # why");
    EXPECT_EQ(say.get_EditText(), u"old");
    // Only the first text is replaced, trimmed and quoted again; the 2 after it and the comment
    // stay.
    say.SetEditText(u"  new \"one\"  ");
    EXPECT_EQ(say.Args, u"\"new 'one'\" 2");
    EXPECT_EQ(say.Comment, u"why");

    // With no argument yet the edit text is empty, and setting it adds the first one.
    MacroStep cast = Step("cast");
    EXPECT_EQ(cast.get_EditText(), u"");
    cast.SetEditText(u"Heal");
    EXPECT_EQ(cast.Args, u"\"Heal\"");

    MacroStep note = Step("# old");
    // A note is written without quotes, and its line break becomes a space because a step must
    // stay on one line.
    note.SetEditText(u" two\nlines ");
    EXPECT_EQ(note.get_Line(), u"# two lines");

    // useobject takes its argument as it stands, so the edit text is written trimmed but without
    // quotes.
    MacroStep use = Step("useobject backpack");
    EXPECT_EQ(use.get_EditText(), u"backpack");
    use.SetEditText(u" 0x40000001\n");
    EXPECT_EQ(use.Args, u"0x40000001");
}

TEST(MacroStepTest, TimedWaitsReadTheirDefaultsAndLimitsAndWriteBackTheTime) {
    struct Case {
        std::string line;
        std::int32_t ms;
    };
    // A missing time gives the verb's default: 0 for pause and 5000 for the two waits. Fractions
    // are cut, so 1500.9 gives 1500, negative or unreadable times give 0, and a time too large
    // stops at the int32 maximum of 2147483647. A pause with two arguments also reads as 0, while
    // waitforgump takes its second argument as the time when it has two.
    const std::vector<Case> cases{
        {"pause", 0},           {"waitfortarget", 5000},    {"waitforgump", 5000},    {"pause 10 20", 0},
        {"pause 1e3", 1000},    {"pause -5", 0},            {"pause soon", 0},        {"pause 1500.9", 1500},
        {"pause 99999999999", 2147483647}, {"waitforgump 0x1234 2500", 2500}, {"waitfortarget 3000", 3000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Step(c.line).get_WaitMs(), c.ms) << c.line;
    // Only waits whose length can be edited count as timed; waitforjournal is a wait too, but not
    // one of these.
    EXPECT_TRUE(Step("waitforgump").get_IsTimedWait());
    EXPECT_FALSE(Step("waitforjournal \"x\"").get_IsTimedWait());

    // With two arguments the time is the second, so the window's number must survive the change.
    MacroStep gump = Step("waitforgump 0x1234 5000");
    gump.SetWaitMs(4000);
    EXPECT_EQ(gump.Args, u"0x1234 4000");
    // A lone number this size is taken as the time and replaced, not kept as a window with a time
    // added after it.
    MacroStep alone = Step("waitforgump 5000");
    alone.SetWaitMs(4000);
    EXPECT_EQ(alone.Args, u"4000");
    // A pause keeps a single argument, so both old ones go, and the negative time is raised to 0.
    MacroStep pause = Step("pause 10 20");
    pause.SetWaitMs(-3);
    EXPECT_EQ(pause.Args, u"0");
}

TEST(MacroStepTest, TheThingNoteIsWrittenAndReadBack) {
    // The name goes into a comment on one line, so line breaks and # become spaces: "\r\n#" turns
    // into the three spaces before x. The graphic is padded to four hex digits, and longer ones,
    // as in the next check, are kept whole.
    EXPECT_EQ(MacroStep::ThingNote(0xF3F, 0, 0x40001234, u"  arrows\r\n#x "), u"item 0x0F3F 0 0x40001234 arrows   x");
    EXPECT_EQ(MacroStep::ThingNote(0x12345, 33, 0x5, u""), u"item 0x12345 33 0x5");

    // After the three numbers the rest of the comment is the name, with its inner double space
    // kept.
    const auto thing = Step("useobject 0x40001234  # item 0x0F3F 7 0x40001234 bundle of  arrows").get_NamedThing();
    ASSERT_TRUE(thing);
    EXPECT_EQ(*thing, (MacroStep::NamedThing{u"bundle of  arrows", 0xF3F, 7, 0x40001234}));
    EXPECT_EQ(Step("useobject 1  # item 0x1 2 3").get_NamedThing(), (MacroStep::NamedThing{u"", 1, 2, 3}));
    // A note needs the lower-case word item and three numbers that aren't negative. Anything else
    // is an ordinary comment and names no thing.
    for (const char* line : {"useobject 1  # item 0x1 2", "useobject 1  # Item 0x1 2 3", "useobject 1  # item 0x1 x 3",
                             "useobject 1  # item 0x1 -2 3", "useobject 1"})
        EXPECT_FALSE(Step(line).get_NamedThing()) << line;

    // Accepts decimal with a sign and hex with 0x in either case, and allows spaces around the
    // number. The whole text has to be a number, so a bare 0x or trailing letters fail.
    std::int64_t value = 0;
    EXPECT_TRUE(MacroStep::TryNumber(u"0XfF", value));
    EXPECT_EQ(value, 255);
    EXPECT_TRUE(MacroStep::TryNumber(u" -12 ", value));
    EXPECT_EQ(value, -12);
    EXPECT_FALSE(MacroStep::TryNumber(u"0x", value));
    EXPECT_FALSE(MacroStep::TryNumber(u"12a", value));
}

TEST(MacroStepTest, AStepWithANoteSwitchesBetweenTheObjectAndItsKind) {
    MacroStep step = Step("useobject 0x40001234  # item 0x0F3F 0 0x40001234 arrows");
    ASSERT_TRUE(step.get_CanPickKind());
    // The new arguments come from the note: its graphic 0x0F3F and its second number 0. The note
    // itself stays, which is what lets the switch back below restore the object's serial.
    step.SetByKind(true);
    EXPECT_EQ(step.get_Line(), u"usetype 0x0F3F 0  # item 0x0F3F 0 0x40001234 arrows");
    EXPECT_TRUE(step.get_ByKind());
    // Asking for the state the step is already in changes nothing.
    step.SetByKind(true);
    EXPECT_EQ(step.Verb, u"usetype");
    step.SetByKind(false);
    EXPECT_EQ(step.get_Line(), u"useobject 0x40001234  # item 0x0F3F 0 0x40001234 arrows");

    MacroStep target = Step("target 0x5  # item 0x190 33 0x5 a rat");
    target.SetByKind(true);
    // The graphic is written anew with four digits in the arguments, while the note keeps the
    // 0x190 it was given.
    EXPECT_EQ(target.get_Line(), u"targettype 0x0190 33  # item 0x190 33 0x5 a rat");

    // Each line lacks one thing the switch needs: a note, a graphic other than 0, a serial other
    // than 0, or a verb that has both forms, which attack has not.
    for (const char* line : {"useobject 0x40001234", "useobject 0x1  # item 0x0 0 0x1 nothing",
                             "usetype 0x0F3F 0  # item 0x0F3F 0 0x0 arrows", "attack 0x1  # item 0x1 0 0x1 x"}) {
        MacroStep fixed = Step(line);
        EXPECT_FALSE(fixed.get_CanPickKind()) << line;
        // Asks for the opposite state, so a step that can't switch must ignore the call and stay
        // exactly as parsed.
        fixed.SetByKind(!fixed.get_ByKind());
        EXPECT_EQ(fixed, Step(line)) << line;
    }
}

TEST(AssistantMacroTest, OnlyTheMarkerOnTheFirstLineMakesAMacro) {
    // Case, spaces around the marker and one space after the # don't matter. The list below shows
    // what does: two spaces after the #, further words on the line, or a marker that isn't on the
    // first line.
    for (const char* text : {"#macro", "#MACRO\nsay \"x\"", "  # Macro  \r\nsay \"x\"", "#macro\r\n"})
        EXPECT_TRUE(AssistantMacro::IsMacro(U(text))) << text;
    for (const char* text : {"#macro now", "#  macro", "say \"x\"\n#macro", "", "#macros"})
        EXPECT_FALSE(AssistantMacro::IsMacro(U(text))) << text;
    // No text at all is accepted as input and is simply not a macro.
    EXPECT_FALSE(AssistantMacro::IsMacro(std::nullopt));
    AssistantMacro macro;
    EXPECT_FALSE(AssistantMacro::TryParse(std::nullopt, macro));
}

TEST(AssistantMacroTest, AWhileOneLoopAroundTheStepsIsTheRepeatFlag) {
    AssistantMacro macro;
    // The text mixes all three line endings and has a blank line, which is dropped. The loop lines
    // become the flag and not steps, so three notes remain. Notes outside the loop don't stop it
    // from counting as the repeat, but writing moves them inside.
    ASSERT_TRUE(AssistantMacro::TryParse(u"#macro\r\n# first\rwhile 1\n\n   # inside\nendwhile\n# after", macro));
    EXPECT_TRUE(macro.Repeat);
    ASSERT_EQ(macro.Steps.size(), 3u);
    EXPECT_EQ(macro.ToText(), u"#macro\nwhile 1\n    # first\n    # inside\n    # after\nendwhile\n");

    // A loop that holds only a note is still the repeat loop, and the written form must read back
    // to the same steps.
    ASSERT_TRUE(AssistantMacro::TryParse(u"#macro\nwhile 1\n# note\nendwhile", macro));
    EXPECT_TRUE(macro.Repeat);
    EXPECT_EQ(macro.ToText(), u"#macro\nwhile 1\n    # note\nendwhile\n");
    AssistantMacro again;
    ASSERT_TRUE(AssistantMacro::TryParse(macro.ToText(), again));
    EXPECT_EQ(again.Steps, macro.Steps);

    // The closing word may carry no argument, and the pair must come in order, so a stray endwhile
    // before while is refused too.
    EXPECT_FALSE(AssistantMacro::TryParse(u"#macro\nwhile 1\nsay \"x\"\nendwhile 2", macro));
    EXPECT_FALSE(AssistantMacro::TryParse(u"#macro\nendwhile\nsay \"x\"\nwhile 1", macro));
    EXPECT_EQ(AssistantMacro().ToText(), u"#macro\n");
}

TEST(AssistantMacroTest, BlockWordsMakeATextNoMacroButOtherVerbsAreSteps) {
    AssistantMacro macro;
    // The verb isn't checked against a list, so an unknown one such as frobnicate is a step, and a
    // block word inside a note is only text.
    ASSERT_TRUE(AssistantMacro::TryParse(u"#macro\ncall \"x\"\nsysmsg \"hi\"\n# if\nfrobnicate 1", macro));
    EXPECT_EQ(macro.Steps.size(), 4u);
    EXPECT_FALSE(macro.Repeat);
    // Each word stands between two steps, so even while 1 can't pass as the loop around them all.
    // STOP shows that case makes no difference.
    for (const char* word : {"if hits < 5", "elseif 1", "else", "endif", "while 1", "endwhile", "for 3", "endfor",
                             "break", "continue", "STOP"})
        EXPECT_FALSE(AssistantMacro::TryParse(U(std::string("#macro\nsay \"a\"\n") + word + "\nsay \"b\""), macro))
            << word;
}

TEST(AssistantMacroTest, AMacroHoldsAtMostFiveHundredSteps) {
    std::string text = "#macro\n";
    for (int i = 0; i < 500; ++i)
        text += "pause " + std::to_string(i) + "\n";
    AssistantMacro macro;
    ASSERT_TRUE(AssistantMacro::TryParse(U(text), macro));
    EXPECT_EQ(macro.Steps.size(), 500u);
    // A full macro refuses the insert with -1 instead of an index.
    EXPECT_EQ(macro.Insert(0, MacroStep(u"pause")), -1);
    // substr(7) drops the "#macro\n" at the front, so the 500 steps can be wrapped in a loop. The
    // two loop lines don't count towards the bound, but the one extra step in the next line does.
    EXPECT_TRUE(AssistantMacro::TryParse(U("#macro\nwhile 1\n" + text.substr(7) + "endwhile\n"), macro));
    EXPECT_FALSE(AssistantMacro::TryParse(U(text + "pause 1\n"), macro));
}

TEST(AssistantMacroTest, StepsAreInsertedRemovedSwappedAndReplacedWithinBounds) {
    AssistantMacro macro = AssistantMacro::Of({}, false);
    // Insert clamps the index into the list and returns where the first new step went: 7 becomes 0
    // in an empty macro, -3 becomes 0, and 99 becomes 3 once three steps are there.
    EXPECT_EQ(macro.Insert(7, {MacroStep(u"a"), MacroStep(u"b")}), 0);
    EXPECT_EQ(macro.Insert(-3, MacroStep(u"c")), 0);
    EXPECT_EQ(macro.Insert(99, Steps("d", 3)), 3);
    ASSERT_EQ(macro.Steps.size(), 6u);
    macro.Steps[5] = MacroStep(u"f");
    // c a b d d f
    EXPECT_EQ(macro.Move(2, 3), 5);
    // Move takes an index and an offset and swaps the two steps, so f and b trade places while the
    // steps between them stay where they are.
    EXPECT_EQ(macro.Steps[2].Verb, u"f");
    EXPECT_EQ(macro.Steps[5].Verb, u"b");
    EXPECT_EQ(macro.Steps[3].Verb, u"d");
    // Refused moves give -1: a target before the start or past the end, an offset of 0, and last a
    // start outside the list even though its target, 5, would be valid.
    EXPECT_EQ(macro.Move(0, -1), -1);
    EXPECT_EQ(macro.Move(5, 1), -1);
    EXPECT_EQ(macro.Move(1, 0), -1);
    EXPECT_EQ(macro.Move(6, -1), -1);

    // Replace parses the new text as a line, so a // comment comes out in the # form.
    EXPECT_TRUE(macro.Replace(0, u"say \"x\"  // y"));
    EXPECT_EQ(macro.Steps[0].get_Line(), u"say \"x\"  # y");
    EXPECT_TRUE(macro.Replace(1, u"# if"));
    // A block word would make the saved text no macro, so it is refused. This and the two refusals
    // after it leave the old step in place, as the last check shows.
    EXPECT_FALSE(macro.Replace(1, u"if 1"));
    EXPECT_FALSE(macro.Replace(1, u"  "));
    EXPECT_FALSE(macro.Replace(6, u"say \"x\""));
    EXPECT_EQ(macro.Steps[1].get_Line(), u"# if");

    EXPECT_FALSE(macro.Remove(6));
    EXPECT_FALSE(macro.Remove(-1));
    EXPECT_TRUE(macro.Remove(0));
    EXPECT_EQ(macro.Steps.size(), 5u);
}

class AssistantMacrosTest : public ::testing::Test {
protected:
    // Each test gets a store in a scratch folder, so the names it lists are only the ones it
    // wrote.
    AssistantMacrosTest() : store(AssistantStore::FolderIn(TestSupport::ScratchDir("macros"))) {}
    AssistantStore store;
};

TEST_F(AssistantMacrosTest, TheStoreListsLoadsAndCreatesMacros) {
    ASSERT_TRUE(store.Write(u"Plain", u"say \"x\""));
    // This script has the marker but also a block word, so it is listed among the macros below and
    // yet can't be loaded as one.
    ASSERT_TRUE(store.Write(u"Loop", u"#macro\nif 1\nendif"));
    ASSERT_TRUE(store.Write(u"Heal", u"#macro\ncast \"Heal\"\n"));
    EXPECT_EQ(AssistantMacros::Names(store), (std::vector<std::u16string>{u"Heal", u"Loop"}));
    EXPECT_FALSE(AssistantMacros::Load(store, u"Loop"));
    EXPECT_FALSE(AssistantMacros::Load(store, u"Plain"));
    // Names are matched without regard to case, so heal finds Heal.
    ASSERT_TRUE(AssistantMacros::Load(store, u"heal"));
    EXPECT_EQ(AssistantMacros::Load(store, u"Heal")->Steps.front().Args, u"\"Heal\"");

    // A name in use is never written over. The new macro gets a number after the name, and the
    // name really used is returned, so callers must go on with that one.
    EXPECT_EQ(AssistantMacros::Create(store, u"Heal"), u"Heal 2");
    EXPECT_EQ(store.Read(u"Heal 2"), u"#macro\n");
    // No folder can be created under /proc, so the write fails and Create returns nothing.
    EXPECT_FALSE(AssistantMacros::Create(AssistantStore("/proc/no-such-folder"), u"X"));
}

TEST_F(AssistantMacrosTest, RecordedStepsReachAMacroAndNeverOverwriteAnotherScript) {
    ASSERT_TRUE(store.Write(u"Plain", u"say \"x\""));
    ASSERT_TRUE(store.Write(u"Loop", u"#macro\nwhile hits\nendwhile"));
    ASSERT_TRUE(store.Write(u"Short", u"#macro\nwhile 1\npause 1\npause 2\nendwhile"));

    // The lower-case name meets the script Plain, which is not a macro, so the steps go to a new
    // "plain 2". The index 3 is clamped to 0 because that macro starts empty.
    EXPECT_EQ(AssistantMacros::Insert(store, u"plain", 3, Steps("attack", 2)), u"plain 2");
    EXPECT_EQ(store.Read(u"Plain"), u"say \"x\"");
    EXPECT_EQ(store.Read(u"plain 2"), u"#macro\nattack\nattack\n");
    // The marker alone is not enough: a script that can't be parsed as a macro is left alone just
    // like a plain one.
    EXPECT_EQ(AssistantMacros::Insert(store, u"Loop", 0, Steps("warmode", 1)), u"Loop 2");
    EXPECT_EQ(store.Read(u"Loop"), u"#macro\nwhile hits\nendwhile");
    // A free name creates the macro under that very name.
    EXPECT_EQ(AssistantMacros::Insert(store, u"Fresh", 4, Steps("warmode", 1)), u"Fresh");

    // An existing macro is changed in place: the step goes in at index 1, between the pauses, and
    // the repeat loop is kept. The file is rewritten in the standard form, so its steps gain the
    // indent.
    EXPECT_EQ(AssistantMacros::Insert(store, u"Short", 1, {MacroStep(u"say", u"\"hi\"")}), u"Short");
    EXPECT_EQ(store.Read(u"Short"), u"#macro\nwhile 1\n    pause 1\n    say \"hi\"\n    pause 2\nendwhile\n");
    // A name with a slash can't be a script's name, so nothing is stored and no name comes back.
    EXPECT_FALSE(AssistantMacros::Insert(store, u"bad/name", 0, Steps("warmode", 1)));
}

TEST_F(AssistantMacrosTest, StepsBeyondTheBoundAreCutToWhatFits) {
    ASSERT_TRUE(AssistantMacros::Insert(store, u"Big", 0, Steps("pause", 495)));
    // The steps carry different texts, so the checks can tell which of them were kept.
    std::vector<MacroStep> recorded;
    for (int i = 0; i < 10; ++i)
        recorded.emplace_back(u"say", U("\"" + std::to_string(i) + "\""));
    // With 495 steps there is room for 5, so the first five of the ten go in, "0" to "4", at
    // indexes 495 to 499, and the rest are dropped.
    EXPECT_EQ(AssistantMacros::Insert(store, u"Big", 495, recorded), u"Big");
    const auto macro = AssistantMacros::Load(store, u"Big");
    ASSERT_TRUE(macro);
    ASSERT_EQ(macro->Steps.size(), 500u);
    EXPECT_EQ(macro->Steps[495].Args, u"\"0\"");
    EXPECT_EQ(macro->Steps[499].Args, u"\"4\"");
    // On a full macro nothing is added, yet the name is still returned, so a returned name doesn't
    // mean that every step was stored.
    EXPECT_EQ(AssistantMacros::Insert(store, u"Big", 0, recorded), u"Big");
    EXPECT_EQ(AssistantMacros::Load(store, u"Big")->Steps.size(), 500u);
}

} // namespace
