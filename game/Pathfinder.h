// Pathfinder: the player's step test (can a step be taken, at which Z) and the A* walk to a tile.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/PathNode.h"
#include "game/PathObject.h"

class PathTiles;
class World;

class Pathfinder {
public:
    // How the step test treats the walker.
    enum class WalkKind : std::uint8_t { Normal = 0, Ghost = 1, Swimming = 2, Flying = 3 };

    static constexpr std::int32_t SearchLimit = 10000;
    // Goals farther than this are run to.
    static constexpr std::int32_t RunDistance = 14;

    explicit Pathfinder(World& world);
    ~Pathfinder();

    World& world;
    // Start first.
    std::vector<PathNode> Path;
    std::int32_t PathSize = 0;
    std::int32_t PointIndex = 0;
    std::int32_t Distance = 0;
    bool Run = false;
    bool AutoWalking = false;
    std::int32_t StartX = 0, StartY = 0;
    std::int32_t GoalX = 0, GoalY = 0;

    // Moves (x, y) one tile in the direction's low three bits.
    static void GetNewXY(std::uint8_t direction, std::int32_t& x, std::int32_t& y);

    // Tests one step from (x, y, z); on success writes the tile, Z and the direction actually
    // taken (a blocked diagonal may slide to a neighbouring one).
    bool CanWalk(std::uint8_t& direction, std::int32_t& x, std::int32_t& y, std::int32_t& z) const;
    // CanWalk without sliding.
    bool TryStep(std::int32_t x, std::int32_t y, std::int32_t z, std::uint8_t direction, std::int32_t& nx,
                 std::int32_t& ny, std::int32_t& nz) const;
    // No Z can be found on the tile.
    bool IsBlocked(std::int32_t x, std::int32_t y, std::int32_t z) const;
    // The Z a walker at z ends at on (x, y), reached in the direction; false when blocked.
    bool CalculateNewZ(std::int32_t x, std::int32_t y, std::int32_t& z, std::uint8_t direction) const;

    // Searches a path to within distance of (x, y) and starts walking it; true when one was found.
    bool WalkTo(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t distance);
    // Requests the next step of the path; once a frame.
    void ProcessAutoWalk();
    // The search from the player to the goal, expanding at most limit nodes; stores the path.
    bool FindPath(std::int32_t limit);
    // Nodes the last search expanded.
    std::int32_t get_Expanded() const { return expanded_; }

    WalkKind GetWalkKind() const;

    // The map the step test reads; none for the world's own.
    void set_Tiles(const PathTiles* tiles) { tiles_ = tiles ? tiles : mapTiles_.get(); }

private:
    bool CreateItemList(std::vector<PathObject>& list, std::int32_t x, std::int32_t y, WalkKind kind) const;
    void CalculateMinMaxZ(std::int32_t& minZ, std::int32_t& maxZ, std::int32_t x, std::int32_t y,
                          std::int32_t z, std::uint8_t direction, WalkKind kind) const;
    bool IgnoresMobiles(WalkKind kind) const;

    std::unique_ptr<PathTiles> mapTiles_;
    const PathTiles* tiles_ = nullptr;
    std::int32_t expanded_ = 0;
};
