// SpellDefinition: one spell of the built-in catalogue, the empty spell, and the look-ups by
// global number and by spoken words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/Reagents.h"
#include "game/TargetFlags.h"

class SpellDefinition {
public:
    using WordsMap = std::unordered_map<std::u16string, const SpellDefinition*>;

    std::u16string Name;
    std::u16string PowerWords;
    std::vector<Reagents> ReagentList;
    std::int32_t IconGraphic = 0;
    std::int32_t SmallIconGraphic = 0;
    // The global spell number.
    std::int32_t Id = 0;
    std::int32_t ManaCost = 0;
    std::int32_t MinSkill = 0;
    TargetFlags TargetKind = TargetFlags::Neutral;
    // Tithing points (chivalry) or upkeep (masteries).
    std::int32_t TithingCost = 0;

    // Every failed look-up answers this one object; callers compare addresses with it.
    static const SpellDefinition EmptySpell;

    // The catalogue's spells by power words, or by name when they have none; exact case.
    static const WordsMap& WordsToSpell();
    // The spell of a global number (1-799); EmptySpell when there is none.
    static const SpellDefinition& FullIndexGetSpell(std::int32_t number);

    // The reagents' names in the interface language, joined by the separator (which also follows
    // an entry that prints nothing, except the last).
    std::u16string CreateReagentListString(std::u16string_view separator) const;
    bool Equals(const SpellDefinition& other) const { return Id == other.Id; }
    // Enters this definition into WordsToSpell; the catalogue calls it once for each spell.
    void AddToWatchedSpell() const;
};
