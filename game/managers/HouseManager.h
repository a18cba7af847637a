// HouseManager: every house of the world by serial, and its range test.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "game/House.h"

class GameObject;
class World;

class HouseManager {
public:
    explicit HouseManager(World& world) : world(world) {}

    std::map<std::uint32_t, std::unique_ptr<House>> Houses;
    World& world;

    House* TryGetHouse(std::uint32_t serial) const;
    // False without such a house; true when its foundation is missing or
    // lies within range plus its multi distance of the range centre.
    bool IsHouseInRange(std::uint32_t serial, std::int32_t range) const;
    // False without the object or the house; true when the foundation is missing or has no
    // bounds, else whether the object's tile lies in the foundation's footprint (height aside).
    bool EntityIntoHouse(std::uint32_t serial, const GameObject* object) const;
    // True, after clearing and forgetting the house, unless it is in range.
    bool TryToRemove(std::uint32_t serial, std::int32_t range);
    void Remove(std::uint32_t serial);
    // The preview house of a multi placement (serial 0), when there is one.
    void RemoveMultiTargetHouse() { Remove(0); }
    void Clear();
};
