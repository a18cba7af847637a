// ScriptError: the player's text of a script error.
#include "assistant/script/ScriptError.h"

#include "base/text/InvariantNumber.h"
#include "core/Utf.h"

// Builds a script error from its two texts and renders the one asked for with its place. The base
// class is initialised first, so it reads the English text before that is moved into its member.
ScriptError::ScriptError(std::u16string english, std::u16string portuguese, std::int32_t line,
                         std::optional<std::u16string> script)
    : std::runtime_error(Utf::ToUtf8(english)), English(std::move(english)),
      Portuguese(std::move(portuguese)), Line(line), Script(std::move(script)) {}

std::u16string ScriptError::Text(bool portuguese) const {
    const std::u16string& text = portuguese ? Portuguese : English;
    // Without a line the script's name is left out as well.
    if (Line <= 0)
        return text;
    const std::u16string line = InvariantNumber::ToString(Line);
    if (!Script)
        return (portuguese ? u"Linha " : u"Line ") + line + u": " + text;
    return u"\"" + *Script + (portuguese ? u"\", linha " : u"\", line ") + line + u": " + text;
}
