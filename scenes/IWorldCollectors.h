// IWorldCollectors: the world effects that take land tiles from the render list (cliffs, ground detail), and
// the cave ceiling.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

class Land;
class Profile;
class World;

// The base does nothing, or answers "not taken"; each game scene uses the effects' own
// (VesmarWorldCollectors, over its passes), and tests may install a double for every scene. Main thread only,
// inside the frame's draw.
class IWorldCollectors {
public:
    using HeightProbe = std::function<std::int32_t(std::int32_t x, std::int32_t y)>;

    virtual ~IWorldCollectors() = default;

    // Start of a frame: the cliff list is emptied and the ground detail begins.
    virtual void Begin(const Profile* /*profile*/, World& /*world*/) {}
    // True when the cliff pass draws the tile; its mesh quad then stays hidden.
    virtual bool CollectCliff(Land& /*land*/) { return false; }
    virtual void CollectGround(Land& /*land*/) {}
    // Marks in the 96 x 96 grid, centred on the origin, the tiles under the ceiling at height z.
    virtual void FillCaveRoof(const HeightProbe& /*probe*/, std::int32_t /*originX*/,
                              std::int32_t /*originY*/, std::int32_t /*z*/, std::span<std::uint8_t> /*grid*/,
                              std::span<std::int32_t> /*queue*/) {}
    // Whether (x, y) lies under the ceiling. The base says every tile does, so that land above the
    // player stays hidden.
    virtual bool IsCaveRoof(std::span<const std::uint8_t> /*grid*/, std::int32_t /*originX*/,
                            std::int32_t /*originY*/, std::int32_t /*x*/, std::int32_t /*y*/) const {
        return true;
    }

    // The installed collectors, else the scene's own. The installer keeps them alive.
    static void set_Current(IWorldCollectors* collectors);
    static IWorldCollectors& get_Current(IWorldCollectors& own);
};
