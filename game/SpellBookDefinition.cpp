// SpellBookDefinition: the base of each school's cast-spell macro sub-types.
#include "game/SpellBookDefinition.h"

// Turns a global spell number into a macro sub-type by adding the index within the school to the
// school's base: 205 gives 142 + 5 = 147, and 678 gives 182 + 1 = 183.
std::int32_t SpellBookDefinition::GetSpellsGroup(std::int32_t number) {
    switch (number / 100) {
    case 0:
        return 61;
    case 1:
        return 125;
    case 2:
        return 142;
    case 4:
        return 152;
    case 5:
        return 158;
    case 6:
        // Mysticism shares the hundred with spellweaving.
        return number <= 620 ? 166 : 182;
    case 7:
        return 198;
    default:
        return -1;
    }
}

std::int32_t SpellBookDefinition::GetSpellIndex(std::int32_t number) {
    // 680 gives 3 here, where the plain remainder would be 80.
    if (number > 677 && number < 700)
        return number - 677;
    return number % 100;
}

std::int32_t SpellBookDefinition::GetCastSubType(std::int32_t number) {
    const std::int32_t group = GetSpellsGroup(number);
    return group < 0 ? -1 : group + GetSpellIndex(number);
}
