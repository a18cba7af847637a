/*
 * Checks the Portuguese plural rules at three levels: phrases through Of, single words through
 * Word, and the letter case of a new ending through Case. The first two run tables of input and
 * expected text. Both sides are converted to UTF-8 before they are compared, so a failed row
 * prints readable text.
 */
#include "base/text/PortuguesePlural.h"
#include "Utf8Text.h"
#include "core/Utf.h"

#include <gtest/gtest.h>

namespace {

// One table row, shared by the phrase and word tests. It has nothing to do with
// PortuguesePlural::Case, which the last test calls.
struct Case {
    const char16_t* input;
    const char16_t* expected;
};

TEST(PortuguesePlural, PhrasesTurnTheirHeadAndAdjectives) {
    // Nouns joined by "e" or "OU" both change, while the words after "de" or "do" keep their
    // number.
    const Case cases[] = {
        {u"poção de cura", u"poções de cura"},
        {u"espada longa", u"espadas longas"},
        {u"arco e flecha", u"arcos e flechas"},
        {u"arco OU flecha", u"arcos OU flechas"},
        {u"lápis azul", u"lápis azul"},           // the head cannot change
        {u"correndo rápido", u"correndo rápido"}, // a gerund is no noun
        {u"cajado do Mago", u"cajados do Mago"},
        {u"espada Mágica", u"espadas Mágica"}, // a capital after a lower-case start stops
        {u"Espada Mágica", u"Espadas Mágicas"},
        {u"pão  duro", u"pães  duros"}, // two blanks stay two blanks
        {u"", u""},
        {u"   ", u"   "},
        {u"guarda-chuva de couro", u"guardas-chuva de couro"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U8(PortuguesePlural::Of(c.input)), U8(c.expected)) << U8(c.input);
}

TEST(PortuguesePlural, WordsFollowTheEndingRules) {
    // The ending alone does not settle the result: "pão" gives "pães" but "leão" gives "leões",
    // and "mal" gives "males" where "animal" gives "animais". A leading hyphen, a digit, a lone
    // letter and an empty word come back unchanged.
    const Case cases[] = {
        {u"Pão", u"Pães"},
        {u"PÃO", u"PÃES"},
        {u"pão", u"pães"},
        {u"Capitão", u"Capitães"},
        {u"animal", u"animais"},
        {u"papel", u"papéis"},
        {u"anzol", u"anzóis"},
        {u"azul", u"azuis"},
        {u"funil", u"funis"},
        {u"flor", u"flores"},
        {u"luz", u"luzes"},
        {u"item", u"itens"},
        {u"lápis", u"lápis"},
        {u"tórax", u"tórax"},
        {u"leão", u"leões"},
        {u"LEÃO", u"LEÕES"},
        {u"Leão", u"Leões"},
        {u"ITEM", u"ITENS"},
        {u"Item", u"Itens"},
        {u"FLOR", u"FLORES"},
        {u"ANIMAL", u"ANIMAIS"},
        {u"móvel", u"móveis"},
        {u"fácil", u"fáceis"},
        {u"mal", u"males"},
        {u"espada", u"espadas"},
        {u"maçã", u"maçãs"},
        {u"chapéu", u"chapéus"},
        {u"guarda-chuva", u"guardas-chuva"},
        {u"-x", u"-x"},
        {u"arco2", u"arco2"},
        {u"l", u"l"},
        {u"", u""},
        {u"cônsul", u"cônsules"},
        {u"hotel", u"hotéis"},
        {u"gol", u"góis"},
        {u"cabrel", u"cabréis"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U8(PortuguesePlural::Word(c.input)), U8(c.expected)) << U8(c.input);
}

TEST(PortuguesePlural, CaseFollowsTheReplacedText) {
    // The first argument is the text being replaced, the second its lower-case replacement.
    // Capitals need at least one letter and no lower-case one: "1A" gives "ES", but "Ão" and "12"
    // leave the ending as it is.
    EXPECT_EQ(PortuguesePlural::Case(u"ÃO", u"ões"), u"ÕES");
    EXPECT_EQ(PortuguesePlural::Case(u"ão", u"ões"), u"ões");
    EXPECT_EQ(PortuguesePlural::Case(u"Ão", u"ões"), u"ões");
    EXPECT_EQ(PortuguesePlural::Case(u"12", u"es"), u"es");
    EXPECT_EQ(PortuguesePlural::Case(u"1A", u"es"), u"ES");
}

} // namespace
