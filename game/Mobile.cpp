// Mobile: construction and the per-frame update.
#include "game/Mobile.h"

#include "game/World.h"

Mobile::Mobile(World& world, std::uint32_t serial) : Entity(world, serial) {
    NextFrameTime = world.Now();
}

Mobile::Mobile(World& world) : Entity(world, 0) {}

bool Mobile::get_IsDead() const {
    switch (Graphic) {
    case 402:
    case 403:
    case 607:
    case 608:
    case 694:
    case 695:
        return true;
    default:
        return DeadFlag;
    }
}

void Mobile::Update() {
    if (IsDestroyed)
        return;
    Entity::Update();
}
