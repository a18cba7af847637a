// WorldTextManager: the renderer of the overhead texts of objects in the world.
//
// Only the chain it inherits and what the world calls so far; fading,
// overlap, damage numbers and drawing come with the overhead-texts work.
#pragma once

#include "game/TextRenderer.h"

class World;

class WorldTextManager : public TextRenderer {
public:
    explicit WorldTextManager(World& world) : world(world) {}

    World& world;

    void Update() {}
    // Unlinks every text from the chain.
    void Clear();
};
