// VesmarWorldCollectors: the calls into the cliff, ground-detail and cave passes.
#include "scenes/effects/VesmarWorldCollectors.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/Log.h"
#include "scenes/effects/VesmarCaveMath.h"
#include "scenes/effects/VesmarCliff.h"
#include "scenes/effects/VesmarGround.h"

// Passes land tiles on to the cliff and ground-detail passes and answers cave roof queries from a
// mask the caller owns. Begin empties the cliff list and restarts the ground pass, so it must come
// before the tiles of a new list are collected.
void VesmarWorldCollectors::Begin(const Profile* profile, World& world) {
    cliffs_.Clear();
    ground_.Begin(profile, world);
}

bool VesmarWorldCollectors::CollectCliff(Land& land) {
    return cliffs_.Collect(land);
}

void VesmarWorldCollectors::CollectGround(Land& land) {
    ground_.Collect(land);
}

void VesmarWorldCollectors::FillCaveRoof(const HeightProbe& probe, std::int32_t originX, std::int32_t originY,
                                         std::int32_t z, std::span<std::uint8_t> grid,
                                         std::span<std::int32_t> queue) {
    try {
        VesmarCaveMath::Roof(probe, originX, originY, z, grid, queue);
    } catch (const std::runtime_error& e) {
        // A runtime_error may leave the grid half filled, so it is zeroed as a whole; other
        // exceptions pass through to the caller.
        Log::Error(std::string("Cave mask: ") + e.what());
        std::fill(grid.begin(), grid.end(), std::uint8_t(0));
    }
}

// The origin must be the one the grid was filled with.
bool VesmarWorldCollectors::IsCaveRoof(std::span<const std::uint8_t> grid, std::int32_t originX,
                                       std::int32_t originY, std::int32_t x, std::int32_t y) const {
    return VesmarCaveMath::IsRoof(grid, originX, originY, x, y);
}
