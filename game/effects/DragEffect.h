// DragEffect: a picture sliding away from its source, 8 pixels every 20 ms.
#pragma once

#include "game/effects/MovingEffect.h"

class DragEffect : public MovingEffect {
public:
    static constexpr std::uint32_t StepInterval = 20;
    static constexpr float Step = 8;

    DragEffect(World& world, EffectManager& manager, const std::shared_ptr<Entity>& source,
               const std::shared_ptr<Entity>& target, std::uint16_t sourceX, std::uint16_t sourceY,
               std::int8_t sourceZ, std::uint16_t targetX, std::uint16_t targetY, std::int8_t targetZ,
               std::uint16_t graphic, std::uint16_t hue, std::int32_t duration, std::uint8_t speed);

    void Update() override;
    // The picture slides left and down from half a tile up-left of the tile box as its offsets grow.
    Platform::Point DrawnCorner(std::int32_t x, std::int32_t y) const override;
    using GameObject::DrawnCorner;
    bool Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) override;

private:
    std::int64_t nextStep_ = 0;
};
