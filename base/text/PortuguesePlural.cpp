// Plural of a Portuguese noun phrase, for item names shown with an amount.
#include "base/text/PortuguesePlural.h"

#include "core/Unicode.h"
#include "base/text/StringHelper.h"

#include <array>
#include <utility>
#include <vector>

namespace {

// Makes a noun phrase plural word by word. Of splits the phrase at blanks and passes the words to
// Word until one of them stops the change, then copies the rest as it is. Word tries the irregular
// list first and then the rules for word endings, and Case fits each regular ending to the letters
// it replaces or follows. Nothing is kept between calls.
constexpr std::array<std::u16string_view, 20> ConnectingWords = {
    u"de",  u"do",   u"da",  u"dos", u"das", u"com", u"em",  u"no",  u"na",    u"nos",
    u"nas", u"para", u"sem", u"a",   u"ao",  u"à",   u"por", u"sob", u"sobre", u"contra",
};

// Searched in order; the first match wins.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 23> Irregular = {{
    {u"pão", u"pães"},         {u"mão", u"mãos"},           {u"cão", u"cães"},
    {u"irmão", u"irmãos"},     {u"grão", u"grãos"},         {u"órgão", u"órgãos"},
    {u"cristão", u"cristãos"}, {u"capitão", u"capitães"},   {u"alemão", u"alemães"},
    {u"mal", u"males"},        {u"cônsul", u"cônsules"},    {u"réptil", u"répteis"},
    {u"fóssil", u"fósseis"},   {u"projétil", u"projéteis"}, {u"míssil", u"mísseis"},
    {u"útil", u"úteis"},       {u"fácil", u"fáceis"},       {u"difícil", u"difíceis"},
    {u"frágil", u"frágeis"},   {u"hábil", u"hábeis"},       {u"ágil", u"ágeis"},
    {u"dócil", u"dóceis"},     {u"móvel", u"móveis"},
}};

// Endings that take a plain "s". The nasal vowels count too, so "maçã" becomes "maçãs".
constexpr std::u16string_view Vowels = u"aeiouáéíóúâêôãõ";

bool IsConnectingWord(std::u16string_view lower) {
    for (std::u16string_view w : ConnectingWords)
        if (w == lower)
            return true;
    return false;
}

bool EndsWithNdo(std::u16string_view word) {
    if (word.size() < 3)
        return false;
    const std::size_t n = word.size();
    return StringHelper::AsciiToLower(word[n - 3]) == u'n' &&
           StringHelper::AsciiToLower(word[n - 2]) == u'd' && StringHelper::AsciiToLower(word[n - 1]) == u'o';
}

// Only the first argument is folded, so lowerWord must already be in lower case.
bool EqualsIgnoringCase(std::u16string_view word, std::u16string_view lowerWord) {
    return Unicode::ToLower(word) == lowerWord;
}

// Keeps empty pieces, so joining the words with single blanks restores runs of blanks. The result
// has at least one element, even for empty text, which makes words[0] in Of valid.
std::vector<std::u16string_view> SplitAtBlanks(std::u16string_view text) {
    std::vector<std::u16string_view> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find(u' ', start);
        if (blank == std::u16string_view::npos) {
            words.push_back(text.substr(start));
            return words;
        }
        words.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
}

} // namespace

std::u16string PortuguesePlural::Of(std::u16string_view phrase) {
    bool blank = true;
    for (char16_t c : phrase)
        if (!Unicode::IsWhiteSpace(c))
            blank = false;
    if (blank)
        return std::u16string(phrase);

    const std::vector<std::u16string_view> words = SplitAtBlanks(phrase);
    const std::u16string_view first = words[0];
    // The head word decides for the whole phrase: if it cannot change, its adjectives stay
    // singular too. A phrase with a leading blank has an empty first word and also comes back
    // unchanged.
    if (Word(first) == first || EndsWithNdo(first))
        return std::u16string(phrase);
    // After a lower-case start, a capitalised word ends the change: "anel Real" gives "anéis
    // Real", but "Anel Real" gives "Anéis Reais".
    const bool startsLower = !first.empty() && Unicode::IsLower(first[0]);

    std::u16string out;
    out.reserve(phrase.size() + 8);
    bool stopped = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::u16string_view word = words[i];
        // "e" and "ou" join two nouns: both become plural, so they never stop.
        const bool conjunction = EqualsIgnoringCase(word, u"e") || EqualsIgnoringCase(word, u"ou");
        if (i > 0) {
            out.push_back(u' ');
            // Once set, stopped stays set. "espada e escudo de ferro" passes over "e", stops at
            // "de" and gives "espadas e escudos de ferro". The first word is not tested, since it
            // is the head.
            if (!stopped && !conjunction) {
                stopped = IsConnectingWord(Unicode::ToLower(word)) ||
                          (startsLower && !word.empty() && Unicode::IsUpper(word[0]));
            }
        }
        if (conjunction || stopped)
            out.append(word);
        else
            out.append(Word(word));
    }
    return out;
}

std::u16string PortuguesePlural::Word(std::u16string_view word) {
    if (word.empty())
        return {};
    // Only the part before the first hyphen changes: "couve-flor" gives "couves-flor". A word that
    // starts with a hyphen is not split and returns unchanged from the letter check below.
    const std::size_t hyphen = word.find(u'-');
    if (hyphen != std::u16string_view::npos && hyphen != 0)
        return Word(word.substr(0, hyphen)) + std::u16string(word.substr(hyphen));
    for (char16_t c : word)
        if (!Unicode::IsLetter(c))
            return std::u16string(word);

    const std::u16string lower = Unicode::ToLower(word);
    for (const auto& [singular, plural] : Irregular) {
        // Whole words are compared, so "sal" does not match "mal" and goes on to the ending rules.
        if (lower != singular)
            continue;
        // The all-capitals test comes before the first-letter test, since "MÃO" passes both: it
        // gives "MÃOS", while "Mão" gives "Mãos".
        if (word == Unicode::ToUpper(word))
            return Unicode::ToUpper(plural);
        if (!Unicode::IsUpper(word[0]))
            return std::u16string(plural);
        std::u16string capitalised(plural);
        capitalised[0] = static_cast<char16_t>(Unicode::ToUpper(capitalised[0]));
        return capitalised;
    }

    const std::size_t n = word.size();
    // Endings are tested on the lower-case copy but cut from the original, so the stem keeps its
    // case. This needs both to have the same length.
    const char16_t last = lower[n - 1];
    const std::u16string whole(word);
    if (last == u's' || last == u'x')
        return whole;
    // Must come before the vowel rule, which would otherwise see the final "o" and only add "s".
    // "poção" is cut to "poç" and gets "ões".
    if (n >= 2 && lower.ends_with(u"ão"))
        return std::u16string(word.substr(0, n - 2)) + Case(word.substr(n - 2), u"ões");
    if (last == u'm')
        return std::u16string(word.substr(0, n - 1)) + Case(word.substr(n - 1), u"ns");
    // The last letter stays and is passed to Case only to set the case of "es": "FLOR" gives
    // "FLORES".
    if (last == u'r' || last == u'z')
        return whole + Case(word.substr(n - 1), u"es");
    if (last == u'l' && n > 1) {
        std::u16string_view ending;
        // The vowel and the "l" are both replaced: "anel" is cut to "an" and gives "anéis". An
        // accented vowel is not among the cases, and the stem's own accent is not removed, so
        // words such as "móvel" stand in the irregular list.
        switch (lower[n - 2]) {
        case u'a':
            ending = u"ais";
            break;
        case u'e':
            ending = u"éis";
            break;
        case u'i':
            ending = u"is";
            break;
        case u'o':
            ending = u"óis";
            break;
        case u'u':
            ending = u"uis";
            break;
        default:
            return whole + Case(word.substr(n - 1), u"es");
        }
        return std::u16string(word.substr(0, n - 2)) + Case(word.substr(n - 2), ending);
    }
    if (Vowels.find(last) != std::u16string_view::npos)
        return whole + Case(word.substr(n - 1), u"s");
    return whole;
}

// The suffix becomes upper case only when the whole source is: "ÃO" turns "ões" into "ÕES", while
// "Ão" leaves it in lower case. An empty source also leaves it as it is.
std::u16string PortuguesePlural::Case(std::u16string_view source, std::u16string_view suffix) {
    for (char16_t c : source) {
        if (!Unicode::IsLetter(c))
            continue;
        if (Unicode::IsUpper(c) && source == Unicode::ToUpper(source))
            return Unicode::ToUpper(suffix);
        return std::u16string(suffix);
    }
    return std::u16string(suffix);
}
