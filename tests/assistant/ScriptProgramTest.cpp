// The script language: tokens, numbers, every statement and block rule with the instruction list
// it gives, conditions with their limits, evaluation, and every parse error in both languages with
// its line; the worked examples and the manuals' example script among them.
#include "assistant/script/ScriptProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assistant/AssistantTexts.h"
#include "assistant/script/ScriptRun.h"
#include "core/Utf.h"
#include "tests/assistant/ScriptTestHost.h"

namespace {

using ScriptTest::FakeHost;
using ScriptTest::U;
using Op = ScriptProgram::Op;
using Kind = ScriptProgram::TokenKind;

// Texts come out in quotes and numbers bare, so a listing tells the text "2" from the number 2.
// Numbers lose their spelling: 0x0EED prints as 3821.
std::string Value(const ScriptValue& v) {
    return v.Text ? "\"" + Utf::ToUtf8(*v.Text) + "\"" : Utf::ToUtf8(ScriptText::Format(v.Number));
}

// Writes a condition tree back as text, recursing into its operands. Joins and not get
// parentheses, so the output shows how the parser grouped them: "dead and hidden or war" would
// read "((dead and hidden) or war)".
std::string Expr(const ScriptProgram::Expr& e) {
    if (auto* literal = dynamic_cast<const ScriptProgram::Literal*>(&e))
        return Value(literal->Value);
    if (auto* read = dynamic_cast<const ScriptProgram::ReadExpr*>(&e)) {
        std::string text = Utf::ToUtf8(read->Name);
        // The opening bracket is written before the first argument and the closing one after the
        // last, so a reading without arguments stays a bare name: hits, but gumpexists(7).
        for (std::size_t i = 0; i < read->Args.size(); ++i)
            text += (i ? "," : "(") + Value(read->Args[i]) + (i + 1 == read->Args.size() ? ")" : "");
        return text;
    }
    if (auto* no = dynamic_cast<const ScriptProgram::NotExpr*>(&e))
        return "not(" + Expr(*no->Operand) + ")";
    if (auto* join = dynamic_cast<const ScriptProgram::JoinExpr*>(&e))
        return "(" + Expr(*join->Left) + (join->And ? " and " : " or ") + Expr(*join->Right) + ")";
    // Comparison is the last kind left. The cast is to a reference, so any other kind of
    // expression throws std::bad_cast and fails the test instead of printing something wrong.
    auto& compare = dynamic_cast<const ScriptProgram::CompareExpr&>(e);
    return Expr(*compare.Left) + " " + Utf::ToUtf8(compare.Operator) + " " + Expr(*compare.Right);
}

// One line an instruction: "L<line> <op> ...".
std::vector<std::string> Listing(const ScriptProgram& program) {
    std::vector<std::string> lines;
    for (const ScriptProgram::Statement& s : program.Statements) {
        std::string text = "L" + std::to_string(s.Line) + " ";
        // Targets are instruction indexes counted from 0, while the L numbers are script lines
        // counted from 1. In "L1 Test x ->3" the jump goes to the fourth instruction, whatever
        // line that one came from.
        const std::string to = " ->" + std::to_string(s.Target);
        switch (s.Op) {
        case Op::Nop: text += "Nop"; break;
        case Op::Jump: text += "Jump" + to; break;
        case Op::Test: text += "Test " + Expr(*s.Condition) + to; break;
        case Op::For: text += "For " + std::to_string(s.Count) + to; break;
        case Op::EndFor: text += "EndFor" + to; break;
        // A break carries two places: the index of its loop's first instruction, and the target
        // behind the loop where the run goes on.
        case Op::Break: text += "Break head " + std::to_string(s.LoopHead) + to; break;
        case Op::Stop: text += "Stop"; break;
        case Op::Pause: text += "Pause " + std::to_string(s.Count); break;
        // The number after the condition is the wait's time limit, listed as -1 when waituntil is
        // given none.
        case Op::Wait: text += "Wait " + Expr(*s.Condition) + " " + std::to_string(s.Count); break;
        case Op::Call: text += "Call " + Utf::ToUtf8(s.Name); break;
        case Op::Command:
            text += "Command " + Utf::ToUtf8(s.Name);
            for (const ScriptValue& arg : s.Args)
                text += " " + Value(arg);
            break;
        }
        lines.push_back(text);
    }
    return lines;
}

// A parse error leaves here as an exception and fails the calling test, so this is for scripts
// that must parse; ErrorOf is for the others.
std::vector<std::string> Parsed(const std::string& script) {
    FakeHost host;
    return Listing(ScriptProgram::Parse(U(script), host));
}

// The English and Portuguese texts of the script's parse error; empty when it parses.
std::pair<std::string, std::string> ErrorOf(const std::string& script) {
    // The fake host supplies the names the parser may accept. Scripts in this file use x and y as
    // known readings, while a is unknown to it and gives the "unknown name" error.
    FakeHost host;
    try {
        ScriptProgram::Parse(U(script), host);
    } catch (const ScriptError& error) {
        return {Utf::ToUtf8(error.Text(false)), Utf::ToUtf8(error.Text(true))};
    }
    // A pair of empty strings stands for a script that parsed, which lets the limit tests compare
    // with "" for success.
    return {};
}

TEST(ScriptProgramTest, TokensFollowTheLineRules) {
    // The expected tokens hold kind and text together, because the same letters can be of two
    // kinds: x is a Word, "x" in quotes a Text.
    struct Case {
        std::string line;
        std::vector<std::pair<Kind, std::string>> tokens;
    };
    // A # within quotes is kept and one outside starts a comment. Two slashes do so only at the
    // start of a word, so "a//b" stays one word while "x // rest" is cut. A comma separates like a
    // blank, and a single = is stored as ==, so later stages know one sign for equality.
    const std::vector<Case> cases = {
        {"if hits<50", {{Kind::Word, "if"}, {Kind::Word, "hits"}, {Kind::Operator, "<"}, {Kind::Number, "50"}}},
        {"if hits < 50", {{Kind::Word, "if"}, {Kind::Word, "hits"}, {Kind::Operator, "<"}, {Kind::Number, "50"}}},
        {"a,b", {{Kind::Word, "a"}, {Kind::Word, "b"}}},
        {"say \"a # b\" # note", {{Kind::Word, "say"}, {Kind::Text, "a # b"}}},
        {"say x # note", {{Kind::Word, "say"}, {Kind::Word, "x"}}},
        {"// note", {}},
        {"a//b", {{Kind::Word, "a//b"}}},
        {"x // rest", {{Kind::Word, "x"}}},
        {"x = 3", {{Kind::Word, "x"}, {Kind::Operator, "=="}, {Kind::Number, "3"}}},
        {"a<=b>=c!=d==e", {{Kind::Word, "a"}, {Kind::Operator, "<="}, {Kind::Word, "b"}, {Kind::Operator, ">="},
                           {Kind::Word, "c"}, {Kind::Operator, "!="}, {Kind::Word, "d"}, {Kind::Operator, "=="},
                           {Kind::Word, "e"}}},
        {"(not(x))", {{Kind::Open, "("}, {Kind::Word, "not"}, {Kind::Open, "("}, {Kind::Word, "x"},
                      {Kind::Close, ")"}, {Kind::Close, ")"}}},
        {"say \"\"", {{Kind::Word, "say"}, {Kind::Text, ""}}},
        // A no-break space and an ideographic space separate like blanks.
        {"a\u00a0b\u3000c\td", {{Kind::Word, "a"}, {Kind::Word, "b"}, {Kind::Word, "c"}, {Kind::Word, "d"}}},
    };
    for (const Case& c : cases) {
        const std::vector<ScriptProgram::Token> tokens = ScriptProgram::Tokens(U(c.line));
        std::vector<std::pair<Kind, std::string>> got;
        for (const auto& t : tokens)
            got.emplace_back(t.Kind, Utf::ToUtf8(t.Text));
        EXPECT_EQ(got, c.tokens) << c.line;
    }
}

TEST(ScriptProgramTest, NumbersAreHexOrInvariantDecimalsWithoutExponent) {
    // Hex goes up to 0xFFFFFFFF; one more, 0x100000000, is no number. Signs and a leading point
    // are taken, but an exponent, a thousands comma, a second point or a sign without digits is
    // not.
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"0x1F", 31},       {"0X0eed", 0x0EED},   {"0xFFFFFFFF", 4294967295.0}, {"0x100000000", std::nullopt},
        {"0xZZ", std::nullopt}, {"0x", std::nullopt}, {"12", 12},            {"-3", -3},
        {"+4", 4},          {"1.5", 1.5},         {".5", 0.5},               {"-1.5", -1.5},
        {"1e3", std::nullopt}, {"1,000", std::nullopt}, {"1.2.3", std::nullopt}, {"-", std::nullopt},
        {".", std::nullopt}, {"x1", std::nullopt}, {"0", 0},
    };
    // The optional itself is compared, so a word that is no number cannot pass for the number 0.
    for (const auto& [word, number] : cases)
        EXPECT_EQ(ScriptProgram::TryNumber(U(word)), number) << word;
    // Too many digits for a float: an infinity, as the value would be.
    EXPECT_EQ(ScriptProgram::TryNumber(U(std::string(400, '9'))), std::numeric_limits<double>::infinity());
}

TEST(ScriptProgramTest, TheWorkedExamplesGiveTheirInstructionLists) {
    // When "not dead" fails, the test goes to index 10, one past the last instruction, which is
    // the end of the program. When mana is below 20, index 1 goes to 6, the first instruction of
    // the else part; the jump at 5 carries the other branch over it to the Nop at 8 that endif
    // leaves. The jump at 9 returns to the loop's test.
    EXPECT_EQ(Parsed("while not dead\n"
                     "  if mana >= 20\n"
                     "    cast \"Magic Arrow\"\n"
                     "    waitfortarget 3000\n"
                     "    target self\n"
                     "  else\n"
                     "    useskill \"Meditation\"\n"
                     "    waituntil mana >= maxmana 60000\n"
                     "  endif\n"
                     "endwhile"),
              (std::vector<std::string>{"L1 Test not(dead) ->10", "L2 Test mana >= 20 ->6",
                                        "L3 Command cast \"Magic Arrow\"", "L4 Wait targeting 3000",
                                        "L5 Command target \"self\"", "L6 Jump ->8", "L7 Command useskill \"Meditation\"",
                                        "L8 Wait mana >= maxmana 60000", "L9 Nop", "L10 Jump ->0"}));
    // Here continue jumps to the EndFor at index 5 and not to the head, so the round is closed in
    // the normal way. In a while loop it jumps to the test at the head instead.
    EXPECT_EQ(Parsed("for 3\nif x\ncontinue\nendif\nsay \"a\"\nendfor"),
              (std::vector<std::string>{"L1 For 3 ->6", "L2 Test x ->3", "L3 Jump ->5", "L4 Nop",
                                        "L5 Command say \"a\"", "L6 EndFor ->0"}));
}

// Shows what each statement turns into, including words that share an instruction: waitfortarget,
// waitforgump, waitforjournal and waitforcliloc all become a Wait on a reading. Keywords and
// commands are matched without regard to case, and \n, \r\n and a lone \r each end a line.
TEST(ScriptProgramTest, StatementsAndBlocksGiveTheirInstructions) {
    // One string for each instruction and not for each line: blank and comment lines give none,
    // while an elseif gives two, the jump that ends the branch before it and its own test. In the
    // if/elseif/else case a false x goes to index 3, past the jump at 2, straight to the test of
    // y.
    struct Case {
        std::string script;
        std::vector<std::string> listing;
    };
    // Fractions are cut off, not rounded: "for 2.9" runs 2 times and "pause 1500.7" waits 1500. A
    // count too large for 64 bits is held at 9223372036854775807. A lone number after waitforgump
    // is the time limit, but with two the first is the gump. After waituntil a number goes to the
    // reading if that can take it, so "gumpexists 3000" has no limit, while in "hits > 5 2000" the
    // 2000 is the limit.
    const std::vector<Case> cases = {
        {"", {}},
        {"\n\n   \n# only a comment", {}},
        {"If hits > 3\r\nsay 1\r\nEndIf", {"L1 Test hits > 3 ->2", "L2 Command say 1", "L3 Nop"}},
        {"Say \"Hi\"\rsAy there", {"L1 Command say \"Hi\"", "L2 Command say \"there\""}},
        {"if x\nsay 1\nelseif y\nsay 2\nelse\nsay 3\nendif",
         {"L1 Test x ->3", "L2 Command say 1", "L3 Jump ->7", "L3 Test y ->6", "L4 Command say 2", "L5 Jump ->7",
          "L6 Command say 3", "L7 Nop"}},
        {"if x\nelseif y\nendif", {"L1 Test x ->2", "L2 Jump ->3", "L2 Test y ->3", "L3 Nop"}},
        {"while 1\nif x\nbreak\nendif\nendwhile",
         {"L1 Test 1 ->5", "L2 Test x ->3", "L3 Break head 0 ->5", "L4 Nop", "L5 Jump ->0"}},
        {"while 1\ncontinue\nendwhile", {"L1 Test 1 ->3", "L2 Jump ->0", "L3 Jump ->0"}},
        {"for 0\nendfor", {"L1 For 0 ->2", "L2 EndFor ->0"}},
        {"for 2.9\nbreak\nendfor", {"L1 For 2 ->3", "L2 Break head 0 ->3", "L3 EndFor ->0"}},
        {"for 99999999999999999999\nendfor", {"L1 For 9223372036854775807 ->2", "L2 EndFor ->0"}},
        {"stop\npause 0\npause 1500.7", {"L1 Stop", "L2 Pause 0", "L3 Pause 1500"}},
        {"call helper\ncall \"My Script\"", {"L1 Call helper", "L2 Call My Script"}},
        {"waitfortarget\nwaitfortarget 100\nwaitfortarget -1",
         {"L1 Wait targeting 5000", "L2 Wait targeting 100", "L3 Wait targeting -1"}},
        {"waitforgump\nwaitforgump 500\nwaitforgump 7 500",
         {"L1 Wait gumpexists 5000", "L2 Wait gumpexists 500", "L3 Wait gumpexists(7) 500"}},
        {"waitforjournal \"ore\"\nwaitforjournal \"ore\" -1",
         {"L1 Wait injournal(\"ore\") 5000", "L2 Wait injournal(\"ore\") -1"}},
        {"waitforcliloc 501234 200", {"L1 Wait incliloc(501234) 200"}},
        {"waituntil hits > 5\nwaituntil gumpexists 3000\nwaituntil hits > 5 2000",
         {"L1 Wait hits > 5 -1", "L2 Wait gumpexists(3000) -1", "L3 Wait hits > 5 2000"}},
        {"if not x < y\nendif", {"L1 Test not(x < y) ->1", "L2 Nop"}},
        {"if dead and hidden or not poisoned and (war or mounted)\nendif",
         {"L1 Test ((dead and hidden) or (not(poisoned) and (war or mounted))) ->1", "L2 Nop"}},
        {"if HITS >= maxhits\nendif", {"L1 Test hits >= maxhits ->1", "L2 Nop"}},
        {"while findtype 0x0EED any backpack 5 and distance self < 3\nendwhile",
         {"L1 Test (findtype(3821,\"any\",\"backpack\",5) and distance(\"self\") < 3) ->2", "L2 Jump ->0"}},
        {"if \"abc\" == \"\" or timedout\nendif", {"L1 Test (\"abc\" == \"\" or timedout) ->1", "L2 Nop"}},
        {"usetype 0x0EED any backpack", {"L1 Command usetype 3821 \"any\" \"backpack\""}},
        {"walkto 10 20", {"L1 Command walkto 10 20"}},
    };
    // The condition cases fix the binding order: a comparison binds tightest, then not, then and,
    // then or. So "not x < y" is not(x < y), and the dead/hidden case joins its two and groups
    // with the or.
    for (const Case& c : cases)
        EXPECT_EQ(Parsed(c.script), c.listing) << c.script;
}

TEST(ScriptProgramTest, EveryParseErrorHasItsTextsAndLine) {
    // An empty Portuguese text means that it is not compared for this script.
    struct Case {
        std::string script;
        std::string english;
        std::string portuguese;
    };
    const std::vector<Case> cases = {
        {"say \"open", "Line 1: a text is missing its closing quote", "Linha 1: falta fechar as aspas de um texto"},
        {"\nif x ! 3\nendif", "Line 2: \"!\" alone means nothing; write \"not\" or \"!=\"",
         "Linha 2: \"!\" sozinho não quer dizer nada; escreva \"not\" ou \"!=\""},
        {"if x <> 3\nendif", "Line 1: \">\" was not expected here", "Linha 1: \">\" não era esperado aqui"},
        {"if x < y < z\nendif", "Line 1: \"<\" was not expected here", "Linha 1: \"<\" não era esperado aqui"},
        {"\"say\" 1", "Line 1: \"say\" was not expected here", "Linha 1: \"say\" não era esperado aqui"},
        {"say (", "Line 1: \"(\" was not expected here", "Linha 1: \"(\" não era esperado aqui"},
        {"stop now", "Line 1: \"now\" was not expected here", "Linha 1: \"now\" não era esperado aqui"},
        {"waitforgump 1 2 3", "Line 1: \"3\" was not expected here", "Linha 1: \"3\" não era esperado aqui"},
        {"if x < not y\nendif", "Line 1: \"not\" was not expected here", "Linha 1: \"not\" não era esperado aqui"},
        {"if x and or y\nendif", "Line 1: \"or\" was not expected here", "Linha 1: \"or\" não era esperado aqui"},
        {"endif", "Line 1: \"endif\" without its \"if\"", "Linha 1: \"endif\" sem o seu \"if\""},
        {"Else", "Line 1: \"else\" without its \"if\"", "Linha 1: \"else\" sem o seu \"if\""},
        {"while x\nelseif y", "Line 2: \"elseif\" without its \"if\"", "Linha 2: \"elseif\" sem o seu \"if\""},
        {"while x\nif y\nendwhile", "Line 3: \"endwhile\" without its \"while\"",
         "Linha 3: \"endwhile\" sem o seu \"while\""},
        {"while x\nendfor", "Line 2: \"endfor\" without its \"for\"", "Linha 2: \"endfor\" sem o seu \"for\""},
        {"if x\nelse\nelse", "Line 3: \"else\" after \"else\"", "Linha 3: \"else\" depois de \"else\""},
        {"if x\nelse\nelseif y", "Line 3: \"elseif\" after \"else\"", "Linha 3: \"elseif\" depois de \"else\""},
        {"if x\nbreak\nendif", "Line 2: \"break\" outside a loop", "Linha 2: \"break\" fora de um laço"},
        {"continue", "Line 1: \"continue\" outside a loop", "Linha 1: \"continue\" fora de um laço"},
        {"say 1\nsay 2\nif hits > 3\n" + std::string(37, '\n'), "Line 3: \"if\" is never closed",
         "Linha 3: \"if\" nunca é fechado"},
        {"for 2\nwhile x\nendwhile", "Line 1: \"for\" is never closed", "Linha 1: \"for\" nunca é fechado"},
        {"for x", "Line 1: \"for\" needs how many times, as a number", "Linha 1: \"for\" precisa de quantas vezes, em número"},
        {"for -1", "Line 1: \"for\" needs how many times, as a number", "Linha 1: \"for\" precisa de quantas vezes, em número"},
        {"pause", "Line 1: \"pause\" needs a time in milliseconds", "Linha 1: \"pause\" precisa de um tempo em milissegundos"},
        {"pause -5", "Line 1: \"pause\" needs a time in milliseconds", "Linha 1: \"pause\" precisa de um tempo em milissegundos"},
        {"waitforcliloc \"x\"", "Line 1: \"waitforcliloc\" needs the number of the message to wait for",
         "Linha 1: \"waitforcliloc\" precisa do número da mensagem a esperar"},
        {"waitforjournal hello", "Line 1: \"waitforjournal\" needs the text to wait for, in quotes",
         "Linha 1: \"waitforjournal\" precisa do texto a esperar, entre aspas"},
        {"call", "Line 1: \"call\" needs the name of a script", "Linha 1: \"call\" precisa do nome de um script"},
        {"call 12", "Line 1: \"call\" needs the name of a script", "Linha 1: \"call\" precisa do nome de um script"},
        {"Hits", "Line 1: \"Hits\" is a reading, not a command: use it in if, while or waituntil (if Hits ...)",
         "Linha 1: \"Hits\" é uma leitura, não um comando: use em if, while ou waituntil (if Hits ...)"},
        {"jump 3", "Line 1: unknown command \"jump\"", "Linha 1: comando desconhecido \"jump\""},
        {"if a < 3\nendif", "Line 1: unknown name \"a\"", "Linha 1: nome desconhecido \"a\""},
        {"if\nendif", "Line 1: a condition is missing", "Linha 1: falta a condição"},
        {"waituntil", "Line 1: a condition is missing", "Linha 1: falta a condição"},
        {"if hits >\nendif", "Line 1: the condition ends too soon", "Linha 1: a condição acaba cedo demais"},
        {"if (hits > 3\nendif", "Line 1: a \")\" is missing", "Linha 1: falta um \")\""},
        {"Say", "Line 1: \"Say\" takes 1 argument(s), and 0 came", "Linha 1: \"Say\" recebe 1 argumento(s), e vieram 0"},
        {"canceltarget now", "Line 1: \"canceltarget\" takes no argument, and 1 came",
         "Linha 1: \"canceltarget\" não recebe argumento, e vieram 1"},
        {"movetype 1 2", "Line 1: \"movetype\" takes 3 to 5 arguments, and 2 came",
         "Linha 1: \"movetype\" recebe de 3 a 5 argumentos, e vieram 2"},
        {"if DistanceTo 5\nendif", "Line 1: \"distanceto\" takes 2 argument(s), and 1 came", ""},
    };
    for (const Case& c : cases) {
        // Each script is parsed once and both languages are read from the same error, so the two
        // texts cannot come from different causes.
        const auto [english, portuguese] = ErrorOf(c.script);
        EXPECT_EQ(english, c.english) << c.script;
        if (!c.portuguese.empty()) {
            EXPECT_EQ(portuguese, c.portuguese) << c.script;
        }
    }
}

TEST(ScriptProgramTest, ConditionsNestThirtyTwoDeepAndJoinSixtyFourTimesALine) {
    // Puts the given number of parentheses around one reading, so nested(2) gives "if ((hits))"
    // and the depth is the only thing that varies.
    auto nested = [](int depth) {
        return "if " + std::string(std::size_t(depth), '(') + "hits" + std::string(std::size_t(depth), ')') + "\nendif";
    };
    // 32 is the deepest level accepted and 33 the first refused, so both sides of the limit are
    // held.
    EXPECT_EQ(ErrorOf(nested(32)).first, "");
    EXPECT_EQ(ErrorOf(nested(33)).first, "Line 1: the condition is nested too deep");
    // 32 parentheses alone would pass; the not inside them is the 33rd level, which shows that
    // both draw on the same limit.
    EXPECT_EQ(ErrorOf("if " + std::string(32, '(') + "not hits" + std::string(32, ')') + "\nendif").first,
              "Line 1: the condition is nested too deep")
        << "not and parentheses open at once";
    // Starts with or and then alternates, so 64 joins are 32 of each kind, and both kinds must
    // count towards the one limit.
    auto joined = [](int joins) {
        std::string line = "if hits";
        for (int i = 0; i < joins; ++i)
            line += i % 2 ? " and hits" : " or hits";
        return line;
    };
    EXPECT_EQ(ErrorOf(joined(64) + "\nendif").first, "");
    EXPECT_EQ(ErrorOf(joined(65) + "\nendif").first, "Line 1: the condition is too long");
    // substr(2) removes the leading "if", so the second line is a while with 64 joins of its own.
    // Together they make 128, which would fail if the count ran over the whole script.
    EXPECT_EQ(ErrorOf(joined(64) + "\n" + "while" + joined(64).substr(2) + "\nendwhile\nendif").first, "")
        << "the count starts again on each line";
    EXPECT_EQ(ErrorOf(joined(64) + "\nendif").second, "");
    EXPECT_EQ(ErrorOf(joined(65) + "\nendif").second, "Linha 1: a condição é longa demais");
    EXPECT_EQ(ErrorOf(nested(33)).second, "Linha 1: a condição tem parênteses demais");
}

// The example scripts of the manuals: every block after the heading of the example, in both
// languages, parses against the real table.
TEST(ScriptProgramTest, TheManualsExampleScriptsParse) {
    for (const bool pt : {false, true}) {
        const std::string manual(AssistantTexts::EmbeddedManual(pt));
        const std::size_t at = manual.find(pt ? "EXEMPLO\n" : "EXAMPLE\n");
        // An ASSERT, since without the heading the next line would search from npos and cut out a
        // piece that has nothing to do with the example.
        ASSERT_NE(at, std::string::npos);
        // Skips the heading line and takes everything to the end of the manual, so the example has
        // to be its last section: any text after it would be parsed as script.
        const std::string example = manual.substr(manual.find('\n', at) + 1);
        EXPECT_EQ(ErrorOf(example).first, "") << example;
        // Both languages must give ten instructions. Comments and blank lines add none, so the
        // number changes only when the example's statements do.
        EXPECT_EQ(Parsed(example).size(), 10u);
    }
}

TEST(ScriptProgramTest, ConditionsEvaluateTextuallyWhenASideIsTextAndJoinShortCircuits) {
    struct Case {
        std::string condition;
        double value;
    };
    // With a text on either side both become text and are compared without regard to case. So
    // "1.0" differs from 1, which is written "1", and "2" < "10" is false because the character 2
    // sorts after 1, while the numbers 2 < 10 compare as expected. 0.0001 is written "0" and
    // therefore equals that text. A join gives 1 or 0 and not the operand: "0 or 2" is 1.
    const std::vector<Case> cases = {
        {"\"1.0\" == 1", 0}, {"\"1\" == 1", 1}, {"\"ABC\" == \"abc\"", 1}, {"\"\" == 0", 0},
        {"not \"\"", 1},     {"not \"x\"", 0},  {"\"b\" > \"A\"", 1},       {"2 < 10", 1},
        {"\"2\" < \"10\"", 0}, {"1.5 == \"1.5\"", 1}, {"0.0001 == \"0\"", 1}, {"-0.0001 == \"0\"", 1},
        {"3 != 3", 0},       {"3 <= 3", 1},     {"3 >= 4", 0},             {"0 or 2", 1},
        {"1 and \"\"", 0},   {"(1)", 1},        {"0x10 == 16", 1},
    };
    for (const Case& c : cases) {
        FakeHost host;
        // A condition is parsed only as part of a statement, so it is wrapped in an if, whose Test
        // is instruction 0.
        const ScriptProgram program = ScriptProgram::Parse(U("if " + c.condition + "\nendif"), host);
        // The run holds an empty program because nothing is stepped here; it serves as the context
        // that Eval reads values through.
        ScriptRun run(std::make_shared<ScriptProgram>(), host);
        EXPECT_EQ(program.Statements[0].Condition->Eval(run).Number, c.value) << c.condition;
    }
    // and/or read their right side only when it can change the result.
    FakeHost host;
    // Zero makes the left side of "hits and mana" false and that of "not hits or stam" true, so
    // each join is settled before its right side.
    host.values[u"hits"] = ScriptValue::Of(0.0);
    const ScriptProgram program = ScriptProgram::Parse(u"if hits and mana\nendif\nif not hits or stam\nendif", host);
    ScriptRun run(std::make_shared<ScriptProgram>(), host);
    EXPECT_EQ(program.Statements[0].Condition->Eval(run).Number, 0);
    // Index 2 and not 1, because the first endif leaves a Nop between the two tests.
    EXPECT_EQ(program.Statements[2].Condition->Eval(run).Number, 1);
    // One read of hits for each condition; a mana or stam in this list would mean that a right
    // side was evaluated needlessly.
    EXPECT_EQ(host.reads, (std::vector<std::u16string>{u"hits", u"hits"}));
}

// This text form is also the one used when a number is compared with a text, so a change here
// alters how conditions come out.
TEST(ScriptProgramTest, ValuesFormatInvariantlyAndTellTheirTruth) {
    EXPECT_EQ(ScriptValue::Of(1.5).ToString(), u"1.5");
    EXPECT_EQ(ScriptValue::Of(2.0).ToString(), u"2");
    EXPECT_EQ(ScriptValue::Of(0.0001).ToString(), u"0");
    EXPECT_EQ(ScriptValue::Of(-0.0001).ToString(), u"0") << "no negative zero";
    EXPECT_EQ(ScriptValue::Of(-2.5).ToString(), u"-2.5");
    // Three decimals are kept, and large numbers get neither grouping signs nor an exponent.
    EXPECT_EQ(ScriptValue::Of(1234567.125).ToString(), u"1234567.125");
    // The truth of a text depends on whether it is empty and not on what it says, so the text "0"
    // is true while the number 0 is false. Any other number, negative ones included, is true.
    EXPECT_TRUE(ScriptValue::Of(u"0").IsTrue());
    EXPECT_FALSE(ScriptValue::Of(u"").IsTrue());
    EXPECT_FALSE(ScriptValue::Of(0.0).IsTrue());
    EXPECT_TRUE(ScriptValue::Of(-1.0).IsTrue());
}

TEST(ScriptProgramTest, ErrorsOfCalledScriptsNameTheScript) {
    const ScriptError error(u"boom", u"bum", 4, u"helper");
    EXPECT_EQ(error.Text(false), u"\"helper\", line 4: boom");
    EXPECT_EQ(error.Text(true), u"\"helper\", linha 4: bum");
    EXPECT_EQ(ScriptError(u"boom", u"bum").Text(false), u"boom");
}

} // namespace
