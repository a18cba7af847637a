// InfoBarManager: the variables of the info bar.
//
// Only the world's instance so far; the rest comes with the info-bar work.
#pragma once

class World;

class InfoBarManager {
public:
    explicit InfoBarManager(World& world) : world(world) {}

    World& world;
};
