// House: the components of one multi item (house or boat).
//
// Only the record and the reload mark of ClearComponents so far; the
// components themselves come with the houses work.
#pragma once

#include <cstdint>

class World;

class House {
public:
    House(World& world, std::uint32_t serial, std::int32_t revision = 0, bool hasCustomDesign = false);

    World& world;
    std::uint32_t Serial;
    std::int32_t Revision;
    bool HasCustomDesign;

    // Destroys and drops the components (with customOnly, the custom ones).
    void ClearComponents(bool customOnly);
};
