// EffectManager: the graphic effects of the world, as its children in creation order: their
// creation from the effect packets, the frame update and the range cull. It owns them; a
// destroyed effect is released at the end of the update that saw it go.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/LinkedObject.h"

class Entity;
class GameEffect;
class World;

class EffectManager : public LinkedObject {
public:
    explicit EffectManager(World& world);
    ~EffectManager() override;

    World& world;

    void CreateEffect(std::uint8_t kind, std::uint32_t source, std::uint32_t target, std::uint16_t graphic,
                      std::uint16_t hue, std::uint16_t sourceX, std::uint16_t sourceY, std::int8_t sourceZ,
                      std::uint16_t targetX, std::uint16_t targetY, std::int8_t targetZ, std::uint8_t speed,
                      std::int32_t duration, bool explodes, bool hasParticles, std::uint32_t blendMode);
    // Takes the effect and appends it to the children.
    GameEffect& Add(std::unique_ptr<GameEffect> effect);
    void Update();
    // Destroys every effect.
    void Clear();
    std::size_t get_Count() const { return owned_.size(); }

private:
    // The live entity of a serial, or none for 0, serials from 0x80000000 up and unknown ones.
    std::shared_ptr<Entity> Find(std::uint32_t serial) const;
    void Release();

    std::vector<std::unique_ptr<GameEffect>> owned_;
};
