// SkillsGroupManager: the groups of the skills window.
//
// Only the world's instance so far; the rest comes with the skill-groups work.
#pragma once

class World;

class SkillsGroupManager {
public:
    explicit SkillsGroupManager(World& world) : world(world) {}

    World& world;
};
