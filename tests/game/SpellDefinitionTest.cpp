/*
 * Checks the spell tables of eight schools and the lookups over them: by global number, by spoken
 * words, and from a number to its macro sub-type and back. A school's own GetSpell takes an index
 * that starts at 1, while the Id in the row is the global number, so mysticism 16 is spell 693. A
 * lookup by number that finds nothing returns the one EmptySpell object, which is why the tests
 * compare addresses. The tables are only read; the interface language is the shared setting that a
 * test changes.
 */
#include "game/SpellDefinition.h"

#include <gtest/gtest.h>

#include <set>

#include "base/text/Vesmar.h"
#include "game/SpellBookDefinition.h"
#include "game/SpellsBushido.h"
#include "game/SpellsChivalry.h"
#include "game/SpellsMagery.h"
#include "game/SpellsMastery.h"
#include "game/SpellsMysticism.h"
#include "game/SpellsNecromancy.h"
#include "game/SpellsNinjitsu.h"
#include "game/SpellsSpellweaving.h"
#include "game/managers/MacroManager.h"

namespace {

using enum Reagents;

// The interface culture is set through a static call and outlives the test object. Resetting it on
// both sides keeps the pt-BR chosen by the reagent test from reaching later tests.
class SpellDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override { Vesmar::SetInterfaceCulture(""); }
    void TearDown() override { Vesmar::SetInterfaceCulture(""); }
};

// The rows sit at the edges: the last spell of a school, the first number past it, and hundreds
// without a school, such as 301. Mysticism begins at 678, so 677 must still be empty.
TEST_F(SpellDefinitionTest, GlobalNumbersReachEverySchoolAndGapsGiveTheEmptySpell) {
    const struct {
        std::int32_t number;
        const char16_t* name; // null: the empty spell
    } cases[] = {
        {1, u"Clumsy"},
        {64, u"Water Elemental"},
        {65, nullptr},
        {100, nullptr},
        {101, u"Animate Dead"},
        {117, u"Exorcism"},
        {118, nullptr},
        {210, u"Sacred Journey"},
        {211, nullptr},
        {301, nullptr},
        {401, u"Honorable Execution"},
        {406, u"Momentum Strike"},
        {508, u"Mirror Image"},
        {509, nullptr},
        {616, u"Arcane Empowerment"},
        {617, nullptr},
        {677, nullptr},
        {678, u"Nether Bolt"},
        {693, u"Rising Colossus"},
        {694, nullptr},
        {701, u"Inspire"},
        {745, u"Boarding"},
        {746, nullptr},
        {0, nullptr},
        {-5, nullptr},
        {800, nullptr},
    };
    for (const auto& c : cases) {
        const SpellDefinition& spell = SpellDefinition::FullIndexGetSpell(c.number);
        if (c.name == nullptr) {
            EXPECT_EQ(&spell, &SpellDefinition::EmptySpell) << c.number;
        } else {
            EXPECT_EQ(spell.Name, c.name) << c.number;
            EXPECT_EQ(spell.Id, c.number);
        }
    }
}

// Numbers 1 to 799 cover the range in which the schools lie. The count of 182 is 64 magery, 17
// necromancy, 10 chivalry, 6 bushido, 8 ninjitsu, 16 spellweaving, 16 mysticism and 45 mastery.
TEST_F(SpellDefinitionTest, WalkingEveryNumberFindsEachSpellOnce) {
    std::set<std::int32_t> ids;
    std::set<std::u16string> names;
    std::int32_t found = 0;
    for (std::int32_t number = 1; number <= 799; ++number) {
        const SpellDefinition& spell = SpellDefinition::FullIndexGetSpell(number);
        if (&spell == &SpellDefinition::EmptySpell)
            continue;
        ++found;
        ids.insert(spell.Id);
        names.insert(spell.Name);
        EXPECT_EQ(spell.Id, number);
    }
    EXPECT_EQ(found, 182);
    EXPECT_EQ(ids.size(), 182u);
    EXPECT_EQ(names.size(), 182u);
    // The walk and the tables are counted separately: a row present in a table but out of reach of
    // the global lookup would make this sum larger than the walk's count.
    EXPECT_EQ(SpellsMagery::Spells().size() + SpellsNecromancy::Spells().size() +
                  SpellsChivalry::Spells().size() + SpellsBushido::Spells().size() +
                  SpellsNinjitsu::Spells().size() + SpellsSpellweaving::Spells().size() +
                  SpellsMysticism::Spells().size() + SpellsMastery::Spells().size(),
              182u);
    EXPECT_EQ(SpellsMastery::Spells().rbegin()->first, 45);
    EXPECT_EQ(&SpellsBushido::GetSpell(7), &SpellDefinition::EmptySpell);
}

TEST_F(SpellDefinitionTest, RowsOfEverySchoolCarryTheirValuesAndIcons) {
    // The spell is held by reference, so the check reads the table's own row. Reagent lists must
    // match in order and length, and thus {None} and {} are different values.
    struct Case {
        const SpellDefinition& spell;
        const char16_t* name;
        const char16_t* words;
        std::int32_t mana, skill;
        TargetFlags target;
        std::int32_t tithing, icon, smallIcon;
        std::vector<Reagents> reagents;
    };
    // Only the magery rows have two different icons: Heal has 7003 and the small 2243,
    // Resurrection 7058 and 2298, both 4760 apart. The other rows use one graphic for both.
    const Case cases[] = {
        {SpellsMagery::GetSpell(4),
         u"Heal",
         u"In Mani",
         0,
         0,
         TargetFlags::Beneficial,
         0,
         7003,
         2243,
         {Garlic, Ginseng, SpidersSilk}},
        {SpellsMagery::GetSpell(59),
         u"Resurrection",
         u"An Corp",
         0,
         0,
         TargetFlags::Beneficial,
         0,
         7058,
         2298,
         {Bloodmoss, Ginseng, Garlic}},
        {SpellsNecromancy::GetSpell(13),
         u"Vampiric Embrace",
         u"Rel Xen An Sanct",
         25,
         99,
         TargetFlags::Neutral,
         0,
         20492,
         20492,
         {BatWing, NoxCrystal, PigIron}},
        {SpellsChivalry::GetSpell(8),
         u"Noble Sacrifice",
         u"Dium Prostra",
         20,
         65,
         TargetFlags::Beneficial,
         30,
         20743,
         20743,
         {None}},
        {SpellsBushido::GetSpell(4),
         u"Counter Attack",
         u"",
         5,
         40,
         TargetFlags::Harmful,
         0,
         21539,
         21539,
         {None}},
        {SpellsNinjitsu::GetSpell(3),
         u"Animal Form",
         u"",
         0,
         10,
         TargetFlags::Beneficial,
         0,
         21282,
         21282,
         {None}},
        {SpellsSpellweaving::GetSpell(6),
         u"Nature's Fury",
         u"Rauvvrae",
         24,
         0,
         TargetFlags::Neutral,
         0,
         23005,
         23005,
         {None}},
        {SpellsMysticism::GetSpell(16),
         u"Rising Colossus",
         u"Kal Vas Xen Corp Ylem",
         50,
         83,
         TargetFlags::Neutral,
         0,
         24015,
         24015,
         {DemonBone, DragonsBlood, FertileDirt, Nightshade}},
        {SpellsMastery::GetSpell(6),
         u"Despair",
         u"Kal Des Mani Tym",
         26,
         90,
         TargetFlags::Harmful,
         12,
         2378,
         2378,
         {None}},
        {SpellsMastery::GetSpell(7),
         u"Death Ray",
         u"In Grav Corp",
         50,
         90,
         TargetFlags::Harmful,
         35,
         39819,
         39819,
         {BlackPearl, Bloodmoss, SpidersSilk}},
        {SpellsMastery::GetSpell(33),
         u"Warrior's Gifts",
         u"",
         50,
         90,
         TargetFlags::Neutral,
         0,
         39845,
         39845,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spell.Name.begin(), c.spell.Name.end()));
        EXPECT_EQ(c.spell.Name, c.name);
        EXPECT_EQ(c.spell.PowerWords, c.words);
        EXPECT_EQ(c.spell.ManaCost, c.mana);
        EXPECT_EQ(c.spell.MinSkill, c.skill);
        EXPECT_EQ(c.spell.TargetKind, c.target);
        EXPECT_EQ(c.spell.TithingCost, c.tithing);
        EXPECT_EQ(c.spell.IconGraphic, c.icon);
        EXPECT_EQ(c.spell.SmallIconGraphic, c.smallIcon);
        EXPECT_EQ(c.spell.ReagentList, c.reagents);
    }
}

// The text is the reagents in stored order with the separator between entries. Names of two words
// are split, so SpidersSilk reads Spiders Silk.
TEST_F(SpellDefinitionTest, ReagentTextsFollowTheStoredOrderAndTheInterfaceLanguage) {
    EXPECT_EQ(SpellsMagery::GetSpell(4).CreateReagentListString(u", "), u"Garlic, Ginseng, Spiders Silk");
    EXPECT_EQ(SpellsMagery::GetSpell(3).CreateReagentListString(u", "), u"Nightshade, Ginseng");
    EXPECT_EQ(SpellsMagery::GetSpell(1).CreateReagentListString(u"\n"), u"Bloodmoss\nNightshade");
    EXPECT_EQ(SpellsBushido::GetSpell(2).CreateReagentListString(u", "), u"");
    EXPECT_EQ(SpellsMastery::GetSpell(13).CreateReagentListString(u", "), u"");
    EXPECT_EQ(SpellDefinition::EmptySpell.CreateReagentListString(u", "), u"");

    // None prints nothing, yet the separator still follows it.
    SpellDefinition mixed;
    // Three entries give two separators: nothing, the bar, Wyrm Heart, the bar, and nothing again.
    mixed.ReagentList = {None, WyrmHeart, None};
    EXPECT_EQ(mixed.CreateReagentListString(u"|"), u"|Wyrm Heart|");

    // The switch comes after the tables were already read, so the names have to be looked up at
    // the call and cannot be stored with the definition.
    Vesmar::SetInterfaceCulture("pt-BR");
    EXPECT_EQ(SpellsMagery::GetSpell(32).CreateReagentListString(u", "),
              u"P\u00e9rola Negra, Musgo Sangrento, Raiz de Mandr\u00e1gora");
}

// The list counts from 0 and spell numbers from 1, so entry 0 goes with spell 1 and entry 63 with
// spell 64.
TEST_F(SpellDefinitionTest, MageryCapitalsKeepOneSpaceBetweenWords) {
    const auto& chars = SpellsMagery::get_SpecialReagentsChars();
    ASSERT_EQ(chars.size(), 64u);
    EXPECT_EQ(chars[0], u"U J");
    EXPECT_EQ(chars[54], u"F K D Y");
    EXPECT_EQ(chars[63], u"K V X A F");
    EXPECT_EQ(&chars, &SpellsMagery::get_SpecialReagentsChars());
}

// The match is exact and case-sensitive: In Mani finds spell 4, in mani finds nothing. Heal finds
// nothing either, because that spell is filed under its words. With 182 entries, no two spells may
// share a key.
TEST_F(SpellDefinitionTest, SpokenWordsFindTheirSpellExactly) {
    const auto& words = SpellDefinition::WordsToSpell();
    EXPECT_EQ(words.size(), 182u);
    const struct {
        const char16_t* text;
        std::int32_t id; // 0: not found
    } cases[] = {
        {u"In Mani", 4},        {u"Confidence", 402}, {u"Faerkulggen", 713}, {u"Warcry", 717},
        {u"Kal Des Ylem", 691}, {u"in mani", 0},      {u"Heal", 0},          {u"", 0},
    };
    for (const auto& c : cases) {
        const auto found = words.find(c.text);
        if (c.id == 0)
            EXPECT_EQ(found, words.end())
                << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        else
            ASSERT_NE(found, words.end()) << c.id;
        // ASSERT_NE has left the test on a miss, so found is a real entry here. The index points
        // at the table's own rows, not at copies.
        if (c.id != 0) {
            EXPECT_EQ(found->second->Id, c.id);
            EXPECT_EQ(found->second, &SpellDefinition::FullIndexGetSpell(c.id));
        }
    }
}

TEST_F(SpellDefinitionTest, MacroGroupsAndMasteryLookUps) {
    // The group is chosen by range, not by whether a spell exists: 150 has no spell and still
    // gives 125. The range of mysticism opens at 621, well before its first spell. Base plus the
    // index within the school is the cast sub-type, so spell 5 gets 61 + 5 = 66.
    const std::pair<std::int32_t, std::int32_t> groups[] = {{5, 61},    {150, 125}, {250, 142}, {301, -1},
                                                            {450, 152}, {508, 158}, {620, 166}, {621, 182},
                                                            {690, 182}, {745, 198}, {800, -1},  {-150, -1}};
    for (const auto& [number, base] : groups)
        EXPECT_EQ(SpellBookDefinition::GetSpellsGroup(number), base) << number;

    // 1061000 stands first and gives null when alone, so the search must go on past a text it does
    // not know.
    const std::vector<std::int32_t> texts = {1061000, 1155782, 1151946};
    const auto* active = SpellsMastery::GetActiveMasteryAbilities(&texts);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(*active, (std::vector<std::int32_t>{36, 34, 35}));
    const std::vector<std::int32_t> unknown = {1061000};
    EXPECT_EQ(SpellsMastery::GetActiveMasteryAbilities(&unknown), nullptr);
    EXPECT_EQ(SpellsMastery::GetActiveMasteryAbilities(nullptr), nullptr);
    EXPECT_EQ(SpellsMastery::AbilitiesByCliloc().size(), 19u);

    // Indexes outside 1 to 45, here 0 and 46, fall back to the heading of the first mastery.
    const std::pair<std::int32_t, const char16_t*> headings[] = {
        {16, u"Bushido"},    {18, u"Passive"},    {29, u"Swordmanship"}, {45, u"Animal Taming"},
        {1, u"Provocation"}, {0, u"Provocation"}, {46, u"Provocation"},
    };
    for (const auto& [index, heading] : headings)
        EXPECT_EQ(SpellsMastery::GetMasteryGroupByID(index), heading) << index;

    // Every mastery lies on exactly one page of the book.
    std::multiset<std::int32_t> listed;
    for (const auto& page : SpellsMastery::BookPages())
        listed.insert(page.begin(), page.end());
    // The multiset keeps a number that is listed twice, which a set would hide. The total also
    // rules out a number beyond the 45 that the loop checks.
    EXPECT_EQ(listed.size(), 45u);
    for (std::int32_t n = 1; n <= 45; ++n)
        EXPECT_EQ(listed.count(n), 1u) << n;
}

TEST_F(SpellDefinitionTest, DefinitionsAreEqualByNumber) {
    // Works on a copy, since GetSpell gives out the shared row. The name changes and the Id does
    // not.
    SpellDefinition copy = SpellsChivalry::GetSpell(1);
    copy.Name = u"renamed";
    EXPECT_TRUE(copy.Equals(SpellsChivalry::GetSpell(1)));
    EXPECT_FALSE(copy.Equals(SpellsChivalry::GetSpell(2)));
}

TEST_F(SpellDefinitionTest, EverySchoolsCastSubTypeIsTheOneTheMacroModelCastsBack) {
    // The eight blocks of sub-types follow each other without a gap: magery takes 62 to 125,
    // necromancy starts at 126, and so on up to 204. For example, 693 gives 183 + 693 - 678 = 198.
    // Of the 45 masteries only the first six have a row here.
    const struct {
        std::int32_t first, last, firstSubType;
    } schools[] = {
        {1, 64, 62},     // magery
        {101, 117, 126}, // necromancy
        {201, 210, 143}, // chivalry
        {401, 406, 153}, // bushido
        {501, 508, 159}, // ninjitsu
        {601, 616, 167}, // spellweaving
        {678, 693, 183}, // mysticism: its index starts again at 1
        {701, 706, 199}, // the masteries the sub-types reach
    };
    for (const auto& school : schools) {
        for (std::int32_t number = school.first; number <= school.last; ++number) {
            const std::int32_t subType = SpellBookDefinition::GetCastSubType(number);
            EXPECT_EQ(subType, school.firstSubType + number - school.first) << number;
            EXPECT_EQ(MacroManager::SpellIdOf(subType), number) << number;
        }
    }
    EXPECT_EQ(SpellBookDefinition::GetSpellIndex(678), 1);
    EXPECT_EQ(SpellBookDefinition::GetSpellIndex(616), 16);
    EXPECT_EQ(SpellBookDefinition::GetCastSubType(300), -1);
}

} // namespace
