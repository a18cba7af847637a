// MovingEffect: a missile flying from its source to its target, rebasing itself onto the tile it
// crosses; it ends on arrival, with an explosion when flagged.
#pragma once

#include <memory>

#include "game/effects/GameEffect.h"

class MovingEffect : public GameEffect {
public:
    static constexpr float ArrivalDistance = 22;

    MovingEffect(World& world, EffectManager& manager, const std::shared_ptr<Entity>& source,
                 const std::shared_ptr<Entity>& target, std::uint16_t sourceX, std::uint16_t sourceY,
                 std::int8_t sourceZ, std::uint16_t targetX, std::uint16_t targetY, std::int8_t targetZ,
                 std::uint16_t graphic, std::uint16_t hue, std::uint8_t speed);

    void Update() override;
    void UpdateOffset();
    // The tile offset (x, y) from the player's tile under a screen position given in 22-pixel steps.
    static void TileOffsetOnMonitorToXY(std::int32_t a, std::int32_t b, std::int32_t& x, std::int32_t& y);

protected:
    // Source and target placement shared with the drag effect, which takes its own duration.
    MovingEffect(World& world, EffectManager& manager, const std::shared_ptr<Entity>& source,
                 const std::shared_ptr<Entity>& target, std::uint16_t sourceX, std::uint16_t sourceY,
                 std::int8_t sourceZ, std::uint16_t targetX, std::uint16_t targetY, std::int8_t targetZ,
                 std::uint16_t graphic, std::uint16_t hue, std::int32_t duration, std::uint8_t speed);
};
