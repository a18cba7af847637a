// EffectManager: the graphic effects of the world, as its children.
//
// Only what the world calls so far; the effects come with the effects work.
#pragma once

#include <cstdint>

#include "game/LinkedObject.h"

class World;

class EffectManager : public LinkedObject {
public:
    explicit EffectManager(World& world) : world(world) {}

    World& world;

    void CreateEffect(std::uint8_t /*kind*/, std::uint32_t /*source*/, std::uint32_t /*target*/,
                      std::uint16_t /*graphic*/, std::uint16_t /*hue*/, std::uint16_t /*sourceX*/,
                      std::uint16_t /*sourceY*/, std::int8_t /*sourceZ*/, std::uint16_t /*targetX*/,
                      std::uint16_t /*targetY*/, std::int8_t /*targetZ*/, std::uint8_t /*speed*/,
                      std::int32_t /*duration*/, bool /*explodes*/, bool /*hasParticles*/,
                      std::uint32_t /*blendMode*/) {}
    void Update() {}
    // Destroys every effect.
    void Clear() {}
};
