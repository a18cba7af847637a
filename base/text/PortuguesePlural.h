// Plural of a Portuguese noun phrase, for item names shown with an amount.
#pragma once

#include <string>
#include <string_view>

// The head noun and the adjectives after it become plural, up to the first
// connecting word ("poção de cura" -> "poções de cura"). Letter case follows
// the language-independent Unicode mapping.
class PortuguesePlural {
public:
    // The phrase in the plural, or unchanged when its head word cannot change.
    static std::u16string Of(std::u16string_view phrase);
    // One word in the plural, or unchanged.
    static std::u16string Word(std::u16string_view word);
    // The suffix in the letter case of the text it replaces.
    static std::u16string Case(std::u16string_view source, std::u16string_view suffix);
};
