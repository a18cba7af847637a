// The interpreter and the runner with a fake host and a settable clock: the per-frame share, what
// Sent and Retry do to it, pauses and waits with timedout, for loops with break and continue, calls
// with their depth limit and parse cache, failures, the stop reasons in their order and the death
// rule, held and paused runs, and a start that does not parse.
#include "assistant/script/AssistantRunner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/Utf.h"
#include "tests/assistant/ScriptTestHost.h"

namespace {

using ScriptTest::FakeHost;
using ScriptTest::U;

// Holds one runner, its host and a clock that moves only when a test moves it, so every time limit
// can be hit to the millisecond. Tests call Start, then Frame, and read host.calls and stops.
class AssistantRunnerTest : public ::testing::Test {
protected:
    AssistantRunnerTest() {
        // Records every stop in order. Starting over a run that is still going also adds an entry,
        // Player, so tests that compare the whole list clear it first or let the run end.
        runner.Stopped = [this](AssistantStop reason) { stops.push_back(reason); };
    }

    // Starts the script at the current clock; fails the test when it does not parse.
    void Start(const std::string& script, bool dead = false) {
        // Start returns nothing on success. A failed ASSERT here leaves only this helper, so the
        // test itself goes on.
        const std::optional<ScriptError> error = runner.Start(u"test", U(script), host, dead, now);
        ASSERT_FALSE(error) << Utf::ToUtf8(error->Text(false));
    }
    // One frame `ms` after the last, alive and allowed.
    void Frame(std::int64_t ms = 16, bool dead = false) {
        // The clock moves before the tick, so Frame(0) steps the run at the very time it was
        // started.
        now += ms;
        runner.Tick(now, true, true, true, dead);
    }
    // Frames until the run ends, at most `limit`.
    int FramesToEnd(int limit = 1000) {
        int frames = 0;
        // Run is null once the script has ended. The limit keeps a script that does not end from
        // hanging the test.
        while (runner.Run && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    // Declared before runner and so destroyed after it: a run still going at the end of a test
    // does not outlive its host.
    FakeHost host;
    AssistantRunner runner;
    std::vector<AssistantStop> stops;
    std::int64_t now = 1000;
};

// Every line ends in a line feed, the last one too.
std::string Repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += line + "\n";
    return text;
}

TEST_F(AssistantRunnerTest, AFrameRunsAtMostFiftyInstructionsAndSentOrRetryEndsItsShare) {
    Start(Repeat("clearjournal", 60));
    Frame();
    // 60 commands need two frames: 50 in the first, the other 10 in the second, which also
    // finishes the run.
    EXPECT_EQ(host.calls.size(), 50u);
    Frame();
    EXPECT_EQ(host.calls.size(), 60u);
    EXPECT_EQ(stops, (std::vector<AssistantStop>{AssistantStop::Finished}));

    host.calls.clear();
    // The answers are used up one per command. Sent ends the share after one command although 49
    // more would fit.
    host.answers = {ScriptStep::Sent, ScriptStep::Sent};
    Start("say a\nsay b");
    Frame();
    EXPECT_EQ(host.calls.size(), 1u);
    Frame();
    EXPECT_EQ(host.calls.size(), 2u);

    host.calls.clear();
    // Three frames each run "say 1" once and get Retry. In the fourth it gets Done, and with the
    // answers used up "say 2" and "say 3" follow in the same frame.
    host.answers = {ScriptStep::Retry, ScriptStep::Retry, ScriptStep::Retry, ScriptStep::Done};
    Start("say 1\nsay 2\nsay 3");
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(runner.Line, 1) << "the line stays on the retried command";
    }
    Frame();
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"say", "say", "say", "say", "say", "say"}));
    // Calls 0 to 3 are the four tries of "say 1", so call 4 is the first with a 2.
    EXPECT_EQ(host.calls[4].args[0].Number, 2);
}

TEST_F(AssistantRunnerTest, ALoopWithoutCommandsCostsOneShareAFrame) {
    // The loop's own lines count as instructions. If only commands did, the share would not run
    // out here and Tick would not return.
    Start("while 1\nendwhile");
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(runner.Run) << "a loop for ever never blocks the frame";
    EXPECT_TRUE(stops.empty());
}

TEST_F(AssistantRunnerTest, PausesLetTheClockPassAndWaitsTellWhetherTheyTimedOut) {
    Start("pause 0\nsay a");
    Frame();
    EXPECT_EQ(host.calls.size(), 1u) << "pause 0 passes in its frame";

    host.calls.clear();
    Start("pause 1000\nsay a");
    // The pause begins when its line is reached, in this frame, not at Start. It then holds at 999
    // ms and is over at 1000.
    Frame(0);
    Frame(999);
    EXPECT_TRUE(host.calls.empty());
    Frame(1);
    EXPECT_EQ(host.calls.size(), 1u);

    // A wait that runs out sets timedout; one whose condition holds clears it; waituntil never times out.
    host.calls.clear();
    std::vector<double> said;
    host.onCommand = [&said](const std::u16string&, const std::vector<ScriptValue>& args) {
        said.push_back(args[0].Number);
        return ScriptStep::Done;
    };
    // The first wait runs out at exactly 100 ms, so timedout lets "say 1" run. The run then stands
    // at the second wait, which is why nothing more is said in that frame.
    Start("waitfortarget 100\nif timedout\nsay 1\nendif\nwaitfortarget\nif not timedout\nsay 2\nendif\n"
          "waituntil targeting\nsay 3");
    Frame(0);
    Frame(99);
    EXPECT_TRUE(said.empty());
    Frame(1);
    EXPECT_EQ(said, (std::vector<double>{1}));
    // Makes both remaining waits hold. The second waitfortarget clears timedout, so "say 2" runs,
    // and waituntil passes at once, all in one frame.
    host.values[u"targeting"] = ScriptValue::Of(1.0);
    Frame();
    EXPECT_EQ(said, (std::vector<double>{1, 2, 3}));

    said.clear();
    host.values.clear();
    Start("waituntil targeting\nsay 1");
    Frame(0);
    // Ten million milliseconds are almost three hours.
    Frame(10'000'000);
    EXPECT_TRUE(said.empty()) << "no limit";
    EXPECT_TRUE(runner.Run);
}

TEST_F(AssistantRunnerTest, ForLoopsCountTheirTurnsThroughContinueAndStartOverAfterBreak) {
    struct Case {
        std::string script;
        std::vector<double> said;
    };
    // With for 0 the body is skipped at once. In the third case continue jumps from inside the if
    // to the next turn, so 9 is not said and the loop still ends after three turns.
    const std::vector<Case> cases = {
        {"for 3\nsay 1\nendfor", {1, 1, 1}},
        {"for 0\nsay 1\nendfor\nsay 2", {2}},
        {"for 3\nsay 1\nif 1\ncontinue\nendif\nsay 9\nendfor", {1, 1, 1}},
        // The first pass breaks at once; the second reaches the same for and runs it whole.
        {"for 2\nfor 3\nsay 1\nif timer x == 0\nbreak\nendif\nendfor\nsay 2\nendfor", {1, 2, 1, 2}},
        {"while 1\nsay 1\nbreak\nendwhile\nsay 2", {1, 2}},
    };
    for (const Case& c : cases) {
        std::vector<double> said;
        // Set anew for each case before Start, because the function refers to the said of its own
        // turn of the loop.
        host.onCommand = [&said](const std::u16string&, const std::vector<ScriptValue>& args) {
            said.push_back(args[0].Number);
            return ScriptStep::Done;
        };
        Start(c.script);
        FramesToEnd();
        EXPECT_EQ(said, c.said) << c.script;
    }
    // A break leaves the for's counter unset, so that coming back runs the full count.
    std::vector<double> said;
    int turn = 0;
    host.onRead = [&turn](const std::u16string&, const std::vector<ScriptValue>&) {
        // Only the second read gives 1; the others give 0.
        return ScriptValue::Of(double(turn++ == 1));
    };
    host.onCommand = [&said](const std::u16string&, const std::vector<ScriptValue>& args) {
        said.push_back(args[0].Number);
        return ScriptStep::Done;
    };
    Start("for 2\nfor 3\nif hits\nbreak\nendif\nsay 1\nendfor\nsay 2\nendfor");
    FramesToEnd();
    // The inner loop says 1 once and breaks on its second turn, then 2 follows. On the second pass
    // it runs all three turns, giving 1, 1, 1 and 2. A counter kept over the break would have
    // given fewer.
    EXPECT_EQ(said, (std::vector<double>{1, 2, 1, 1, 1, 2}));
}

TEST_F(AssistantRunnerTest, CalledScriptsRunOnceParsedAndReturnAfterTheirCall) {
    host.scripts[u"helper"] = u"say 2";
    std::vector<double> said;
    host.onCommand = [&said](const std::u16string&, const std::vector<ScriptValue>& args) {
        said.push_back(args[0].Number);
        return ScriptStep::Done;
    };
    Start("say 1\ncall HELPER\ncall helper\nsay 3");
    // The texts change after Start, which shows that a called script is read when its call runs.
    // HELPER reads "say 2"; a second read for helper would have said 9.
    host.scripts.clear();
    host.scripts[u"HELPER"] = u"say 2";
    host.scripts[u"helper"] = u"say 9";
    FramesToEnd();
    EXPECT_EQ(said, (std::vector<double>{1, 2, 2, 3}));
    EXPECT_EQ(host.scriptReads, 1) << "read and parsed once a run, the name compared ignoring case";
    EXPECT_EQ(stops, (std::vector<AssistantStop>{AssistantStop::Finished}));

    // stop inside a called script ends the whole run as finished.
    said.clear();
    // Neither "say 6" in the called script nor "say 7" in the caller runs: stop does not just
    // return to the caller.
    host.scripts[u"ender"] = u"say 5\nstop\nsay 6";
    Start("call ender\nsay 7");
    FramesToEnd();
    EXPECT_EQ(said, (std::vector<double>{5}));
    EXPECT_EQ(stops.back(), AssistantStop::Finished);
}

TEST_F(AssistantRunnerTest, CallsGoSevenDeepAndTheirFailuresNameTheScriptAndLine) {
    // Seven nested calls run; the eighth fails at the line of that call.
    for (int i = 1; i <= 8; ++i)
        host.scripts[U("s" + std::to_string(i))] = U("say " + std::to_string(i) + "\ncall s" + std::to_string(i + 1));
    // Replaces the text from the loop, so that s7 calls nothing and the chain ends at depth seven.
    host.scripts[u"s7"] = u"say 7";
    Start("call s1");
    FramesToEnd();
    EXPECT_EQ(stops.back(), AssistantStop::Finished) << "seven nested calls";
    // The next run sees this new text because parsed scripts are kept for one run only. Its call
    // of s8 is the eighth level.
    host.scripts[u"s7"] = u"say 7\ncall s8";
    Start("call s1");
    FramesToEnd();
    ASSERT_EQ(stops.back(), AssistantStop::Error);
    ASSERT_TRUE(runner.Error);
    // The error names the script that holds the failing call and the line in it. For the started
    // script itself the text begins with "Line" and has no name.
    EXPECT_EQ(runner.Error->Text(false), u"\"s7\", line 2: scripts call each other too deep");
    EXPECT_EQ(runner.Error->Text(true), u"\"s7\", linha 2: os scripts se chamam fundo demais");

    // Recursion is not looked for; it ends at the same depth limit as any other chain.
    host.scripts[u"self"] = u"call self";
    Start("call self");
    FramesToEnd();
    EXPECT_EQ(runner.Error->Text(false), u"\"self\", line 1: scripts call each other too deep");

    Start("say 1\ncall \"Missing One\"");
    FramesToEnd();
    EXPECT_EQ(runner.Error->Text(false), u"Line 2: there is no script \"Missing One\"");
    EXPECT_EQ(runner.Error->Text(true), u"Linha 2: não existe o script \"Missing One\"");

    host.scripts[u"broken"] = u"say 1\nendif";
    // The fault in the called text does not stop Start. It comes up when the call runs and carries
    // the name and line of the called script.
    Start("call broken");
    FramesToEnd();
    EXPECT_EQ(runner.Error->Text(false), u"\"broken\", line 2: \"endif\" without its \"if\"");
}

TEST_F(AssistantRunnerTest, AFailingCommandEndsTheRunWithItsKind) {
    host.onCommand = [](const std::u16string&, const std::vector<ScriptValue>&) -> ScriptStep {
        // The run ends instead of the exception leaving Tick. The player's text shows the type of
        // the exception and not its message "index".
        throw std::out_of_range("index");
    };
    Start("\n\nsay 1");
    Frame();
    EXPECT_EQ(stops, (std::vector<AssistantStop>{AssistantStop::Error}));
    EXPECT_EQ(runner.Error->Text(false), u"Line 3: the command failed (std::out_of_range)");
    EXPECT_EQ(runner.Error->Text(true), u"Linha 3: o comando falhou (std::out_of_range)");
    EXPECT_EQ(runner.Line, 3);

    host.onCommand = [](const std::u16string&, const std::vector<ScriptValue>&) -> ScriptStep {
        // A ScriptError brings its own English and Portuguese texts, which are shown as they are
        // with only the place put before them.
        throw ScriptError(u"\"x\" is not a number", u"\"x\" não é um número");
    };
    host.scripts[u"inner"] = u"\nsay x";
    Start("call inner");
    Frame();
    EXPECT_EQ(runner.Error->Text(false), u"\"inner\", line 2: \"x\" is not a number");
}

TEST_F(AssistantRunnerTest, StopReasonsComeInTheirOrderAndDeathNeedsALivingFrameFirst) {
    struct Case {
        bool inGame, enabled, allowed, dead;
        AssistantStop reason;
    };
    // Each row leaves every later reason true as well, so the row passes only if its own reason is
    // checked first.
    const std::vector<Case> cases = {
        {false, false, false, true, AssistantStop::Left},   {true, false, false, true, AssistantStop::SwitchedOff},
        {true, true, false, true, AssistantStop::NotAllowed}, {true, true, true, true, AssistantStop::Death},
    };
    for (const Case& c : cases) {
        stops.clear();
        Start("while 1\nendwhile");
        // Called directly because Frame passes true for the first three conditions. The run was
        // started alive, so the first tick with dead set already counts as a death.
        runner.Tick(now, c.inGame, c.enabled, c.allowed, c.dead);
        EXPECT_EQ(stops, (std::vector<AssistantStop>{c.reason}));
        EXPECT_FALSE(runner.Run);
        EXPECT_EQ(runner.Reason, c.reason);
    }
    // Started while dead: not stopped for death until a stepped frame saw the character alive.
    stops.clear();
    Start("while 1\nendwhile", true);
    Frame(16, true);
    Frame(16, true);
    EXPECT_TRUE(stops.empty());
    // This one living frame arms the death rule, and the next dead frame stops the run.
    Frame(16, false);
    Frame(16, true);
    EXPECT_EQ(stops, (std::vector<AssistantStop>{AssistantStop::Death}));
}

TEST_F(AssistantRunnerTest, HeldAndServerPausedRunsAreNotSteppedAndGoOnWhereTheyWere) {
    Start("say 1\nsay 2\nsay 3");
    // Each say ends its frame, so the number of calls tells how many frames were stepped.
    host.answers = {ScriptStep::Sent, ScriptStep::Sent, ScriptStep::Sent};
    Frame();
    EXPECT_EQ(host.calls.size(), 1u);
    const std::int32_t version = runner.Version;
    runner.Hold(true);
    // Holding a run counts as a change, and Version goes up with it.
    EXPECT_GT(runner.Version, version);
    Frame();
    Frame();
    EXPECT_EQ(host.calls.size(), 1u);
    runner.Hold(false);
    Frame();
    EXPECT_EQ(host.calls.size(), 2u);

    // Pause takes seconds, the clock milliseconds, so this one ends 5000 ms from now. The second
    // would end at 2000 and is ignored. The frames stop at 4999, where nothing runs, and then at
    // 5000.
    runner.Pause(now, 5);
    Frame(1000);
    runner.Pause(now, 1);
    Frame(3999);
    EXPECT_EQ(host.calls.size(), 2u);
    Frame(1);
    EXPECT_EQ(host.calls.size(), 3u) << "a shorter pause does not shorten the one running; 5 s passed";
    EXPECT_EQ(host.calls.back().args[0].Number, 3);
}

TEST_F(AssistantRunnerTest, AStartThatDoesNotParseLeavesTheCurrentRunAlone) {
    Start("while 1\nendwhile");
    // The address is kept to show that the same run goes on, not a new one of the same script.
    const ScriptRun* running = runner.Run.get();
    const std::optional<ScriptError> error = runner.Start(u"bad", u"if", host, false, now);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Text(false), u"Line 1: a condition is missing");
    EXPECT_EQ(runner.Run.get(), running);
    EXPECT_TRUE(stops.empty());
    EXPECT_EQ(runner.Title, u"test");

    // This start parses, so the run still going is stopped first, with the reason Player. Title
    // and Reason then belong to the new run.
    ASSERT_FALSE(runner.Start(u"next", std::nullopt, host, false, now)) << "an absent text is an empty script";
    EXPECT_EQ(stops, (std::vector<AssistantStop>{AssistantStop::Player}));
    EXPECT_EQ(runner.Title, u"next");
    EXPECT_EQ(runner.Reason, AssistantStop::None);
    Frame();
    EXPECT_EQ(stops.back(), AssistantStop::Finished);

    // Check parses without starting anything. A wrong number of arguments is found there, before
    // any line runs.
    EXPECT_FALSE(AssistantRunner::Check(u"say 1", host));
    EXPECT_EQ(AssistantRunner::Check(u"say", host)->Text(false), u"Line 1: \"say\" takes 1 argument(s), and 0 came");
}

} // namespace
