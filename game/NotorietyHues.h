// The character profile's hues for the notoriety values, as the caller reads them at the moment of use.
#pragma once

#include <cstdint>

struct NotorietyHues {
    std::uint16_t InnocentHue = 0;
    std::uint16_t FriendHue = 0;
    std::uint16_t CanAttackHue = 0;
    std::uint16_t CriminalHue = 0;
    std::uint16_t EnemyHue = 0;
    std::uint16_t MurdererHue = 0;
};
