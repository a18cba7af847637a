// Fuzz target: scripts of the assistant's language, parsed against the real command and reading
// table and, when they parse, run for a fixed number of frames against a host whose commands and
// readings answer by turns; the parts after the first are the scripts that "call p1", "call p2" ...
// reach.
//
// The contract: no crash, hang or leak; nothing escapes the parser but a ScriptError, which has a
// line within the text and both texts; a parsed script holds at most two instructions a line, with
// every jump inside it; a run never escapes an exception, steps at most 50 instructions a frame and
// a failed run keeps a ScriptError.
#include "assistant/commands/AssistantHost.h"
#include "assistant/script/AssistantRunner.h"
#include "core/Utf.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

class TurnHost : public IScriptHost {
public:
    std::optional<ScriptSignature> CommandSignature(std::u16string_view name) const override {
        return AssistantHost::FindCommand(name);
    }
    std::optional<ScriptSignature> ReadingSignature(std::u16string_view name) const override {
        return AssistantHost::FindReading(name);
    }
    ScriptStep Execute(const std::u16string& name, const std::vector<ScriptValue>& args) override {
        ++steps;
        Fuzz::Require(CommandSignature(name).has_value(), "only commands of the table run");
        return static_cast<ScriptStep>((turn++ + name.size() + args.size()) % 3);
    }
    ScriptValue Read(const std::u16string& name, const std::vector<ScriptValue>&) override {
        ++steps;
        Fuzz::Require(ReadingSignature(name).has_value(), "only readings of the table are read");
        return ScriptValue::Of(double(turn++ % 4));
    }
    std::optional<std::u16string> ReadScript(const std::u16string& name) override {
        const auto text = scripts.find(name);
        return text == scripts.end() ? std::nullopt : std::optional(text->second);
    }

    std::map<std::u16string, std::u16string> scripts;
    std::uint64_t turn = 0;
    std::uint64_t steps = 0;
};

std::size_t Lines(std::u16string_view text) {
    return std::size_t(std::count(text.begin(), text.end(), u'\n') + std::count(text.begin(), text.end(), u'\r')) + 1;
}

void CheckError(const ScriptError& error, std::u16string_view text) {
    Fuzz::Require(error.Line >= 1 && std::size_t(error.Line) <= Lines(text), "a parse error names a line of the text");
    Fuzz::Require(!error.English.empty() && !error.Portuguese.empty(), "a parse error has both texts");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Fuzz::FuzzInput input(data, size);
    TurnHost host;
    std::vector<std::u16string> texts;
    for (std::size_t i = 0; i < input.Count(); ++i) {
        const auto& part = input.Part(i);
        texts.push_back(Utf::ToUtf16(std::string_view(reinterpret_cast<const char*>(part.data()), part.size())));
        if (i > 0)
            host.scripts[u"p" + Utf::ToUtf16(std::to_string(i))] = texts.back();
    }
    const std::u16string& text = texts.front();

    try {
        const ScriptProgram program = ScriptProgram::Parse(text, host);
        const auto& code = program.Statements;
        Fuzz::Require(code.size() <= 2 * Lines(text), "at most two instructions a line");
        for (const ScriptProgram::Statement& s : code)
            Fuzz::Require(s.Target >= 0 && std::size_t(s.Target) <= code.size() && s.LoopHead >= 0 &&
                              std::size_t(s.LoopHead) < std::max<std::size_t>(code.size(), 1),
                          "every jump lands inside the script or just past it");
    } catch (const ScriptError& error) {
        CheckError(error, text);
        return 0;
    }

    AssistantRunner runner;
    Fuzz::Require(!runner.Start(u"fuzz", text, host, false, 0), "a script that parsed starts");
    for (std::int64_t frame = 0; frame < 64 && runner.Run; ++frame) {
        const std::uint64_t before = host.steps;
        runner.Tick(frame * 40, true, true, true, false);
        // 50 instructions, each a command or a condition of at most 65 compared pairs of readings.
        Fuzz::Require(host.steps - before <= 50 * 130, "a frame's share is bounded");
    }
    if (runner.Reason == AssistantStop::Error)
        Fuzz::Require(runner.Error.has_value(), "a failed run keeps its error");
    return 0;
}
