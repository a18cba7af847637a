// VesmarAsk: the shard's text prompt and its question.
#include "features/serverkit/VesmarAsk.h"

#include <charconv>
#include <optional>

#include "base/text/StringHelper.h"
#include "core/Unicode.h"

namespace {

// Decides whether a server window is the shard's text prompt and takes the entry and the question
// out of its layout. TryRead is the way in: Commands cuts the layout into words, keywords are
// compared in lower case and numbers are parsed strictly. A malformed text entry rejects the
// prompt, while a malformed question is passed over. PlainText cleans a question found among the
// window's lines; a localized one stays a number for the caller to resolve.
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

std::u16string Lower(std::u16string_view word) {
    std::u16string lower(word);
    for (char16_t& c : lower)
        c = StringHelper::AsciiToLower(c);
    return lower;
}

// A whole word as a signed 32-bit decimal; none for anything else.
std::optional<std::int32_t> ParseInt(std::u16string_view word) {
    std::string digits;
    for (const char16_t c : word) {
        // Characters beyond ASCII are refused before the narrowing cast, which would otherwise
        // turn U+0131 into 0x31, the digit 1.
        if (c > 0x7F)
            return std::nullopt;
        digits.push_back(static_cast<char>(c));
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that is no digit, so the end must be checked as
    // well: "12px" is refused, as are "+5" and a number too large for 32 bits, while "-5" is
    // accepted.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// A whole word as an unsigned 16-bit decimal; none for anything else.
std::optional<std::uint16_t> ParseId(std::u16string_view word) {
    const std::optional<std::int32_t> value = ParseInt(word);
    if (!value || *value < 0 || *value > 0xFFFF)
        return std::nullopt;
    return static_cast<std::uint16_t>(*value);
}

} // namespace

std::vector<VesmarAsk::Command> VesmarAsk::Commands(std::u16string_view layout) {
    std::vector<Command> commands;
    std::size_t at = 0;
    while (at < layout.size()) {
        // Either brace ends a piece, so "{ a 1 }{ b }" gives empty pieces around the two commands,
        // which the check for words drops. A last command without its closing brace still counts.
        const std::size_t end = layout.find_first_of(u"{}", at);
        const std::u16string_view piece =
            layout.substr(at, end == std::u16string_view::npos ? end : end - at);
        Command words;
        std::size_t i = 0;
        while (i < piece.size()) {
            while (i < piece.size() && IsBlank(piece[i]))
                ++i;
            const std::size_t start = i;
            while (i < piece.size() && !IsBlank(piece[i]))
                ++i;
            if (i > start)
                words.emplace_back(piece.substr(start, i - start));
        }
        if (!words.empty())
            commands.push_back(std::move(words));
        if (end == std::u16string_view::npos)
            break;
        at = end + 1;
    }
    return commands;
}

std::u16string VesmarAsk::PlainText(std::u16string_view html) {
    std::u16string text;
    text.reserve(html.size());
    bool inTag = false;
    for (const char16_t c : html) {
        // Everything up to the next ">" is dropped, including another "<". The space left behind
        // keeps words apart: "one<br>two" becomes "one two".
        if (inTag) {
            if (c == u'>') {
                inTag = false;
                text.push_back(u' ');
            }
        } else if (c == u'<') {
            inTag = true;
        } else {
            // All white space becomes a plain space here, so the folding and trimming below need
            // to look for one character only.
            text.push_back(Unicode::IsWhiteSpace(c) ? u' ' : c);
        }
    }
    std::u16string folded;
    folded.reserve(text.size());
    for (const char16_t c : text)
        if (c != u' ' || folded.empty() || folded.back() != u' ')
            folded.push_back(c);
    const std::size_t first = folded.find_first_not_of(u' ');
    // A text of nothing but tags and spaces ends here; going on would call substr with npos, which
    // throws.
    if (first == std::u16string::npos)
        return {};
    const std::size_t last = folded.find_last_not_of(u' ');
    return folded.substr(first, last - first + 1);
}

bool VesmarAsk::TryRead(std::uint32_t gumpId, std::u16string_view layout,
                        const std::vector<std::u16string>& lines, Prompt& prompt) {
    // The result is cleared first and filled only at the end, so a false return leaves an empty
    // prompt rather than a half-read one.
    prompt = Prompt{};
    if (gumpId != PromptGumpId || layout.empty())
        return false;
    bool entrySeen = false;
    bool questionSeen = false;
    Prompt found;
    for (const Command& words : Commands(layout)) {
        const std::u16string keyword = Lower(words[0]);
        if (keyword == u"textentry" || keyword == u"textentrylimited") {
            // A second entry makes this an ordinary window. Eight words are the keyword and seven
            // arguments, which makes words[6] and words[7] below valid.
            if (entrySeen || words.size() < 8)
                return false;
            const std::optional<std::uint16_t> id = ParseId(words[6]);
            const std::optional<std::int32_t> line = ParseInt(words[7]);
            if (!id || !line)
                return false;
            found.EntryId = *id;
            // A line index outside the list gives an empty initial text instead of a refusal. The
            // sign is tested before the cast, since -1 would become a huge index.
            found.Text = *line >= 0 && std::size_t(*line) < lines.size() ? lines[std::size_t(*line)] : u"";
            if (keyword == u"textentrylimited") {
                const std::optional<std::int32_t> limit =
                    words.size() < 9 ? std::nullopt : ParseInt(words[8]);
                // The limited form must carry a readable limit; 0 is accepted and leaves the
                // answer without one.
                if (!limit || *limit < 0)
                    return false;
                found.Limit = *limit;
            }
            entrySeen = true;
        } else if (keyword == u"htmlgump") {
            // The first usable question wins. A command with a bad line index does not set
            // questionSeen, so a later command can still supply the question.
            if (questionSeen || words.size() < 6)
                continue;
            const std::optional<std::int32_t> line = ParseInt(words[5]);
            if (line && *line >= 0 && std::size_t(*line) < lines.size()) {
                found.Question = PlainText(lines[std::size_t(*line)]);
                questionSeen = true;
            }
        } else if (keyword == u"xmfhtmlgump" || keyword == u"xmfhtmlgumpcolor" || keyword == u"xmfhtmltok") {
            if (questionSeen || words.size() < 6)
                continue;
            std::u16string number = words[5];
            // The number may be written with a "#", so "#500" and "500" both read as 500.
            std::erase(number, u'#');
            const std::optional<std::int32_t> cliloc = ParseInt(number);
            if (cliloc && *cliloc > 0) {
                found.Cliloc = *cliloc;
                questionSeen = true;
            }
        }
    }
    if (!entrySeen)
        return false;
    prompt = std::move(found);
    return true;
}
