// The built-in weapon ability data: the 32 definitions and the abilities of each weapon graphic.
#pragma once

#include "game/AbilityDefinition.h"
#include "game/ItemAbilities.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

class AbilityData {
public:
    static constexpr std::size_t AbilityCount = 32;

    // Ability 1 at position 0.
    static const std::array<AbilityDefinition, AbilityCount>& Abilities();
    // The abilities of graphic 0, also those of a player without a weapon.
    static constexpr ItemAbilities DefaultItemAbilities{0, Ability::ParalyzingBlow, Ability::Disarm};
    // Every entry's Graphic is its key.
    static const std::unordered_map<std::uint16_t, ItemAbilities>& GraphicToAbilitiesMap();

private:
    static std::unordered_map<std::uint16_t, ItemAbilities> StaticInit();
};
