// The script language's costs: parsing a script of the store's largest size (65536 characters),
// and one frame of a script that loops for ever over readings of the real host, which stays at the
// frame's share of 50 instructions.
#include <benchmark/benchmark.h>

#include <string>

#include "assistant/AssistantGate.h"
#include "assistant/AssistantJournal.h"
#include "assistant/AssistantTexts.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/script/AssistantRunner.h"
#include "core/Utf.h"
#include "support/TestWorld.h"

namespace {

// Times the two costs of a script separately: parsing a text filled to exactly this size, and one
// runner tick on a loop that is meant never to end. Both use a real host over a test world, built
// before timing starts.
constexpr std::size_t LargestScript = 65536;

// The manual's example and a block of every statement kind, repeated up to the largest size, the
// rest a comment.
std::u16string LargestText() {
    const std::string manual(AssistantTexts::EmbeddedManual(false));
    // Takes everything after the heading's line. Without the heading both searches give npos, npos
    // + 1 wraps to 0, and the whole manual is used.
    const std::string example = manual.substr(manual.find('\n', manual.find("EXAMPLE\n")) + 1) + "\n";
    const std::string block = example +
                              "for 3\n  if hits < 50 or (poisoned and not dead)\n    continue\n  endif\n"
                              "  say \"a, b # c\"\n  waitforjournal \"ore\" 2000\nendfor\n"
                              "settimer t 0x10\nwaituntil timer t > 1.5 and findtype 0x0EED any backpack 5\n";
    std::string text;
    // The strict comparison leaves at least one character for the '#', so the count of x below
    // cannot wrap: at 65535 it is 0. Sizes are bytes here, equal to UTF-16 units only while the
    // text is ASCII.
    while (text.size() + block.size() < LargestScript)
        text += block;
    text += "#" + std::string(LargestScript - text.size() - 1, 'x');
    return Utf::ToUtf16(text);
}

void ParseTheLargestScript(benchmark::State& state) {
    TestSupport::TestWorld world;
    AssistantGate gate;
    AssistantJournal journal;
    AssistantHost host(world.Get(), gate, journal, nullptr);
    const std::u16string text = LargestText();
    std::size_t instructions = 0;
    for (auto _ : state) {
        const ScriptProgram program = ScriptProgram::Parse(text, host);
        instructions = program.Statements.size();
        benchmark::DoNotOptimize(instructions);
    }
    state.counters["chars"] = double(text.size());
    state.counters["instructions"] = double(instructions);
    // Counts one byte per UTF-16 unit, so the rate reads as characters per second.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(ParseTheLargestScript)->Unit(benchmark::kMicrosecond);

void OneFrameOfAnEndlessLoopOverReadings(benchmark::State& state) {
    TestSupport::TestWorld world;
    PlayerMobile& me = world.EnterWorld(1000, 1000);
    me.Hits = 80;
    me.HitsMax = 100;
    AssistantGate gate;
    AssistantJournal journal;
    // A full journal without the searched phrase makes injournal fail on each pass.
    for (int i = 0; i < int(AssistantJournal::Capacity); ++i)
        journal.Add(u"You dig some ore and put it in your backpack.");
    AssistantHost host(world.Get(), gate, journal, nullptr);
    AssistantRunner runner;
    // Hits of 80 out of 100 keep the loop condition true, and the point lies 10 tiles away on both
    // axes, not over 20, so stop is not reached.
    const std::u16string script = u"while hitspercent > 10 and not dead\n"
                                  u"  if injournal \"no more ore\" or distanceto 1010 990 > 20\n"
                                  u"    stop\n"
                                  u"  endif\n"
                                  u"endwhile\n";
    // A true result means the start failed.
    if (runner.Start(u"loop", script, host, false, 0)) {
        state.SkipWithError("the script does not parse");
        return;
    }
    std::int64_t now = 0;
    for (auto _ : state) {
        now += 16;
        // The host gets the frame's time before the tick that reads through it.
        host.set_Now(now);
        runner.Tick(now, true, true, true, false);
    }
    // A script that had ended would leave the later ticks timing nothing.
    if (!runner.Run)
        state.SkipWithError("the endless loop ended");
}
BENCHMARK(OneFrameOfAnEndlessLoopOverReadings)->Unit(benchmark::kMicrosecond);

} // namespace
