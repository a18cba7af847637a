// The item-name translator's table, search, agreement and the label and material forms.
#include "base/clilocs/ItemNames.h"

#include "base/text/InvariantNumber.h"
#include "base/text/PortuguesePlural.h"
#include "base/text/StringHelper.h"
#include "core/Unicode.h"

namespace {

// Translates an English item name by normalising it to a key and searching for that key in the
// exact table, then the lookup callback, then the patterns, which search again for the text in
// their hole. Translate adds a retry with singular forms and restores a leading capital; Label and
// Material build on it and hand back the input text when nothing is found. The table is filled in
// the constructor and only read afterwards. Keys on both sides must come from Key, or equal names
// would not match.
bool IsBlank(std::u16string_view text) {
    return StringHelper::TrimWhiteSpace(text).empty();
}

// Inserted text is not scanned again, so a replacement that contains `what` cannot loop. `what`
// must not be empty, because the search position would then never advance.
std::u16string ReplaceAll(std::u16string_view text, std::u16string_view what, std::u16string_view with) {
    std::u16string result;
    std::size_t start = 0;
    for (std::size_t at = text.find(what); at != std::u16string_view::npos; at = text.find(what, start)) {
        result.append(text.substr(start, at - start));
        result.append(with);
        start = at + what.size();
    }
    result.append(text.substr(start));
    return result;
}

bool EndsWith(std::u16string_view text, std::u16string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool StartsWithIgnoreCase(std::u16string_view text, std::u16string_view start) {
    if (text.size() < start.size())
        return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (Unicode::ToLower(text[i]) != Unicode::ToLower(start[i]))
            return false;
    return true;
}

// Empty parts are kept: two spaces in a row give an empty part between the words, and an empty
// text gives one empty part. Callers that want words must skip them, as Key does.
std::vector<std::u16string_view> SplitSpaces(std::u16string_view text) {
    std::vector<std::u16string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(u' ', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace

// A null lookup is replaced by one that finds nothing, because Find calls lookup_ without a test
// and an empty std::function would throw. With null `lines` the table stays empty and only the
// lookup can answer.
ItemNames::ItemNames(Lookup lookup, const std::vector<std::u16string>* lines)
    : lookup_(lookup ? std::move(lookup)
                     : Lookup([](const std::u16string&) { return std::optional<std::u16string>(); })) {
    if (lines == nullptr)
        return;
    for (const std::u16string& line : *lines) {
        const auto fields = StringHelper::SplitTableLine(line);
        if (!fields)
            continue;
        std::u16string english = Key(fields->first);
        std::u16string portuguese(StringHelper::TrimWhiteSpace(fields->second));
        if (english.empty() || portuguese.empty())
            continue;
        // The English side is cut at its first "{}", so "{} ingots" gives an empty prefix and the
        // suffix " ingots", space included.
        const std::size_t hole = english.find(u"{}");
        if (hole == std::u16string::npos) {
            // For a repeated exact name the last line wins. Patterns are instead kept in line
            // order, and the earlier one is tried first.
            names_[std::move(english)] = std::move(portuguese);
            continue;
        }
        patterns_.push_back({english.substr(0, hole), english.substr(hole + 2), std::move(portuguese)});
    }
}

// "  Iron   Ingot " becomes "iron ingot", so case and spacing cannot keep a name from its table
// line.
std::u16string ItemNames::Key(std::u16string_view text) {
    const std::u16string lower = Unicode::ToLower(StringHelper::TrimWhiteSpace(text));
    std::u16string key;
    for (std::u16string_view part : SplitSpaces(lower)) {
        if (part.empty())
            continue;
        if (!key.empty())
            key.push_back(u' ');
        key.append(part);
    }
    return key;
}

// Accepts text that may stand untranslated in a pattern's hole, such as "50" or "3x4": at least
// one digit, and no letter except a lower-case x. "x" alone fails for want of a digit.
bool ItemNames::Plain(std::u16string_view text) {
    bool digit = false;
    for (char16_t c : text) {
        if (Unicode::IsLetter(c) && c != u'x')
            return false;
        digit = digit || Unicode::IsDigit(c);
    }
    return digit;
}

// `key` must already be normalised. Translate starts at depth 0 and each hole adds one; at
// MaxDepth only the table and the lookup are tried, which bounds the recursion.
std::optional<std::u16string> ItemNames::Find(const std::u16string& key, int depth) const {
    if (auto it = names_.find(key); it != names_.end())
        return it->second;
    // An empty lookup result counts as not found, so the patterns still get their turn.
    if (std::optional<std::u16string> found = lookup_(key); found && !found->empty())
        return found;
    if (depth >= MaxDepth)
        return std::nullopt;
    for (const Pattern& pattern : patterns_) {
        // The key must be longer than prefix and suffix together. Otherwise both could match the
        // same characters, and the unsigned length computed for the hole could wrap.
        if (key.size() <= pattern.prefix.size() + pattern.suffix.size() || !key.starts_with(pattern.prefix) ||
            !EndsWith(key, pattern.suffix))
            continue;
        const std::u16string inner(StringHelper::TrimWhiteSpace(std::u16string_view(key).substr(
            pattern.prefix.size(), key.size() - pattern.prefix.size() - pattern.suffix.size())));
        if (inner.empty())
            continue;
        // A hole that neither translates nor is plain rules out this pattern only. The first
        // pattern whose hole resolves decides the result.
        std::u16string translation;
        if (std::optional<std::u16string> found = Find(inner, depth + 1))
            translation = std::u16string(StringHelper::TrimWhiteSpace(*found));
        else if (Plain(inner))
            translation = inner;
        else
            continue;
        const std::u16string filled = ReplaceAll(pattern.templateText, u"{}", translation);
        return std::u16string(StringHelper::TrimWhiteSpace(Agree(filled, translation)));
    }
    return std::nullopt;
}

// Expands "[masculine|feminine]" groups, judging gender and number by the first word of `noun`.
// For "espadas nov[o|a]" with the noun "espadas", the s marks a plural, "espada" ends in "a", and
// the result is "espadas novas".
std::u16string ItemNames::Agree(std::u16string_view text, std::u16string_view noun) {
    std::size_t open = text.find(u'[');
    if (open == std::u16string_view::npos)
        return std::u16string(text);

    std::u16string word = Unicode::ToLower(noun.substr(0, noun.find(u' ')));
    const bool plural = EndsWith(word, u"s");
    if (plural)
        word.pop_back();
    // Restores the singular of nasal plurals after the s is gone: "poções" is "poçõe" here and
    // becomes "poção", which the next test takes as feminine.
    if (EndsWith(word, u"õe") || EndsWith(word, u"ãe"))
        word.replace(word.size() - 2, 2, u"ão");
    const bool feminine = EndsWith(word, u"a") || EndsWith(word, u"ção") || EndsWith(word, u"são") ||
                          EndsWith(word, u"dade") || EndsWith(word, u"gem") || EndsWith(word, u"gen");

    std::u16string result;
    std::size_t position = 0;
    for (; open != std::u16string_view::npos; open = text.find(u'[', position)) {
        result.append(text.substr(position, open - position));
        const std::size_t bar = text.find(u'|', open);
        const std::size_t close = text.find(u']', open);
        if (bar == std::u16string_view::npos || close == std::u16string_view::npos || close < bar) {
            // Not a group: the rest stays as written.
            position = open;
            break;
        }
        result.append(feminine ? text.substr(bar + 1, close - bar - 1)
                               : text.substr(open + 1, bar - open - 1));
        // The plural s is added to each group, so groups must hold singular endings.
        if (plural)
            result.push_back(u's');
        position = close + 1;
    }
    result.append(text.substr(position));
    return result;
}

// For "loaves of bread" the candidate words are "loaves" and "bread". The first gives "loaf of
// bread", "loav of bread" and "loave of bread"; "bread" fits no rule. Wrong forms do no harm as
// long as no search finds them, so the rules need no dictionary.
std::vector<std::u16string> ItemNames::Singulars(const std::u16string& key) {
    std::vector<std::u16string> result;
    const std::vector<std::u16string_view> words = SplitSpaces(key);
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == u"of") {
            if (i > 0)
                candidates.push_back(i - 1);
            break;
        }
    }
    if (!words.empty())
        candidates.push_back(words.size() - 1);

    static constexpr std::pair<std::u16string_view, std::u16string_view> Rules[] = {
        {u"ies", u"y"}, {u"ves", u"f"}, {u"es", u""}, {u"s", u""}};
    for (const std::size_t candidate : candidates) {
        const std::u16string_view word = words[candidate];
        for (const auto& [ending, replacement] : Rules) {
            // At least two characters must remain before the ending, so "is" is left alone.
            if (!EndsWith(word, ending) || word.size() < ending.size() + 2)
                continue;
            std::u16string changed;
            for (std::size_t i = 0; i < words.size(); ++i) {
                if (i > 0)
                    changed.push_back(u' ');
                if (i == candidate) {
                    changed.append(word.substr(0, word.size() - ending.size()));
                    changed.append(replacement);
                } else {
                    changed.append(words[i]);
                }
            }
            result.push_back(std::move(changed));
        }
    }
    return result;
}

// The name is tried as given first, so a plural that the table holds keeps its own text. Only a
// match through a singular form is put into the Portuguese plural.
std::optional<std::u16string> ItemNames::Translate(std::u16string_view text) const {
    if (IsBlank(text))
        return std::nullopt;
    const std::u16string key = Key(text);
    std::optional<std::u16string> result = Find(key, 0);
    if (!result) {
        for (const std::u16string& candidate : Singulars(key)) {
            if (std::optional<std::u16string> found = Find(candidate, 0)) {
                result = PortuguesePlural::Of(*found);
                break;
            }
        }
    }
    if (!result || result->empty())
        return result;
    // The key is lower-cased, so the capital has to be read from the original text, at its first
    // non-blank character.
    std::size_t first = 0;
    while (first < text.size() && Unicode::IsWhiteSpace(text[first]))
        ++first;
    if (first < text.size() && Unicode::IsUpper(text[first]) && Unicode::IsLower((*result)[0]))
        (*result)[0] = static_cast<char16_t>(Unicode::ToUpper((*result)[0]));
    return result;
}

// A leading number is split off and kept as written: "3 dagger" translates "dagger", makes it
// plural because 3 is above 1, and puts "3 " back in front.
std::u16string ItemNames::Label(std::u16string_view text) const {
    if (IsBlank(text))
        return std::u16string(text);
    const std::size_t space = text.find(u' ');
    std::int64_t amount = 0;
    if (space != std::u16string_view::npos && space != 0 &&
        InvariantNumber::TryParse(text.substr(0, space), amount)) {
        std::optional<std::u16string> found = Translate(text.substr(space + 1));
        if (!found)
            return std::u16string(text);
        if (amount > 1)
            *found = PortuguesePlural::Of(*found);
        return std::u16string(text.substr(0, space)) + u" " + *found;
    }
    // The article is dropped when the rest translates. If it does not, the whole text is still
    // tried, article included.
    for (std::u16string_view article : {std::u16string_view(u"a "), std::u16string_view(u"an ")}) {
        if (StartsWithIgnoreCase(text, article)) {
            if (std::optional<std::u16string> found = Translate(text.substr(article.size())))
                return *found;
        }
    }
    std::optional<std::u16string> found = Translate(text);
    return found ? *found : std::u16string(text);
}

std::u16string ItemNames::Material(std::u16string_view text) const {
    if (IsBlank(text))
        return std::u16string(text);
    // A whole craft-window label only: the patterns would take "material iron" for the name inside
    // "{} ingots" and translate the label a second time.
    const auto label = names_.find(Key(u"material " + std::u16string(StringHelper::TrimWhiteSpace(text))));
    // A label found here is returned exactly as the table has it, without the capital that
    // Translate would restore.
    if (label != names_.end())
        return label->second;
    std::optional<std::u16string> found = Translate(text);
    return found ? *found : std::u16string(text);
}
