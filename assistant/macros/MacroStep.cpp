// MacroStep: parsing and writing one macro line, its tokens, edit text, waits and thing note.
#include "assistant/macros/MacroStep.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "assistant/script/ScriptValue.h"
#include "base/text/InvariantNumber.h"

namespace {

using ScriptText::IsWhiteSpace;
using ScriptText::Trim;

std::u16string TrimEnd(std::u16string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsWhiteSpace(text[end - 1]))
        --end;
    return std::u16string(text.substr(0, end));
}

// Keeps an edited text on one macro line: a line feed becomes a space first, and the trim then
// drops those that stood at either end.
std::u16string LineFeedsToSpaces(std::u16string_view text) {
    std::u16string out(text);
    std::replace(out.begin(), out.end(), u'\n', u' ');
    return Trim(out);
}

std::u16string Join(const std::vector<std::u16string>& parts, std::u16string_view with) {
    std::u16string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += with;
        out += parts[i];
    }
    return out;
}

bool In(std::u16string_view word, std::initializer_list<std::u16string_view> set) {
    return std::find(set.begin(), set.end(), word) != set.end();
}

} // namespace

MacroStep::MacroStep(std::u16string_view verb, std::u16string_view args, std::u16string_view comment)
    : Verb(ScriptText::Lower(verb)), Args(Trim(args)), Comment(Trim(comment)) {}

bool MacroStep::IsTextVerb(std::u16string_view verb) {
    return In(verb, {u"say", u"emote", u"whisper", u"yell", u"sysmsg", u"toast", u"cast", u"useskill",
                     u"waitforjournal", u"call"});
}

bool MacroStep::IsBlockWord(std::u16string_view verb) {
    return In(verb, {u"if", u"elseif", u"else", u"endif", u"while", u"endwhile", u"for", u"endfor", u"break",
                     u"continue", u"stop"});
}

// A double quote flips the state and there is no escape, so an unclosed quote hides any marker
// after it. In say "a # b" // hi the # is skipped as quoted and the position of the // is
// returned.
std::ptrdiff_t MacroStep::CommentAt(std::u16string_view text) {
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'#' || (c == u'/' && i + 1 < text.size() && text[i + 1] == u'/')))
            return std::ptrdiff_t(i);
    }
    return -1;
}

std::optional<MacroStep> MacroStep::Parse(std::u16string_view line) {
    const std::u16string text = Trim(line);
    if (text.empty())
        return std::nullopt;
    const std::ptrdiff_t at = CommentAt(text);
    std::u16string code = text;
    std::u16string comment;
    if (at >= 0) {
        // Step over the marker itself, one character for # and two for //, so that the comment
        // holds only its words.
        const std::size_t from = std::size_t(at) + (text[std::size_t(at)] == u'#' ? 1 : 2);
        comment = text.substr(from);
        code = TrimEnd(std::u16string_view(text).substr(0, std::size_t(at)));
    }
    // A line that is only a comment becomes a note: its words go into Args, not Comment, which is
    // where get_Line and get_EditText look for them.
    if (code.empty())
        return MacroStep(u"#", comment);
    // The text was trimmed, so the code starts with the verb; the blank kept at the front of the
    // rest is trimmed by the constructor.
    const auto space = std::find_if(code.begin(), code.end(), IsWhiteSpace);
    return MacroStep(std::u16string(code.begin(), space), std::u16string(space, code.end()), comment);
}

// Splits Args at white space and commas, and a run of them makes no empty token. A quote also ends
// a bare word, so ab"c d" gives ab and the quoted c d.
std::vector<MacroStep::Token> MacroStep::Tokens() const {
    std::vector<Token> tokens;
    const std::u16string_view args = Args;
    std::size_t i = 0;
    while (i < args.size()) {
        const char16_t c = args[i];
        if (IsWhiteSpace(c) || c == u',') {
            ++i;
        } else if (c == u'"') {
            const std::size_t close = args.find(u'"', i + 1);
            // An unclosed quote takes all the rest as its text. A closed empty pair still yields
            // an empty token, which keeps the positions of the tokens after it.
            const std::size_t end = close == std::u16string_view::npos ? args.size() : close;
            tokens.push_back({std::u16string(args.substr(i + 1, end - i - 1)), true});
            i = close == std::u16string_view::npos ? args.size() : close + 1;
        } else {
            std::size_t end = i;
            while (end < args.size() && !IsWhiteSpace(args[end]) && args[end] != u',' && args[end] != u'"')
                ++end;
            tokens.push_back({std::u16string(args.substr(i, end - i)), false});
            i = end;
        }
    }
    return tokens;
}

// Tokens knows no escape for a quote, so inner double quotes become single ones and line breaks
// become spaces; the result then reads back as exactly one token.
std::u16string MacroStep::Quote(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) {
        if (c == u'"')
            c = u'\'';
        else if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return u"\"" + Trim(out) + u"\"";
}

// Turns tokens back into argument text from index from on. Quoted ones get their quotes again, or
// a text with blanks would split at the next parse.
std::vector<std::u16string> MacroStep::ToArray(const std::vector<Token>& tokens, std::size_t from) {
    std::vector<std::u16string> out;
    for (std::size_t i = from; i < tokens.size(); ++i)
        out.push_back(tokens[i].Quoted ? Quote(tokens[i].Text) : tokens[i].Text);
    return out;
}

std::u16string MacroStep::get_Line() const {
    if (get_IsNote())
        return Args.empty() ? u"#" : u"# " + Args;
    std::u16string line = Verb;
    if (!Args.empty())
        line += u" " + Args;
    if (!Comment.empty())
        line += u"  # " + Comment;
    return line;
}

std::u16string MacroStep::get_EditText() const {
    if (!get_IsNote() && IsTextVerb(Verb)) {
        const std::vector<Token> tokens = Tokens();
        return tokens.empty() ? std::u16string() : tokens.front().Text;
    }
    return Args;
}

// Replaces only the first token of a text verb and keeps the others: with "hi" 5000 as Args,
// setting bye gives "bye" 5000. Notes and other verbs have the whole of Args replaced.
void MacroStep::SetEditText(std::u16string_view text) {
    if (get_IsNote() || !IsTextVerb(Verb)) {
        Args = LineFeedsToSpaces(text);
        return;
    }
    // Read before Args is overwritten, since the later arguments exist nowhere else.
    const std::vector<Token> tokens = Tokens();
    std::u16string args = Quote(Trim(text));
    if (tokens.size() >= 2)
        args += u" " + Join(ToArray(tokens, 1), u" ");
    Args = std::move(args);
}

bool MacroStep::get_IsTimedWait() const {
    return Verb == u"pause" || Verb == u"waitfortarget" || Verb == u"waitforgump";
}

std::int32_t MacroStep::get_WaitMs() const {
    const std::vector<Token> tokens = Tokens();
    // Without arguments a pause lasts no time, while the two waiting verbs fall back to 5000 ms.
    if (tokens.empty())
        return Verb == u"pause" ? 0 : 5000;
    // A pause with two or more arguments has no single time to show, so it reports 0; the other
    // verbs take their last token as the time.
    if (Verb == u"pause" && tokens.size() >= 2)
        return 0;
    double value = 0;
    // NaN must be turned away here, because clamp would let it through and its conversion to an
    // integer is undefined. Infinity and large values end at 2147483647, negative ones at 0.
    if (!InvariantNumber::TryParse(std::u16string_view(tokens.back().Text), value) || std::isnan(value))
        return 0;
    return std::int32_t(std::clamp(value, 0.0, 2147483647.0));
}

void MacroStep::SetWaitMs(std::int64_t ms) {
    const std::u16string time = InvariantNumber::ToString(std::max<std::int64_t>(ms, 0));
    const std::vector<Token> tokens = Tokens();
    // With two or more tokens the first one of waitforgump is kept in front of the new time; in
    // the other cases the time becomes the only argument.
    if (Verb == u"waitforgump" && tokens.size() >= 2)
        Args = ToArray(tokens, 0).front() + u" " + time;
    else
        Args = time;
}

// Leaves value at 0 when a hexadecimal text does not read, as the digits gather in a local first.
// The limit of eight digits keeps the result within 32 bits: 0x1F gives 1 * 16 + 15 = 31, while 0x
// alone fails.
bool MacroStep::TryNumber(std::u16string_view text, std::int64_t& value) {
    value = 0;
    if (text.size() > 1 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        const std::u16string_view digits = text.substr(2);
        if (digits.empty() || digits.size() > 8)
            return false;
        std::int64_t read = 0;
        for (const char16_t c : digits) {
            const int d = c >= u'0' && c <= u'9'   ? c - u'0'
                          : c >= u'a' && c <= u'f' ? c - u'a' + 10
                          : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                   : -1;
            if (d < 0)
                return false;
            read = read * 16 + d;
        }
        value = read;
        return true;
    }
    return InvariantNumber::TryParse(text, value);
}

std::u16string MacroStep::Hex(std::uint32_t value, std::u16string_view format) {
    return u"0x" + InvariantNumber::FormatUnsigned(value, format);
}

// Writes the note that get_NamedThing reads back, so both must agree on the order graphic, hue,
// serial, name. Graphic 3821, hue 0, serial 0x40001234 and the name gold give item 0x0EED 0
// 0x40001234 gold.
std::u16string MacroStep::ThingNote(std::uint32_t graphic, std::uint32_t hue, std::uint32_t serial,
                                    std::u16string_view name) {
    std::u16string clean(name);
    for (char16_t& c : clean)
        if (c == u'\r' || c == u'\n' || c == u'#')
            c = u' ';
    // The outer trim removes the blank left after the serial when the name is empty.
    return TrimEnd(u"item " + Hex(graphic, u"X4") + u" " + InvariantNumber::FormatUnsigned(hue) + u" " +
                   Hex(serial) + u" " + Trim(clean));
}

std::optional<MacroStep::NamedThing> MacroStep::get_NamedThing() const {
    const std::u16string_view note = Comment;
    if (note.size() <= 4 || note.substr(0, 5) != u"item ")
        return std::nullopt;
    // Up to five space-separated parts, the last one the rest of the note.
    std::vector<std::u16string_view> parts;
    std::size_t i = 0;
    while (i < note.size() && parts.size() < 5) {
        while (i < note.size() && note[i] == u' ')
            ++i;
        if (i == note.size())
            break;
        // Four parts are the word item and the three numbers; what follows is the name, taken
        // whole so that its inner spaces survive.
        if (parts.size() == 4) {
            parts.push_back(note.substr(i));
            break;
        }
        const std::size_t end = std::min(note.find(u' ', i), note.size());
        parts.push_back(note.substr(i, end - i));
        i = end;
    }
    // The name may be missing, the three numbers may not.
    if (parts.size() < 4)
        return std::nullopt;
    std::array<std::int64_t, 3> numbers{};
    // A decimal text can be negative or wider than 32 bits, so the range is tested before the
    // casts below would cut it.
    for (std::size_t n = 0; n < 3; ++n)
        if (!TryNumber(parts[n + 1], numbers[n]) || numbers[n] < 0 || numbers[n] > 0xFFFFFFFFLL)
            return std::nullopt;
    return NamedThing{parts.size() == 5 ? std::u16string(parts[4]) : std::u16string(), std::uint32_t(numbers[0]),
                      std::uint32_t(numbers[1]), std::uint32_t(numbers[2])};
}

bool MacroStep::get_ByKind() const {
    return Verb == u"usetype" || Verb == u"targettype";
}

// The switch needs the note to supply the new arguments: a graphic in either case, and for a step
// already by kind also a serial, without which there is no way back to the one object.
bool MacroStep::get_CanPickKind() const {
    if (!In(Verb, {u"useobject", u"usetype", u"target", u"targettype"}))
        return false;
    const std::optional<NamedThing> thing = get_NamedThing();
    return thing && thing->Graphic != 0 && (!get_ByKind() || thing->Serial != 0);
}

// Rebuilds Verb and Args from the note and leaves Comment alone, so the step can be switched back
// later. Does nothing when the step cannot be switched or is already as asked.
void MacroStep::SetByKind(bool byKind) {
    if (!get_CanPickKind() || get_ByKind() == byKind)
        return;
    const NamedThing thing = *get_NamedThing();
    // Taken before Verb changes, as it decides which pair applies: useobject with usetype, or
    // target with targettype.
    const bool use = Verb.size() > 2 && Verb.starts_with(u"use");
    if (byKind) {
        Verb = use ? u"usetype" : u"targettype";
        Args = Hex(thing.Graphic, u"X4") + u" " + InvariantNumber::FormatUnsigned(thing.Hue);
    } else {
        Verb = use ? u"useobject" : u"target";
        Args = Hex(thing.Serial);
    }
}
