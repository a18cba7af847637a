// AuraManager: the aura drawn under the feet of mobiles.
//
// Only the world's instance so far; the rest comes with the auras work.
#pragma once

class World;

class AuraManager {
public:
    explicit AuraManager(World& world) : world(world) {}

    World& world;
};
