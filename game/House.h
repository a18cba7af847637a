// House: the components of one multi item (house or boat), which it owns.
//
// The record, its components and clearing them; regenerating, custom designs
// and the designer's flags come with the houses work.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Multi;
class World;

class House {
public:
    House(World& world, std::uint32_t serial, std::int32_t revision = 0, bool hasCustomDesign = false);
    ~House();
    House(const House&) = delete;
    House& operator=(const House&) = delete;

    World& world;
    // In creation order.
    std::vector<std::unique_ptr<Multi>> Components;
    std::uint32_t Serial;
    std::int32_t Revision;
    bool HasCustomDesign;

    // Marks the foundation for rebuilding, then destroys and drops the components (with
    // customOnly, the custom ones).
    void ClearComponents(bool customOnly);
};
