// SpellBookType: the spell schools; no school has the value 3.
#pragma once

#include <cstdint>

enum class SpellBookType : std::int32_t {
    Magery = 0,
    Necromancy = 1,
    Chivalry = 2,
    Bushido = 4,
    Ninjitsu = 5,
    Spellweaving = 6,
    Mysticism = 7,
    Mastery = 8,
};
