// Land: the terrain tile of one map cell, flat or stretched over its corner heights.
#pragma once

#include <cstdint>
#include <memory>

#include "game/GameObject.h"
#include "game/GroundRecord.h"
#include "game/WaterRecord.h"
#include "game/YOffsets.h"
#include "platform/Vector3.h"

struct LandTiles;

class Land : public GameObject {
public:
    explicit Land(World& world);

    // From the map file (masked with 0x3FFF by the caller); Graphic is its seasonal replacement.
    std::uint16_t BaseGraphic = 0;
    // The height a mobile stands at on the tile.
    std::int8_t AvgZ = 0;
    bool IsStretched = false;
    std::int8_t MinZ = 0;
    Platform::Vector3 NormalTop;
    Platform::Vector3 NormalRight;
    Platform::Vector3 NormalLeft;
    Platform::Vector3 NormalBottom;
    ::YOffsets YOffsets;
    ::WaterRecord Water;
    ::GroundRecord Ground;

    static std::unique_ptr<Land> Create(World& world, std::uint16_t graphic);

    // Corner heights, normals and the stretch flag from the neighbouring map heights.
    void ApplyStretch(::Map& map, std::int32_t x, std::int32_t y, std::int8_t z);
    // One corner's unit normal from its height and its four neighbours'; false when all are equal.
    static bool CalculateNormal(std::int8_t z, std::int8_t north, std::int8_t east, std::int8_t south,
                                std::int8_t west, Platform::Vector3& normal);
    // The tile's height as seen from a direction (0-7).
    std::int32_t CalculateCurrentAverageZ(std::int32_t direction) const;

    void UpdateGraphicBySeason() override;
    void Destroy() override;
    bool Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) override;
    bool CheckMouseSelection() override;

    // The tile-data record of the land graphic; an empty one outside the table.
    const LandTiles& get_TileData() const;
};
