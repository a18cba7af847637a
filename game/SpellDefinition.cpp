// SpellDefinition: one spell of the built-in catalogue, the empty spell, and the look-ups by
// global number and by spoken words.
#include "game/SpellDefinition.h"

#include <array>

#include "base/text/ResGeneral.h"
#include "game/SpellsTable.h"

namespace {

// Finds catalogue spells by global number or by spoken words, and lists a spell's reagents as
// text. A number is split into a school and an index, which SpellsTable resolves; a miss gives the
// shared EmptySpell. The words map holds plain pointers to definitions and is filled through
// AddToWatchedSpell, so WordsToSpell asks for a school first to have the catalogue built before
// the map is read.
SpellDefinition::WordsMap& Words() {
    static SpellDefinition::WordsMap words;
    return words;
}

using NameGetter = std::u16string (*)();

// The printed names of the reagents 0 to 20, in their order.
constexpr std::array<NameGetter, 21> ReagentNames = {
    &ResGeneral::get_BlackPearl,   &ResGeneral::get_Bloodmoss,    &ResGeneral::get_Garlic,
    &ResGeneral::get_Ginseng,      &ResGeneral::get_MandrakeRoot, &ResGeneral::get_Nightshade,
    &ResGeneral::get_SulfurousAsh, &ResGeneral::get_SpidersSilk,  &ResGeneral::get_BatWing,
    &ResGeneral::get_GraveDust,    &ResGeneral::get_DaemonBlood,  &ResGeneral::get_NoxCrystal,
    &ResGeneral::get_PigIron,      &ResGeneral::get_Bone,         &ResGeneral::get_FertileDirt,
    &ResGeneral::get_DragonsBlood, &ResGeneral::get_DemonBone,    &ResGeneral::get_Blackmoor,
    &ResGeneral::get_Bloodspawn,   &ResGeneral::get_DeadWood,     &ResGeneral::get_WyrmHeart,
};

// Returns a reference in both cases, never a copy, because callers recognise a miss by the address
// of EmptySpell.
const SpellDefinition& InSchool(SpellBookType school, std::int32_t index) {
    const auto& spells = SpellsTable::School(school);
    const auto found = spells.find(index);
    return found == spells.end() ? SpellDefinition::EmptySpell : found->second;
}

} // namespace

const SpellDefinition SpellDefinition::EmptySpell{};

const SpellDefinition::WordsMap& SpellDefinition::WordsToSpell() {
    SpellsTable::School(SpellBookType::Magery); // the catalogue fills the map as it is built
    return Words();
}

const SpellDefinition& SpellDefinition::FullIndexGetSpell(std::int32_t number) {
    // Also keeps negative numbers away from the division and remainder below.
    if (number < 1 || number > 799)
        return EmptySpell;
    if (number < 100)
        return InSchool(SpellBookType::Magery, number);
    const std::int32_t index = number % 100;
    switch (number / 100) {
    case 1:
        return InSchool(SpellBookType::Necromancy, index);
    case 2:
        return InSchool(SpellBookType::Chivalry, index);
    case 4:
        return InSchool(SpellBookType::Bushido, index);
    case 5:
        return InSchool(SpellBookType::Ninjitsu, index);
    // Subtracting 77 turns 678 into 601 and so index 1, and 699 into index 22.
    case 6:
        // 678 and above are mysticism's, counted from 678 as index 1.
        return number < 678 ? InSchool(SpellBookType::Spellweaving, index)
                            : InSchool(SpellBookType::Mysticism, (number - 77) % 100);
    case 7:
        return InSchool(SpellBookType::Mastery, index);
    // Reached by 300 to 399, the one hundred within the accepted range that has no school.
    default:
        return EmptySpell;
    }
}

std::u16string SpellDefinition::CreateReagentListString(std::u16string_view separator) const {
    std::u16string text;
    for (std::size_t i = 0; i < ReagentList.size(); ++i) {
        const auto value = static_cast<std::int32_t>(ReagentList[i]);
        // Guards the array access: a value outside 0 to 20 adds no name. Names are fetched at each
        // call and so follow the current interface language.
        if (value >= 0 && value < static_cast<std::int32_t>(ReagentNames.size()))
            text += ReagentNames[static_cast<std::size_t>(value)]();
        if (i + 1 < ReagentList.size())
            text += separator;
    }
    return text;
}

void SpellDefinition::AddToWatchedSpell() const {
    // The map keeps this object's address, so the definition must neither move nor be destroyed
    // while the map is in use. A later spell with the same key replaces the earlier one, and one
    // with neither words nor name is not entered.
    if (!PowerWords.empty())
        Words()[PowerWords] = this;
    else if (!Name.empty())
        Words()[Name] = this;
}
