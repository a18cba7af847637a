// Which objects show their names overhead while the all-names option is on.
#pragma once

#include <cstdint>

// A set of bits; any 32-bit value read from a profile is kept as it is, also
// with bits above the nine known ones.
enum class NameOverheadTypeAllowed : std::int32_t {
    None = 0,
    Items = 1 << 0,
    Corpses = 1 << 1,
    Innocent = 1 << 2,
    Allies = 1 << 3,
    Gray = 1 << 4,
    Criminals = 1 << 5,
    Enemies = 1 << 6,
    Murderers = 1 << 7,
    Invulnerable = 1 << 8,
    All = 511,
};
