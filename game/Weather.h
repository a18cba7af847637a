// Weather: the weather state of the world.
//
// Only the world's instance so far; the weather itself comes with the scene's weather work.
#pragma once

class World;

class Weather {
public:
    explicit Weather(World& world) : world(world) {}

    World& world;
};
