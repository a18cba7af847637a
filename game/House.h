// House: the components of one multi item (house or boat), which it owns: looking them up,
// clearing and regenerating them, and the designer's state flags on them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Item;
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

    // The components on tile (x, y) that are not destroyed, in list order.
    std::vector<Multi*> GetMultiAt(std::int32_t x, std::int32_t y) const;
    // Resets the designer's view flags, hides the multi's own floor-level pieces and destroys
    // the custom pieces whose state shares a bit with mask (every custom piece for mask 0).
    void ClearCustomHouseComponents(std::uint32_t mask);
    // Re-places the components by their offsets from the foundation (recalculate), clears their
    // preview flag (removePreview), gives them the foundation's hue, and keeps them on their
    // tiles only with pushToTile; then the designer rebuilds its preview.
    void Generate(bool recalculate, bool pushToTile, bool removePreview);
    // Marks the foundation for rebuilding, then destroys and drops the components (with
    // customOnly, the custom ones).
    void ClearComponents(bool customOnly);

private:
    Item* Foundation() const;
};
