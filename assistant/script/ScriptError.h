// ScriptError: a mistake in a script, found while parsing or running it, with its text in both
// languages, the line it is on and the called script it happened in.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

class ScriptError : public std::runtime_error {
public:
    // The message is the English text.
    ScriptError(std::u16string english, std::u16string portuguese, std::int32_t line = 0,
                std::optional<std::u16string> script = std::nullopt);

    // The text shown to the player: with the line when it is known ("Line 3: ..."), and with the
    // called script's name when it happened in one ("\"helper\", line 3: ...").
    std::u16string Text(bool portuguese) const;

    std::u16string English;
    std::u16string Portuguese;
    // 0 until known.
    std::int32_t Line = 0;
    // None: the script that was started.
    std::optional<std::u16string> Script;
};
