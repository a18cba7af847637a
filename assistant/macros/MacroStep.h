// MacroStep: one line of a macro, a command word with its arguments and an optional trailing
// comment, or a note; with the line's text form, its argument tokens, the editor's view of it, the
// wait of a timed step, the note that names the object a step acts on, and the switch between
// that very object and any object of its kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MacroStep {
public:
    struct Token {
        std::u16string Text;
        bool Quoted = false;
        bool operator==(const Token&) const = default;
    };

    // What a thing note says of an object.
    struct NamedThing {
        std::u16string Name;
        std::uint32_t Graphic = 0;
        std::uint32_t Hue = 0;
        std::uint32_t Serial = 0;
        bool operator==(const NamedThing&) const = default;
    };

    MacroStep() = default;
    // The verb lower-cased, the arguments and the comment trimmed.
    MacroStep(std::u16string_view verb, std::u16string_view args = {}, std::u16string_view comment = {});

    // Verbs whose first argument is a text that the editor shows alone.
    static bool IsTextVerb(std::u16string_view verb);
    // Words that open, close or jump in a block; no macro step has one as its verb.
    static bool IsBlockWord(std::u16string_view verb);

    // None for an empty line.
    static std::optional<MacroStep> Parse(std::u16string_view line);
    // Where a "#" or "//" comment starts outside double quotes, or -1.
    static std::ptrdiff_t CommentAt(std::u16string_view text);
    std::vector<Token> Tokens() const;
    static std::u16string Quote(std::u16string_view text);
    static std::vector<std::u16string> ToArray(const std::vector<Token>& tokens, std::size_t from);
    // "0x"/"0X" and hexadecimal digits (at most 32 bits), or a decimal integer.
    static bool TryNumber(std::u16string_view text, std::int64_t& value);
    static std::u16string ThingNote(std::uint32_t graphic, std::uint32_t hue, std::uint32_t serial,
                                    std::u16string_view name);
    // "0x" and upper-case hexadecimal digits; a format such as "X4" pads them.
    static std::u16string Hex(std::uint32_t value, std::u16string_view format = u"X");

    MacroStep Copy() const { return *this; }
    bool get_IsNote() const { return Verb == u"#"; }
    std::u16string get_Line() const;
    std::u16string get_EditText() const;
    void SetEditText(std::u16string_view text);
    bool get_IsTimedWait() const;
    std::int32_t get_WaitMs() const;
    void SetWaitMs(std::int64_t ms);
    std::optional<NamedThing> get_NamedThing() const;
    bool get_CanPickKind() const;
    bool get_ByKind() const;
    void SetByKind(bool byKind);

    bool operator==(const MacroStep&) const = default;

    std::u16string Verb;
    std::u16string Args;
    std::u16string Comment;
};
