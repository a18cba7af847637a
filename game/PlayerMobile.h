// PlayerMobile: the player's own mobile.
//
// Only what the world needs so far; skills, walking, abilities and the
// player's windows come with the player work.
#pragma once

#include "game/Mobile.h"

class PlayerMobile : public Mobile {
public:
    PlayerMobile(World& world, std::uint32_t serial);

    // Fills the two weapon abilities from the equipped weapons.
    void UpdateAbilities() {}
};
