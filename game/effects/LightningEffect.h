// LightningEffect: ten gump frames of lightning striking an object or a spot.
#pragma once

#include "game/effects/GameEffect.h"

class LightningEffect : public GameEffect {
public:
    static constexpr std::uint16_t FirstGump = 20000;
    static constexpr std::uint8_t Frames = 10;
    static constexpr std::int32_t Duration = 400;

    LightningEffect(World& world, EffectManager& manager, std::uint16_t hue);

    void Update() override;
    bool Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) override;
};
