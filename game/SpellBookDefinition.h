// SpellBookDefinition: the base of each school's cast-spell macro sub-types.
#pragma once

#include <cstdint>

class SpellBookDefinition {
public:
    // One below the school's first cast-spell sub-type, by the global spell number; -1 when the
    // number belongs to no school.
    static std::int32_t GetSpellsGroup(std::int32_t number);
    // The spell's 1-based index in its school; mysticism, numbered from 678, starts again at 1.
    static std::int32_t GetSpellIndex(std::int32_t number);
    // The cast-spell macro sub-type of the spell, the one the macro model casts back; -1 when the
    // number belongs to no school.
    static std::int32_t GetCastSubType(std::int32_t number);
};
