// Multi: one component of a house or boat, owned by its House.
#pragma once

#include <cstdint>
#include <memory>

#include "game/GameObject.h"

struct StaticTiles;

// Component states of the house designer (CUSTOM_HOUSE_MULTI_OBJECT_FLAGS).
enum CUSTOM_HOUSE_MULTI_OBJECT_FLAGS : std::uint32_t {
    CHMOF_GENERIC_INTERNAL = 0x001,
    CHMOF_FLOOR = 0x002,
    CHMOF_STAIR = 0x004,
    CHMOF_ROOF = 0x008,
    CHMOF_FIXTURE = 0x010,
    CHMOF_TRANSPARENT = 0x020,
    CHMOF_IGNORE_IN_RENDER = 0x040,
    CHMOF_VALIDATED_PLACE = 0x080,
    CHMOF_INCORRECT_PLACE = 0x100,
    CHMOF_DONT_REMOVE = 0x200,
    CHMOF_PREVIEW = 0x400,
};

class Multi : public GameObject {
public:
    explicit Multi(World& world);

    // Position relative to the multi item.
    std::int32_t MultiOffsetX = 0;
    std::int32_t MultiOffsetY = 0;
    std::int32_t MultiOffsetZ = 0;
    std::uint32_t State = 0;
    std::int32_t CanBeTransparent = 0;
    // The piece's graphic; Graphic is its seasonal replacement.
    std::uint16_t BaseGraphic = 0;
    bool IsCustom = false;
    bool IsVegetation = false;
    // The multi (a boat) moves.
    bool IsMovable = false;
    // A walkable boat surface built from an invisible piece of the multi data.
    bool IsDeckSurface = false;
    // A piece of the placement preview under the cursor: half alpha, never selected.
    bool IsHousePreview = false;

    static std::unique_ptr<Multi> Create(World& world, std::uint16_t graphic);
    const StaticTiles& get_ItemData() const;

    void UpdateGraphicBySeason() override;
    void Destroy() override;
    bool TransparentTest(std::int32_t z) override;
    bool Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) override;
    bool CheckMouseSelection() override;
    // Carried down by the step's height.
    Platform::Point DrawnCorner(std::int32_t x, std::int32_t y) const override {
        return CornerCarriedDown(x, y);
    }
    using GameObject::DrawnCorner;
};
