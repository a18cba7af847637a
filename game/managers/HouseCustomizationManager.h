// HouseCustomizationManager: the house designer's state while its window is open.
//
// Only the house it designs so far; the rest comes with the house-designer work.
#pragma once

#include <cstdint>

class World;

class HouseCustomizationManager {
public:
    HouseCustomizationManager(World& world, std::uint32_t serial) : world(world), Serial(serial) {}

    World& world;
    std::uint32_t Serial;

    // Rebuilds the preview of the floor being designed; the designer fills it.
    void GenerateFloorPlace() {}
};
