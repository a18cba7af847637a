// WorldTextManager: the renderer of the overhead texts of objects in the world, and the damage numbers
// of every mobile.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "game/TextRenderer.h"
#include "game/managers/OverheadDamage.h"

class World;

class WorldTextManager : public TextRenderer {
public:
    explicit WorldTextManager(World& world) : TextRenderer(&world), world(world) {}
    ~WorldTextManager() override;

    World& world;

    // Once a frame: the chain's end, then the damage numbers.
    void Update();
    void UpdateDamageOverhead();
    void AddDamage(std::uint32_t serial, std::int32_t amount);
    // The texts, then the damage numbers over what the world still holds (a dead mobile's over its corpse).
    void Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, bool insideWindow,
              float depth) override;
    // Destroys every text and damage number.
    void Clear();

    const std::map<std::uint32_t, std::unique_ptr<OverheadDamage>>& Damages() const { return damages_; }

protected:
    std::int64_t Now() const override;

private:
    std::map<std::uint32_t, std::unique_ptr<OverheadDamage>> damages_;
    // (old serial, new serial): a dead mobile's numbers move to its corpse.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pendingMoves_;
    std::vector<std::uint32_t> pendingRemovals_;
};
