// MacroManager: the character's macros, as its children, and their execution.
//
// Only the world's instance so far; the rest comes with the macros work.
#pragma once

#include "game/LinkedObject.h"

class World;

class MacroManager : public LinkedObject {
public:
    explicit MacroManager(World& world) : world(world) {}

    World& world;
};
