// CorpseManager: the corpses waiting for their mobile's death animation.
//
// Only what the world calls so far; the queue itself comes with the corpses work.
#pragma once

class World;

class CorpseManager {
public:
    explicit CorpseManager(World& world) : world(world) {}

    World& world;

    // Empties the queue.
    void Clear() {}
};
