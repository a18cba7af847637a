// SpellBookDefinition: the base of each school's cast-spell macro sub-types.
#pragma once

#include <cstdint>

class SpellBookDefinition {
public:
    // One below the school's first cast-spell sub-type, by the global spell number; -1 when the
    // number belongs to no school.
    static std::int32_t GetSpellsGroup(std::int32_t number);
};
