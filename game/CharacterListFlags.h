// The feature flags that the server sends with the character list, one bit each.
#pragma once

#include "core/EnumFlags.h"

#include <cstdint>

// Gives bits 0 to 15 of a 32-bit mask one name each, so features combine: 0x8 with 0x20 is 0x28.
enum class CharacterListFlags : std::uint32_t {
    None = 0,
    CLF_UNKNOWN = 0x1,
    CLF_OWERWRITE_CONFIGURATION_BUTTON = 0x2,
    CLF_ONE_CHARACTER_SLOT = 0x4,
    CLF_CONTEXT_MENU = 0x8,
    CLF_LIMIT_CHARACTER_SLOTS = 0x10,
    CLF_PALADIN_NECROMANCER_TOOLTIPS = 0x20,
    CLF_6_CHARACTER_SLOT = 0x40,
    CLF_SAMURAI_NINJA = 0x80,
    CLF_ELVEN_RACE = 0x100,
    CLF_UNKNOWN_1 = 0x200,
    CLF_EO3D = 0x400,
    CLF_UNKNOWN_2 = 0x800,
    CLF_7_CHARACTER_SLOT = 0x1000,
    CLF_UNKNOWN_3 = 0x2000,
    CLF_NEW_MOVEMENT_SYSTEM = 0x4000,
    CLF_UNLOCK_ARDHEN_AREAS = 0x8000,
};

// Opts the enum into core/EnumFlags.h; a scoped enum has no bitwise operators of its own.
template <>
struct EnableFlags<CharacterListFlags> : std::true_type {};
