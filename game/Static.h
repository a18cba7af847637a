// Static: a fixed object of the map files (wall, tree, furniture) on its map cell.
#pragma once

#include <cstdint>
#include <memory>

#include "game/GameObject.h"
#include "game/WaterRecord.h"

struct StaticTiles;

class Static : public GameObject {
public:
    static constexpr std::uint16_t Stump = 3673;

    explicit Static(World& world);

    // The static's place in its map block's static list.
    std::int32_t Index = 0;
    // 1 when the transparency test may make it see-through.
    std::int32_t CanBeTransparent = 0;
    // From the map file; Graphic is its seasonal replacement.
    std::uint16_t BaseGraphic = 0;
    bool IsVegetation = false;
    ::WaterRecord Water;

    static std::unique_ptr<Static> Create(World& world, std::uint16_t graphic, std::uint16_t hue,
                                          std::int32_t index);
    // The see-through rule shared with multi components: flat or tall pieces, roofs, walls and
    // some surfaces.
    static std::int32_t CanBeTransparentFor(const StaticTiles& data);
    // The statics besides trees and foliage that cast a shadow (and so are drawn after the others).
    static bool CastsShadow(std::uint16_t graphic);

    void UpdateGraphicBySeason() override;
    void Destroy() override;
    bool TransparentTest(std::int32_t z) override;
    bool Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) override;
    bool CheckMouseSelection() override;
    // A static never steps: it is drawn on its tile box.
    Platform::Point DrawnCorner(std::int32_t x, std::int32_t y) const override { return {x, y}; }
    using GameObject::DrawnCorner;

    const StaticTiles& get_ItemData() const;
};
