// ScriptValue: a value of the script language (a text, or a number when it has none), the argument
// counts of a command or reading, and what a command tells the interpreter; with the language's
// name comparison (ordinal, case ignored) and its invariant number form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ScriptValue {
    std::optional<std::u16string> Text;
    double Number = 0;

    static ScriptValue Of(double number) { return ScriptValue{std::nullopt, number}; }
    static ScriptValue Of(std::u16string text) { return ScriptValue{std::move(text), 0}; }
    static ScriptValue Truth(bool value) { return Of(value ? 1.0 : 0.0); }

    bool IsText() const { return Text.has_value(); }
    // The text, or the number in "0.###".
    std::u16string ToString() const;
    // A text is true when not empty, a number when not 0.
    bool IsTrue() const;
};

struct ScriptSignature {
    std::int32_t MinArgs = 0;
    std::int32_t MaxArgs = 0;
    bool operator==(const ScriptSignature&) const = default;
};

enum class ScriptStep : std::int32_t {
    // Finished without sending: the script goes on at once.
    Done = 0,
    // Used its turn: the script goes on at the next instruction in the next frame.
    Sent = 1,
    // Cannot act yet: the same instruction again in the next frame.
    Retry = 2,
};

namespace ScriptText {

// A number as scripts write it: "0.###", culture-independent; a value that rounds to zero is "0".
std::u16string Format(double value);
// The culture-independent upper case of every character: the key of a case-ignoring comparison.
std::u16string Key(std::u16string_view text);
std::u16string Lower(std::u16string_view text);
bool Same(std::u16string_view a, std::u16string_view b);
// Ordinal order of the two texts with case ignored: negative, 0 or positive.
int Compare(std::u16string_view a, std::u16string_view b);
bool IsWhiteSpace(char16_t c);
std::u16string Trim(std::u16string_view text);

} // namespace ScriptText
