// IScriptHost: what the parser and the interpreter need of the command host: the command and
// reading tables with their argument counts, running a command or a reading, and the texts of the
// scripts that a script calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assistant/script/ScriptValue.h"

class IScriptHost {
public:
    virtual ~IScriptHost() = default;

    // The argument counts of a command or a reading, name compared ignoring case; none when the
    // table has no such name.
    virtual std::optional<ScriptSignature> CommandSignature(std::u16string_view name) const = 0;
    virtual std::optional<ScriptSignature> ReadingSignature(std::u16string_view name) const = 0;

    // `name` is lower case and in the table; the parser checked the number of arguments.
    virtual ScriptStep Execute(const std::u16string& name, const std::vector<ScriptValue>& args) = 0;
    virtual ScriptValue Read(const std::u16string& name, const std::vector<ScriptValue>& args) = 0;

    // The text of the saved script of that name (as written after call), or none.
    virtual std::optional<std::u16string> ReadScript(const std::u16string& name) = 0;
};
