// Pathfinder: tile objects, new Z, the step test, the search and the auto-walk.
#include "game/Pathfinder.h"

#include <algorithm>
#include <cstdlib>
#include <queue>
#include <unordered_map>

#include "config/ProfileManager.h"
#include "base/maps/LandTiles.h"
#include "base/maps/StaticTiles.h"
#include "game/Chunk.h"
#include "game/Item.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/Multi.h"
#include "game/PathTiles.h"
#include "game/PlayerMobile.h"
#include "game/Static.h"
#include "game/World.h"
#include "game/managers/HouseCustomizationManager.h"
#include "game/managers/WalkerManager.h"

namespace {

// The world's current map.
class WorldMapTiles : public PathTiles {
public:
    explicit WorldMapTiles(World& world) : world_(world) {}

    GameObject* GetTileHead(std::int32_t x, std::int32_t y) const override {
        if (!world_.Map)
            return nullptr;
        const Chunk* chunk = world_.Map->PeekChunk(x, y);
        // The low three bits pick the tile inside its 8 by 8 chunk: x 1005 is column 5, since 1005
        // = 125 * 8 + 5.
        return chunk ? chunk->GetHeadObject(x & 7, y & 7) : nullptr;
    }

private:
    // Held by reference, so the world must outlive this object. Its Map is read again on each
    // call, so a changed map is picked up without a new reader.
    World& world_;
};

constexpr std::uint16_t GhostBody = 987;
constexpr std::uint16_t SwimmingMount = 16051;
constexpr std::uint8_t IgnoreMobilesFlag = 0x10;
constexpr std::uint8_t MovableFlag = 0x20;
// Means that no height was found. It is the lowest signed byte value, so a std::max started from
// it takes the first byte height it meets.
constexpr std::int32_t NoZ = -128;

// Land with these graphics yields no path object, so it neither carries nor stops a walker.
bool IsSkippedLand(std::uint16_t graphic) {
    return graphic == 2 || (graphic >= 430 && graphic <= 437) || graphic == 475;
}

// For a ghost these graphics lose their Block flag; a Surface or Bridge flag stays, so they can
// still be stood on.
bool GhostPassesGraphic(std::uint16_t graphic) {
    return graphic == 1682 || graphic == 1781 || graphic == 1782 || graphic == 2118 || graphic == 2163;
}

// The larger of the two axis distances: from (0, 0) to (3, 5) it is 5. FindPath charges 2 for a
// diagonal and 1 for a straight step, so this estimate cannot exceed the real cost between two
// tiles.
std::int32_t Chebyshev(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by) {
    return std::max(std::abs(ax - bx), std::abs(ay - by));
}

} // namespace

// The tile source starts as the world's own map. mapTiles_ is declared before tiles_ and so is
// built first; swapping the two members would make tiles_ read an unbuilt pointer.
Pathfinder::Pathfinder(World& world)
    : world(world), mapTiles_(std::make_unique<WorldMapTiles>(world)), tiles_(mapTiles_.get()) {}

// Defined here because the header only forward-declares PathTiles, and unique_ptr needs the full
// type to delete it.
Pathfinder::~Pathfinder() = default;

// Directions run clockwise from 0 (y - 1), and odd values are diagonals. The step code relies on
// this numbering: (d + 1) & 7 and (d + 7) & 7 are the two neighbours of d, and (d + 4) & 7 is its
// opposite.
void Pathfinder::GetNewXY(std::uint8_t direction, std::int32_t& x, std::int32_t& y) {
    switch (direction & 7) {
    case 0:
        --y;
        break;
    case 1:
        ++x;
        --y;
        break;
    case 2:
        ++x;
        break;
    case 3:
        ++x;
        ++y;
        break;
    case 4:
        ++y;
        break;
    case 5:
        --x;
        ++y;
        break;
    case 6:
        --x;
        break;
    case 7:
        --x;
        --y;
        break;
    }
}

// The first match wins, so a dead player counts as Ghost even when flying or mounted. Without a
// player the answer is Normal.
Pathfinder::WalkKind Pathfinder::GetWalkKind() const {
    const PlayerMobile* player = world.Player.get();
    if (!player)
        return WalkKind::Normal;
    if (player->get_IsDead() || player->Graphic == GhostBody)
        return WalkKind::Ghost;
    if (player->get_IsGargoyle() && player->get_IsFlying())
        return WalkKind::Flying;
    const Item* mount = player->FindItemByLayer(Item::MountLayer);
    if (mount && mount->Graphic == SwimmingMount)
        return WalkKind::Swimming;
    return WalkKind::Normal;
}

// One true condition is enough. Mobiles therefore obstruct only a living walker below full stamina
// on map index 0, with neither the profile option nor the player flag set.
bool Pathfinder::IgnoresMobiles(WalkKind kind) const {
    const PlayerMobile* player = world.Player.get();
    const Profile* profile = ProfileManager::Current.get();
    return (profile && profile->IgnoreStaminaCheck) || kind == WalkKind::Ghost || !player ||
           (player->Flags & IgnoreMobilesFlag) != 0 || player->Stamina >= player->StaminaMax || !world.Map ||
           world.Map->Index != 0;
}

// Turns the objects of a tile into path objects, in tile order and not yet sorted. False covers
// negative coordinates, a tile without objects and a tile whose objects were all skipped.
// CalculateNewZ takes that as blocked, while CalculateMinMaxZ keeps its starting bounds.
bool Pathfinder::CreateItemList(std::vector<PathObject>& list, std::int32_t x, std::int32_t y,
                                WalkKind kind) const {
    list.clear();
    if (x < 0 || y < 0)
        return false;
    GameObject* object = tiles_->GetTileHead(x, y);
    if (!object)
        return false;

    const PlayerMobile* player = world.Player.get();
    const Profile* profile = ProfileManager::Current.get();
    const bool designing = world.HouseCustomizationManager != nullptr;
    const bool ignoreMobiles = IgnoresMobiles(kind);
    const std::int32_t playerZ = player ? player->Z : 0;

    for (; object; object = object->TileNext) {
        // While a house is being designed, whatever lies below the player's Z is left out, land
        // included.
        if (designing && object->Z < playerZ)
            continue;

        if (const auto* land = dynamic_cast<const Land*>(object)) {
            if (IsSkippedLand(land->Graphic))
                continue;
            const TileFlag flags = land->get_TileData().Flags;
            std::uint32_t pathFlags = 0;
            // Swimming turns the test around: wet land gets the value that passable land has for
            // other walkers, and dry land gets that of impassable land.
            if (kind == WalkKind::Swimming) {
                pathFlags = HasFlag(flags, TileFlag::Wet) ? 7 : 1;
            } else {
                pathFlags = HasFlag(flags, TileFlag::Impassable) ? 1 : 7;
                if (kind == WalkKind::Flying && HasFlag(flags, TileFlag::NoDiagonal))
                    pathFlags |= PathObject::NoDiagonal;
            }
            // Sloped land spans from its lowest corner to its average, and the walker stands at
            // the average: MinZ 0 and AvgZ 4 give Z 0, Top 4, Height 4.
            const std::int32_t z = land->MinZ;
            const std::int32_t top = land->AvgZ;
            list.push_back({pathFlags, z, top, top - z, object});
            continue;
        }

        if (const auto* mobile = dynamic_cast<const Mobile*>(object)) {
            if (ignoreMobiles || mobile->get_IsDead() || (mobile->Flags & IgnoreMobilesFlag) != 0)
                continue;
            // A mobile fills 16 units, so one at Z 10 blocks from 10 to 26. Without Surface or
            // Bridge it cannot be stood on.
            list.push_back({PathObject::Block, mobile->Z, mobile->Z + 16, 16, object});
            continue;
        }

        const StaticTiles* data = nullptr;
        // Set when the object should not stop this walker. It removes Block alone, so a door that
        // no longer stops anyone may still serve as a floor if it is a surface.
        bool dropBlock = false;
        if (const auto* item = dynamic_cast<const Item*>(object)) {
            data = &item->get_ItemData();
            if (item->IsMulti || data->get_IsInternal())
                continue;
            if (kind == WalkKind::Ghost) {
                dropBlock = data->get_IsDoor() || data->Weight <= 90 ||
                            (player && player->Graphic == GhostBody && (item->Flags & MovableFlag) != 0);
            }
            if (profile && profile->SmoothDoors && data->get_IsDoor())
                dropBlock = true;
            if ((item->Graphic >= 14662 && item->Graphic <= 14692) || item->Graphic == 130)
                dropBlock = true;
        } else if (const auto* piece = dynamic_cast<const Multi*>(object)) {
            if (piece->IsHousePreview ||
                (designing && piece->IsCustom && (piece->State & CHMOF_GENERIC_INTERNAL) == 0))
                continue;
            data = &piece->get_ItemData();
            if ((piece->State & CHMOF_IGNORE_IN_RENDER) != 0)
                dropBlock = true;
        } else if (const auto* fixed = dynamic_cast<const Static*>(object)) {
            data = &fixed->get_ItemData();
        } else {
            // Effects and anything else never take part.
            continue;
        }

        std::uint32_t pathFlags = 0;
        // A swimmer can stand on wet objects, which get no Block flag. Dry ones end with no flags
        // and are dropped below, so they do not obstruct either.
        if (kind == WalkKind::Swimming) {
            if (data->get_IsWet())
                pathFlags = PathObject::Surface | PathObject::Bridge;
        } else {
            const bool impassable = HasFlag(data->Flags, TileFlag::Impassable);
            // Surfaces carry Block too, because CalculateNewZ treats just the blocking entries as
            // ceilings. A floor has to limit the headroom of the storey beneath it.
            if (impassable || data->get_IsSurface())
                pathFlags = PathObject::Block;
            // An impassable object gets neither Surface nor Bridge, so it is an obstacle whose top
            // cannot be stepped on.
            if (!impassable) {
                if (data->get_IsSurface())
                    pathFlags |= PathObject::Surface;
                if (data->get_IsBridge())
                    pathFlags |= PathObject::Bridge;
            }
            if (kind == WalkKind::Ghost && GhostPassesGraphic(object->Graphic))
                dropBlock = true;
            if (dropBlock)
                pathFlags &= ~PathObject::Block;
            if (kind == WalkKind::Flying && data->get_IsNoDiagonal())
                pathFlags |= PathObject::NoDiagonal;
        }
        if (pathFlags == 0)
            continue;
        const std::int32_t z = object->Z;
        const std::int32_t height = data->Height;
        // A bridge is stood on at half its height: Z 0 and height 10 give Top 5. The full height
        // is still stored, since CalculateMinMaxZ needs it for the upper end.
        const std::int32_t top = z + ((pathFlags & PathObject::Bridge) != 0 ? height / 2 : height);
        list.push_back({pathFlags, z, top, height, object});
    }
    return !list.empty();
}

// Derives the heights a step may start from and reach by looking at the tile being left, not the
// one entered. minZ becomes the floor under the walker, maxZ the highest level that can be climbed
// to.
void Pathfinder::CalculateMinMaxZ(std::int32_t& minZ, std::int32_t& maxZ, std::int32_t x, std::int32_t y,
                                  std::int32_t z, std::uint8_t direction, WalkKind kind) const {
    minZ = NoZ;
    maxZ = z;
    std::int32_t startX = x, startY = y;
    // Adding 4 reverses the direction: entering x 11 with direction 2 gives direction 6, so the
    // objects are read at x 10.
    GetNewXY(static_cast<std::uint8_t>((direction + 4) & 7), startX, startY);
    std::vector<PathObject> list;
    // With nothing on the tile being left, minZ stays at NoZ and maxZ at z, without the extra
    // climb added at the end.
    if (!CreateItemList(list, startX, startY, kind))
        return;
    for (const PathObject& object : list) {
        // The height of stretched land depends on the side it is left by, so the average for the
        // direction is used instead of Top. It can raise both bounds.
        if (const auto* land = dynamic_cast<const Land*>(object.Object); land && land->IsStretched) {
            if (object.Top <= z) {
                const std::int32_t average = land->CalculateCurrentAverageZ(direction & 7);
                minZ = std::max(minZ, average);
                maxZ = std::max(maxZ, average);
            }
            continue;
        }
        if ((object.Flags & PathObject::Block) != 0 && object.Top <= z)
            minZ = std::max(minZ, object.Top);
        // A walker halfway up a bridge may leave by either end. With Z 0, Height 10 and z 5, maxZ
        // rises to 10 and minZ falls to 0, undoing the rise to 5 that the line above may have
        // made.
        if ((object.Flags & PathObject::Bridge) != 0 && object.Top == z) {
            maxZ = std::max(maxZ, object.Z + object.Height);
            minZ = std::min(minZ, object.Z);
        }
    }
    // The climb allowed without a bridge: from a flat floor at 0, surfaces with a Top up to 2 are
    // in reach.
    maxZ += 2;
}

// Sweeps the sorted objects upwards, takes each blocking one as a ceiling and picks the standing
// place beneath it that is nearest to z. Once the sweep has run, a failure leaves NoZ in z, so
// callers pass a copy. Flat land at 0 with z 0 gives bounds 0 and 2, and the closing ceiling at
// 128 then yields 0.
bool Pathfinder::CalculateNewZ(std::int32_t x, std::int32_t y, std::int32_t& z,
                               std::uint8_t direction) const {
    const WalkKind kind = GetWalkKind();
    std::int32_t minZ = 0, maxZ = 0;
    CalculateMinMaxZ(minZ, maxZ, x, y, z, direction, kind);

    // While designing, steps are confined to the bounds of the house, edges included. If the house
    // or its bounds cannot be found, every step is refused.
    if (world.HouseCustomizationManager) {
        const auto* house = dynamic_cast<const Item*>(world.Get(world.HouseCustomizationManager->Serial));
        if (!house || !house->MultiInfo)
            return false;
        const Item::MultiBounds& bounds = *house->MultiInfo;
        if (x < house->X + bounds.MinX || x > house->X + bounds.MaxX || y < house->Y + bounds.MinY ||
            y > house->Y + bounds.MaxY)
            return false;
    }

    std::vector<PathObject> list;
    if (!CreateItemList(list, x, y, kind))
        return false;
    // The sweep looks for floors among earlier entries, so the order matters; the stable sort
    // keeps tile order between equals.
    std::stable_sort(list.begin(), list.end(),
                     [](const PathObject& a, const PathObject& b) { return a.CompareTo(b) < 0; });
    // A closing ceiling above everything, added after the sort to stay last. Without it the
    // topmost floor would have no ceiling over it and would not be considered. Its Object is null,
    // so the sweep must not dereference that field.
    list.push_back({PathObject::Block, 128, 128, 128, nullptr});

    z = std::max(z, minZ);
    std::int32_t result = NoZ;
    std::int32_t bestDistance = 1000000;
    std::int32_t currentTop = NoZ;

    for (std::size_t i = 0; i < list.size(); ++i) {
        const PathObject& object = list[i];
        // For a flyer, a NoDiagonal object whose top is within 25 of z settles the result at once,
        // ahead of the headroom test: with z 0, a top of 20 is taken and one of 26 is not.
        if (kind == WalkKind::Flying && (object.Flags & PathObject::NoDiagonal) != 0) {
            if (std::abs(object.Top - z) <= 25) {
                result = object.Top != NoZ ? object.Top : currentTop;
                break;
            }
        }
        if ((object.Flags & PathObject::Block) == 0)
            continue;
        // Less than 16 between the highest floor so far and this object leaves no room for a
        // walker, so the search below is skipped.
        if (object.Z - minZ >= 16) {
            for (std::size_t j = i; j-- > 0;) {
                const PathObject& below = list[j];
                const bool surface = (below.Flags & PathObject::Surface) != 0;
                const bool bridge = (below.Flags & PathObject::Bridge) != 0;
                // A candidate must not be buried under a taller blocker already passed and needs
                // 16 units of headroom: a floor at 0 fits under an object at 16 but not under one
                // at 12.
                if (!(surface || bridge) || below.Top < currentTop || below.Top + 16 > object.Z)
                    continue;
                // A surface is judged by its top, a bridge by its foot. With maxZ 2, a bridge at Z
                // 0 with Top 5 can be climbed, but a plain surface with Top 5 cannot.
                if ((surface && below.Top <= maxZ) || (bridge && below.Z <= maxZ)) {
                    const std::int32_t distance = std::abs(z - below.Top);
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        result = below.Top;
                    }
                }
            }
        }
        // Raised after the search, so that the object served as a ceiling first and now acts as
        // the floor for the next ones. The maximum is needed because a tall object can end above a
        // later one.
        minZ = std::max(minZ, object.Top);
        currentTop = std::max(currentTop, object.Top);
    }
    z = result;
    return result != NoZ;
}

// Works on copies and writes the arguments only on success, so a refused step leaves them as they
// were. Callers must compare the direction afterwards, since it may have changed.
bool Pathfinder::CanWalk(std::uint8_t& direction, std::int32_t& x, std::int32_t& y, std::int32_t& z) const {
    const std::uint8_t wanted = direction & 7;
    std::int32_t newX = x, newY = y, newZ = z;
    std::uint8_t newDirection = wanted;
    GetNewXY(wanted, newX, newY);
    bool passed = CalculateNewZ(newX, newY, newZ, wanted);

    if ((wanted & 1) != 0) {
        // A diagonal needs both straight sides; else slide along the obstacle.
        for (const std::uint8_t side : {std::uint8_t((wanted + 1) & 7), std::uint8_t((wanted + 7) & 7)}) {
            if (!passed)
                break;
            // Each side is tested from the original position; its height is discarded, as only
            // passability counts here.
            std::int32_t sideX = x, sideY = y, sideZ = z;
            GetNewXY(side, sideX, sideY);
            passed = CalculateNewZ(sideX, sideY, sideZ, side);
        }
        if (!passed) {
            // Both sides are tried from the start again, clockwise neighbour first: a blocked 1
            // tries 2, then 0. Straight directions do not get here and simply fail.
            for (const std::uint8_t side : {std::uint8_t((wanted + 1) & 7), std::uint8_t((wanted + 7) & 7)}) {
                newX = x;
                newY = y;
                newZ = z;
                GetNewXY(side, newX, newY);
                if (CalculateNewZ(newX, newY, newZ, side)) {
                    passed = true;
                    newDirection = side;
                    break;
                }
            }
        }
    }
    if (passed) {
        x = newX;
        y = newY;
        z = newZ;
        direction = newDirection;
    }
    return passed;
}

// A slide counts as failure, because the search tries that neighbouring direction itself and must
// store the direction that fits the tile. The outputs may hold the slid position then, so read
// them only when the result is true.
bool Pathfinder::TryStep(std::int32_t x, std::int32_t y, std::int32_t z, std::uint8_t direction,
                         std::int32_t& nx, std::int32_t& ny, std::int32_t& nz) const {
    std::uint8_t taken = direction & 7;
    nx = x;
    ny = y;
    nz = z;
    return CanWalk(taken, nx, ny, nz) && taken == (direction & 7);
}

// Direction 0 means the tile is tested as if entered from y + 1, with z as the height there.
bool Pathfinder::IsBlocked(std::int32_t x, std::int32_t y, std::int32_t z) const {
    return !CalculateNewZ(x, y, z, 0);
}

// A* over (x, y, z) nodes. The caller sets the start, goal and Distance first, and AutoWalking
// must already be true or the search gives up at once. On failure Path stays empty and PathSize 0.
bool Pathfinder::FindPath(std::int32_t limit) {
    struct Queued {
        std::int32_t f;
        std::uint64_t order;
        std::int32_t node;
        // The lowest f comes out first; between equals the earlier entry does, which makes the
        // result repeatable.
        bool operator>(const Queued& other) const { return f != other.f ? f > other.f : order > other.order; }
    };
    // Tiles fit 24 bits each; heights of stacked objects may pass the 8-bit range.
    const auto key = [](std::int32_t x, std::int32_t y, std::int32_t z) {
        // x takes the top 24 bits, y the next 24, z the low 16. Z -1 becomes 0xFFFF and stays out
        // of the bits of y. Floors above each other on one tile are separate nodes.
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x) & 0xFFFFFF) << 40) |
               (static_cast<std::uint64_t>(static_cast<std::uint32_t>(y) & 0xFFFFFF) << 16) |
               static_cast<std::uint16_t>(z);
    };

    Path.clear();
    PathSize = 0;
    expanded_ = 0;
    const PlayerMobile* player = world.Player.get();
    if (!player)
        return false;
    // A goal 15 tiles away is run to, one 14 away is walked to.
    Run = Chebyshev(GoalX, GoalY, StartX, StartY) > RunDistance;

    std::vector<PathNode> nodes;
    std::unordered_map<std::uint64_t, std::int32_t> known;
    std::priority_queue<Queued, std::vector<Queued>, std::greater<>> open;
    std::uint64_t order = 0;

    PathNode start;
    start.X = StartX;
    start.Y = StartY;
    start.Z = player->Z;
    // The start is expanded directly without passing through the queue, so it is marked closed to
    // keep later steps from returning to it.
    start.Closed = true;
    start.H = Chebyshev(GoalX, GoalY, start.X, start.Y);
    start.F = start.H;
    nodes.push_back(start);
    known.emplace(key(start.X, start.Y, start.Z), 0);

    std::int32_t current = 0;
    while (true) {
        // The limit holds whatever the map holds: every expansion counts, reopened nodes too.
        if (!AutoWalking || expanded_ >= limit)
            return false;
        ++expanded_;
        // A copy, because push_back below may move the vector's storage. Parents are indexes for
        // the same reason.
        const PathNode here = nodes[current];
        for (std::uint8_t direction = 0; direction < 8; ++direction) {
            std::int32_t nx = 0, ny = 0, nz = 0;
            if (!TryStep(here.X, here.Y, here.Z, direction, nx, ny, nz))
                continue;
            // A diagonal costs as much as the two straight steps it replaces.
            const std::int32_t g = here.G + ((direction & 1) != 0 ? 2 : 1);
            // The index offered is the one the new node gets from push_back below; a known key
            // keeps its own.
            const auto [it, isNew] =
                known.try_emplace(key(nx, ny, nz), static_cast<std::int32_t>(nodes.size()));
            if (!isNew) {
                PathNode& node = nodes[it->second];
                // A closed node keeps its route, an open one takes the cheaper. The queue cannot
                // change an entry, so a second one is pushed: if G drops from 6 to 5 with H 4, the
                // old entry with f 10 no longer matches F 9 and is skipped when popped.
                if (!node.Closed && g < node.G) {
                    node.Parent = current;
                    node.Direction = direction;
                    node.G = g;
                    node.F = g + node.H;
                    open.push({node.F, order++, it->second});
                }
                continue;
            }
            PathNode node;
            node.X = nx;
            node.Y = ny;
            node.Z = nz;
            node.Direction = direction;
            node.G = g;
            node.H = Chebyshev(GoalX, GoalY, nx, ny);
            node.F = g + node.H;
            node.Parent = current;
            nodes.push_back(node);
            const std::int32_t index = it->second;
            // Tested when a node is created, which saves expanding it. Distance 1 accepts the goal
            // and its eight neighbours; height takes no part.
            if (node.H <= Distance) {
                for (std::int32_t at = index; at >= 0; at = nodes[at].Parent)
                    Path.push_back(nodes[at]);
                std::reverse(Path.begin(), Path.end());
                PathSize = static_cast<std::int32_t>(Path.size());
                return true;
            }
            open.push({node.F, order++, index});
        }

        current = -1;
        while (!open.empty()) {
            const Queued top = open.top();
            open.pop();
            PathNode& node = nodes[top.node];
            if (node.Closed || top.f != node.F)
                continue;
            node.Closed = true;
            current = top.node;
            break;
        }
        // The queue ran dry: every tile reachable from the start was tried.
        if (current < 0)
            return false;
    }
}

bool Pathfinder::WalkTo(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t distance) {
    const PlayerMobile* player = world.Player.get();
    if (!player || (player->Flags & 0x01) != 0)
        return false;
    // A goal that cannot be stood on is approached to an adjacent tile instead.
    if (distance == 0 && IsBlocked(x, y, z))
        distance = 1;

    Path.clear();
    StartX = player->X;
    StartY = player->Y;
    GoalX = x;
    GoalY = y;
    Distance = distance;
    PathSize = 0;
    Run = false;
    // Must precede the search, which stops when this is false.
    AutoWalking = true;

    if (FindPath(SearchLimit)) {
        // Entry 0 is the start tile, so the first step is entry 1.
        PointIndex = 1;
        ProcessAutoWalk();
    } else {
        AutoWalking = false;
    }
    // Path outlives the walk itself, so this reports whether a path was found even if the first
    // step was refused.
    return !Path.empty();
}

void Pathfinder::ProcessAutoWalk() {
    PlayerMobile* player = world.Player.get();
    if (!AutoWalking || !world.get_InGame() || !player)
        return;
    const WalkerManager& walker = *player->Walker;
    // Not ready yet: the walk stays pending and the next call tries again.
    if (walker.IsFull() || walker.NextStepTime > static_cast<std::int64_t>(world.Now()) ||
        world.Services().WalkHeld())
        return;

    if (PointIndex >= 0 && PointIndex < PathSize) {
        const std::uint8_t wanted = Path[PointIndex].Direction;
        std::int32_t x = 0, y = 0;
        std::int8_t z = 0;
        std::uint8_t direction = 0;
        player->GetEndPosition(x, y, z, direction);
        // Walk turns before it moves, so a change of direction takes two calls on the same entry.
        // Facing 0 with 2 wanted, the first call turns and the second moves and advances the
        // index.
        if ((direction & 7) == wanted)
            ++PointIndex;
        if (player->Walk(wanted, Run))
            return;
    }
    // Reached when the path is used up or Walk refuses a step; either one ends the walk.
    Run = false;
    AutoWalking = false;
    PathSize = 0;
}
