/*
 * Checks how ItemNames turns English item names into Portuguese ones, drawing on an optional
 * lookup function and an optional table of tab-separated lines. A table line with a {} slot on its
 * English side acts as a pattern, and the text caught by the slot is translated in turn; other
 * usable lines are plain names. Translate gives no value for an unknown text, whereas Label and
 * Material hand the input back. The static helpers for keys, singulars and gender agreement are
 * also tested alone. The last two tests use the PTB table from Vesmar instead of the sample lines.
 */
#include "base/clilocs/ItemNames.h"
#include "base/text/PortuguesePlural.h"
#include "core/Utf.h"
#include "base/text/Vesmar.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::u16string>;

// The closure holds its own copy of the pairs, so it stays usable after the argument is gone. Keys
// are compared exactly: "Small Sword" can reach the entry "sword" only because ItemNames lowers
// the case before it asks.
ItemNames::Lookup Knows(std::vector<std::pair<std::u16string, std::u16string>> names) {
    return [names](const std::u16string& key) -> std::optional<std::u16string> {
        for (const auto& [english, portuguese] : names)
            if (english == key)
                return portuguese;
        return std::nullopt;
    };
}

// Mixes usable rows with malformed ones, without a tab or with a blank side. "dragon" and "deed
// for {}" appear twice because duplicates resolve in opposite ways: the later plain name wins, but
// the earlier pattern does.
const Lines Table = {
    u"# header",
    u"small {}\t{} pequen[o|a]",
    u"bag of {}\tsacola de {}",
    u"iron {}\t{} de ferro",
    u"material iron\tLingotes de ferro",
    u"apple\tmaçã",
    u"{} ingots\tlingotes de {}",
    u"dragon\tdragão",
    u"no tab here",
    u"\tleading tab",
    u"   \tblank english",
    u"blank portuguese\t   ",
    u"say {} now\tdiga agora",
    u"dragon\tdragão novo",
    u"twin {} {} box\tcaixa {}",
    u"deed for {}\tescritura A: {}",
    u"deed for {}\tescritura B: {}",
};

TEST(ItemNamesTest, TableLinesBecomeNamesAndPatterns) {
    const ItemNames names(nullptr, &Table);
    EXPECT_EQ(names.get_Names().at(u"dragon"), u"dragão novo"); // a later line replaces
    EXPECT_EQ(names.get_Names().at(u"apple"), u"maçã");
    EXPECT_FALSE(names.get_Names().contains(u"no tab here"));
    EXPECT_FALSE(names.get_Names().contains(u"blank portuguese"));
    // A "{}" in the Portuguese side only is a plain entry; a key with two is cut at the first.
    EXPECT_EQ(names.get_Patterns().size(), 8u);
    // Only the first {} of "twin {} {} box" is a slot; the second has to survive as literal text
    // in the suffix.
    bool twin = false;
    for (const auto& p : names.get_Patterns())
        twin = twin || (p.prefix == u"twin " && p.suffix == u" {} box");
    EXPECT_TRUE(twin);
    EXPECT_EQ(names.Translate(u"deed for 5"), u"escritura A: 5"); // the first of two equal patterns wins
    // With neither a lookup nor a table, translation must give no value rather than fail.
    EXPECT_FALSE(ItemNames(nullptr, nullptr).Translate(u"apple"));
}

TEST(ItemNamesTest, PatternsAgreementSingularsAndCapitals) {
    const ItemNames names(Knows({{u"sword", u"espada"}, {u"lemon", u"limão"}}), &Table);
    struct Case {
        std::u16string text;
        std::optional<std::u16string> expected;
    };
    // "Small Sword" fills "small {}" with "sword"; its noun "espada" is feminine, so "pequen[o|a]"
    // ends in "a", and the result takes over the leading capital. "iron ingots" finds nothing
    // because the sources have no bare "iron", only "material iron". Numbers such as "100" or "2x"
    // pass through a slot as they are, but "xx" has no digit and is refused.
    const Case cases[] = {
        {u"Small Sword", u"Espada pequena"},
        {u"small swords", PortuguesePlural::Of(u"espada pequena")},
        {u"  small   sword ", u"espada pequena"},
        {u"small lemon", u"limão pequeno"},
        {u"bag of 100", u"sacola de 100"},
        {u"bag of 2x", u"sacola de 2x"},
        {u"bag of xx", std::nullopt},
        {u"sword ingots", u"lingotes de espada"},
        {u"iron ingots", std::nullopt},
        {u"dragons", PortuguesePlural::Of(u"dragão novo")},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"unknown", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf::ToUtf8(c.text));
        EXPECT_EQ(names.Translate(c.text), c.expected);
    }
}

TEST(ItemNamesTest, PatternsNestAtMostFourDeep) {
    const Lines lines = {u"a {}\t{} A", u"b {}\tB {}", u"core\tnúcleo"};
    const ItemNames names(nullptr, &lines);
    // The innermost slot is resolved first: "core" gives "núcleo", then "B núcleo", "B núcleo A",
    // "B B núcleo A" and finally "B B núcleo A A". That uses four patterns; a fifth makes the
    // whole translation fail, not just the deepest part.
    EXPECT_EQ(names.Translate(u"a b a b core"), u"B B núcleo A A");
    EXPECT_FALSE(names.Translate(u"a b a b a core"));
}

TEST(ItemNamesTest, AgreementReadsTheNounsFirstWord) {
    struct Case {
        std::u16string text;
        std::u16string noun;
        std::u16string expected;
    };
    // Gender and number come from the ending of the noun's first word, so "Mesa grande" agrees
    // with "Mesa". "canção" is feminine although "limões" is masculine. Groups are replaced from
    // left to right until one without a bar or without a closing bracket, and the rest is then
    // left as it stands: after "[sem barra]" even a valid "[o|a]" stays.
    const Case cases[] = {
        {u"{} pequen[o|a]", u"espadas", u"{} pequenas"},
        {u"pequen[o|a]", u"limões", u"pequenos"},
        {u"pequen[o|a]", u"canção", u"pequena"},
        {u"pequen[o|a]", u"cidade", u"pequena"},
        {u"pequen[o|a]", u"viagens", u"pequenas"},
        {u"pequen[o|a]", u"Mesa grande", u"pequena"},
        {u"pequen[o|a]", u"livro", u"pequeno"},
        {u"[o|a] [um|uma] x", u"casa", u"a uma x"},
        {u"[o|a] [sem barra] [o|a]", u"casa", u"a [sem barra] [o|a]"},
        {u"[o|a] [aberto", u"livro", u"o [aberto"},
        {u"no groups", u"casa", u"no groups"},
        {u"[x]|y", u"casa", u"[x]|y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf::ToUtf8(c.text + u" / " + c.noun));
        EXPECT_EQ(Utf::ToUtf8(ItemNames::Agree(c.text, c.noun)), Utf::ToUtf8(c.expected));
    }
}

TEST(ItemNamesTest, KeysPlainTextsAndSingularCandidates) {
    EXPECT_EQ(ItemNames::Key(u"  Small   SWORD "), u"small sword");
    EXPECT_TRUE(ItemNames::Plain(u"100"));
    // An "x" is accepted only next to digits, as in dimensions.
    EXPECT_TRUE(ItemNames::Plain(u"2x3"));
    EXPECT_FALSE(ItemNames::Plain(u"x"));
    EXPECT_FALSE(ItemNames::Plain(u"10a"));
    // One word is changed per candidate: the one before "of", or the last one. For "berries" the
    // order is "ies" to "y", then "es" removed, then "s" removed.
    EXPECT_EQ(ItemNames::Singulars(u"bags of berries"),
              (std::vector<std::u16string>{u"bag of berries", u"bags of berry", u"bags of berri",
                                           u"bags of berrie"}));
    EXPECT_EQ(ItemNames::Singulars(u"wolves"), (std::vector<std::u16string>{u"wolf", u"wolv", u"wolve"}));
    EXPECT_EQ(ItemNames::Singulars(u"of cats"), (std::vector<std::u16string>{u"of cat"}));
    // A word as short as "es" must give no candidate, not a stub.
    EXPECT_TRUE(ItemNames::Singulars(u"es").empty());
}

TEST(ItemNamesTest, LabelsAndMaterials) {
    const ItemNames names(Knows({{u"sword", u"espada"}}), &Table);
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    // A leading count other than 1 makes the name plural, and an article is dropped, but only when
    // the rest can be translated: "5 unknown" and "a thing" come back whole. A space before the
    // number keeps it from being read as a count.
    const Case labels[] = {
        {u"5 apple", u"5 " + PortuguesePlural::Of(u"maçã")},
        {u"1 apple", u"1 maçã"},
        {u"5 unknown", u"5 unknown"},
        {u"an apple", u"maçã"},
        {u"A Sword", u"Espada"},
        {u"a thing", u"a thing"},
        {u"apple", u"maçã"},
        {u" 5 apple", u" 5 apple"},
        {u"", u""},
    };
    for (const Case& c : labels) {
        SCOPED_TRACE(Utf::ToUtf8(c.text));
        EXPECT_EQ(Utf::ToUtf8(names.Label(c.text)), Utf::ToUtf8(c.expected));
    }
    // The "material iron" row is tried for "Iron"; without such a row the plain name serves, and
    // failing that the input returns with its capitals intact.
    EXPECT_EQ(names.Material(u"Iron"), u"Lingotes de ferro");
    EXPECT_EQ(names.Material(u"apple"), u"maçã");
    EXPECT_EQ(names.Material(u"Glimmer"), u"Glimmer");
}

TEST(ItemNamesTest, TheEmbeddedTableHoldsTheQuotedRows) {
    const auto lines = Vesmar::Names("PTB");
    ASSERT_TRUE(lines);
    const ItemNames names(nullptr, &*lines);
    EXPECT_EQ(names.Translate(u"bag of 100"), u"sacola de 100");
    EXPECT_EQ(names.Translate(u"dragon"), u"dragão");
    EXPECT_EQ(names.Material(u"iron"), u"Lingotes de ferro");
    EXPECT_EQ(names.Translate(u"lesser 10 essence"), u"essência menor de 10");
}

TEST(ItemNamesTest, ACraftMaterialIsTranslatedOnceAndReadsAsTheItemsLabel) {
    const auto lines = Vesmar::Names("PTB");
    ASSERT_TRUE(lines);
    const ItemNames names(nullptr, &*lines);
    struct Case {
        std::u16string material;
        std::u16string expected;
        bool asLabel;
    };
    // asLabel marks the texts for which Label must agree with Material. The bare names are checked
    // through Material alone.
    const Case cases[] = {
        {u"Iron ingots", u"Lingotes de ferro", true},
        {u"Copper ingots", u"Lingotes de cobre", true},
        {u"Iron", u"Lingotes de ferro", false},
        {u"board", u"Tábuas", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf::ToUtf8(c.material));
        EXPECT_EQ(Utf::ToUtf8(names.Material(c.material)), Utf::ToUtf8(c.expected));
        if (c.asLabel) {
            EXPECT_EQ(Utf::ToUtf8(names.Label(c.material)), Utf::ToUtf8(c.expected));
        }
    }
}

} // namespace
