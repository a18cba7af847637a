// VesmarWorldCollectors: the render list's land tiles handed to the cliff and ground-detail passes, and the
// cave mask.
#pragma once

#include "scenes/IWorldCollectors.h"

class VesmarCliff;
class VesmarGround;

// A game scene's own: the tiles go to its cliff and ground-detail passes.
class VesmarWorldCollectors final : public IWorldCollectors {
public:
    VesmarWorldCollectors(VesmarCliff& cliffs, VesmarGround& ground) : cliffs_(cliffs), ground_(ground) {}

    void Begin(const Profile* profile, World& world) override;
    bool CollectCliff(Land& land) override;
    void CollectGround(Land& land) override;
    // A mask that cannot be filled is logged and leaves no tile under the ceiling.
    void FillCaveRoof(const HeightProbe& probe, std::int32_t originX, std::int32_t originY, std::int32_t z,
                      std::span<std::uint8_t> grid, std::span<std::int32_t> queue) override;
    bool IsCaveRoof(std::span<const std::uint8_t> grid, std::int32_t originX, std::int32_t originY,
                    std::int32_t x, std::int32_t y) const override;

private:
    VesmarCliff& cliffs_;
    VesmarGround& ground_;
};
