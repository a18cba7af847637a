// Mobile: construction and the per-frame update.
#include "game/Mobile.h"

#include "game/World.h"

Mobile::Mobile(World& world, std::uint32_t serial) : Entity(world, serial) {
    NextFrameTime = world.Now();
}

Mobile::Mobile(World& world) : Entity(world, 0) {}

void Mobile::Update() {
    if (IsDestroyed)
        return;
    Entity::Update();
}
