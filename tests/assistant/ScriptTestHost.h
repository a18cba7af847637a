// A script host for the language and runner tests: the real table's names and argument counts,
// commands that answer what the test queues (Done by default) and record each call, readings from
// the test's values, and called scripts from a map of texts.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assistant/commands/AssistantHost.h"
#include "assistant/script/IScriptHost.h"
#include "core/Utf.h"
#include "tests/assistant/TextForms.h"

namespace ScriptTest {

class FakeHost : public IScriptHost {
public:
    struct Call {
        std::u16string name;
        std::vector<ScriptValue> args;
    };

    std::optional<ScriptSignature> CommandSignature(std::u16string_view name) const override {
        return AssistantHost::FindCommand(name);
    }
    std::optional<ScriptSignature> ReadingSignature(std::u16string_view name) const override {
        return AssistantHost::FindReading(name);
    }
    ScriptStep Execute(const std::u16string& name, const std::vector<ScriptValue>& args) override {
        calls.push_back({name, args});
        if (onCommand)
            return onCommand(name, args);
        if (answers.empty())
            return ScriptStep::Done;
        const ScriptStep step = answers.front();
        answers.pop_front();
        return step;
    }
    ScriptValue Read(const std::u16string& name, const std::vector<ScriptValue>& args) override {
        reads.push_back(name);
        if (onRead)
            return onRead(name, args);
        const auto value = values.find(name);
        return value == values.end() ? ScriptValue::Of(0.0) : value->second;
    }
    std::optional<std::u16string> ReadScript(const std::u16string& name) override {
        ++scriptReads;
        const auto text = scripts.find(name);
        if (text == scripts.end())
            return std::nullopt;
        return text->second;
    }

    // The names of the commands run so far, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Call& call : calls)
            names.push_back(Utf::ToUtf8(call.name));
        return names;
    }

    std::vector<Call> calls;
    std::deque<ScriptStep> answers;
    std::function<ScriptStep(const std::u16string&, const std::vector<ScriptValue>&)> onCommand;
    std::function<ScriptValue(const std::u16string&, const std::vector<ScriptValue>&)> onRead;
    std::map<std::u16string, ScriptValue> values;
    std::vector<std::u16string> reads;
    std::map<std::u16string, std::u16string> scripts;
    int scriptReads = 0;
};

} // namespace ScriptTest
