// PlayerMobile: construction.
#include "game/PlayerMobile.h"

PlayerMobile::PlayerMobile(World& world, std::uint32_t serial) : Mobile(world, serial) {}
