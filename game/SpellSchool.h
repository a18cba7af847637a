// SpellSchool: the spells of one school by index within it, shared by the school classes.
#pragma once

#include <cstdint>

#include "game/SpellBookType.h"
#include "game/SpellDefinition.h"
#include "game/SpellsTable.h"

template <SpellBookType Book>
class SpellSchool {
public:
    static constexpr SpellBookType School = Book;

    // The school's spells by index, enumerated in ascending index.
    static const SpellsTable::SpellMap& Spells() { return SpellsTable::School(Book); }
    // The spell under an index of the school, or SpellDefinition::EmptySpell.
    static const SpellDefinition& GetSpell(std::int32_t index) {
        const auto& spells = Spells();
        const auto found = spells.find(index);
        return found == spells.end() ? SpellDefinition::EmptySpell : found->second;
    }
};
