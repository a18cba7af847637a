// HouseDesignGrid: filling the grid from the design, the carrying walls, the spans of floors and
// roofs, the wall joins, and the marks on the components.
#include "game/managers/HouseDesignGrid.h"

#include "base/maps/TileDataLoader.h"
#include "game/CustomHousePlaceInfo.h"
#include "game/House.h"
#include "game/Item.h"
#include "game/Multi.h"
#include "game/managers/HouseCustomizationManager.h"

namespace {

// West, east, north, south as {dx, dy}, the signs by which AdjPair picks the joins to compare.
constexpr std::int32_t Directions[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

const StaticTiles& TileOf(std::uint16_t graphic) {
    // A graphic beyond the tile data gets this default tile; being static, it can be returned by
    // reference.
    static const StaticTiles none;
    const auto& tiles = TileDataLoader::StaticData;
    return graphic < tiles.size() ? tiles[graphic] : none;
}

} // namespace

// The surface test comes before the roof test, so a tall surface takes the floor slot even if it
// is also flagged as roof. Height 1 gives 0, a roof tile of height 3 that is no surface gives 2,
// and a plain tile of height 20 gives 1.
std::int32_t HouseDesignGrid::SlotOf(std::uint16_t graphic) {
    const StaticTiles& tile = TileOf(graphic);
    if (tile.Height <= 1 || tile.get_IsSurface())
        return 0;
    return tile.get_IsRoof() ? 2 : 1;
}

// Null for a cell without a wall, because GetPlaceInfo answers null for graphic 0.
const CustomHousePlaceInfo* HouseDesignGrid::WallRule(std::int32_t x, std::int32_t y, std::int32_t floor) {
    return designer_.GetPlaceInfo(At(x, y, floor).wallGraphic);
}

// The plot's first tile lands in cell 1, not 0: with PlotX 100, tile 99 is column 0 and tile 100
// is column 1. Column 0 and row 0 are thus the strip just west and north of the plot. Heights
// below the base count as floor 0. The outputs may be written even when the result is false.
bool HouseDesignGrid::Locate(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t& gx,
                             std::int32_t& gy, std::int32_t& floor) const {
    gx = x - (designer_.PlotX - 1);
    gy = y - (designer_.PlotY - 1);
    if (!Inside(gx, gy))
        return false;
    floor = (z - baseZ_) / HouseCustomizationManager::FloorHeight;
    if (floor < 0)
        floor = 0;
    return floor < floors_;
}

// Works in three steps: sort the pieces into cells, decide support floor by floor, then copy each
// cell's verdict back to its pieces. The plot must be smaller than Size because the loops include
// width_ and height_ themselves; a width of 31 reaches column 31, the last one.
void HouseDesignGrid::Validate(const Item& foundation, House& house) {
    if (designer_.PlotWidth >= Size || designer_.PlotHeight >= Size || designer_.FloorCount < 1 ||
        designer_.FloorCount > 4)
        return;
    // baseZ_ and floors_ have to be set before the first Locate call, which reads both.
    baseZ_ = foundation.Z + 7;
    width_ = designer_.PlotWidth;
    height_ = designer_.PlotHeight;
    floors_ = designer_.FloorCount;
    // Also wipes the results of an earlier run. Three floors give 32 * 32 * 3 = 3072 cells, in the
    // layout At computes.
    cells_.assign(std::size_t(Size * Size * floors_), DesignCell{});

    for (const std::unique_ptr<Multi>& piece : house.Components) {
        std::int32_t gx = 0, gy = 0, floor = 0;
        if (!piece->IsCustom || (piece->State & CHMOF_GENERIC_INTERNAL) || piece->IsDestroyed ||
            !Locate(piece->X, piece->Y, piece->Z, gx, gy, floor))
            continue;
        // A cell holds one graphic per slot, so of several pieces in the same slot the last one in
        // Components counts.
        DesignCell& cell = At(gx, gy, floor);
        switch (SlotOf(piece->Graphic)) {
        case 0:
            cell.floorGraphic = piece->Graphic;
            // The exemption covers the whole cell on this floor, so its walls and roofs are spared
            // as well.
            if (piece->Graphic >= ExemptFirst && piece->Graphic <= ExemptLast)
                cell.exempt = 1;
            break;
        case 2:
            cell.roofGraphic = piece->Graphic;
            break;
        default:
            cell.wallGraphic = piece->Graphic;
            break;
        }
    }

    // Must run from the ground up, since each floor reads the wallSupported results of the one
    // below.
    for (std::int32_t floor = 0; floor < floors_; ++floor)
        ValidateFloor(floor);

    for (const std::unique_ptr<Multi>& piece : house.Components) {
        if (!piece->IsCustom)
            continue;
        // Clearing both marks first keeps an incorrect mark of an earlier validation from
        // surviving. Internal pieces and those Locate rejects end with the validated mark alone.
        piece->State &= ~(CHMOF_VALIDATED_PLACE | CHMOF_INCORRECT_PLACE);
        piece->State |= CHMOF_VALIDATED_PLACE;
        std::int32_t gx = 0, gy = 0, floor = 0;
        if ((piece->State & CHMOF_GENERIC_INTERNAL) || !Locate(piece->X, piece->Y, piece->Z, gx, gy, floor))
            continue;
        // The verdict belongs to the slot, so pieces sharing it are marked alike. Cells beyond
        // width_ or height_ are not visited by ValidateFloor and stay unsupported, so their pieces
        // are marked incorrect unless the cell is exempt.
        const DesignCell& cell = At(gx, gy, floor);
        if (cell.exempt)
            continue;
        bool misplaced = false;
        switch (SlotOf(piece->Graphic)) {
        case 0:
            misplaced = !cell.floorSupported;
            break;
        case 2:
            misplaced = !cell.roofSupported;
            break;
        default:
            misplaced = cell.wallSupported == 0;
            break;
        }
        if (misplaced)
            piece->State |= CHMOF_INCORRECT_PLACE;
    }
}

// Order matters here: what the walls below carry, then the spans, then floors and roofs, then
// walls standing directly, and last walls held by a neighbour. Each step reads flags set by those
// before it.
void HouseDesignGrid::ValidateFloor(std::int32_t n) {
    const bool ground = n == 0;
    for (std::int32_t x = 0; x <= width_; ++x)
        for (std::int32_t y = 0; y <= height_; ++y) {
            DesignCell& cell = At(x, y, n);
            cell.floorSupported = cell.roofSupported = cell.wallSupported = 0;
            cell.visited = 0;
            // On the ground floor every cell counts as carried and reached, so the spreading and
            // span steps have nothing to add there.
            cell.carried = cell.floorReach = cell.roofReach = ground ? 1 : 0;
        }

    // What the supporting walls of the floor below carry.
    for (std::int32_t x = 0; x <= width_; ++x)
        for (std::int32_t y = 0; y <= height_; ++y) {
            if (ground) {
                DesignCell& cell = At(x, y, n);
                cell.visited = cell.carried = cell.floorReach = cell.roofReach = 1;
                continue;
            }
            const DesignCell& below = At(x, y, n - 1);
            // A wall carries only if its rule allows it and it was itself found supported, either
            // directly or through a neighbour. An unsupported wall therefore passes nothing up to
            // the next floor.
            const CustomHousePlaceInfo* rule = designer_.GetPlaceInfo(below.wallGraphic);
            if (rule && rule->SupportsAbove != 0 && below.wallSupported != 0)
                Spread(x, y, n);
        }

    // Spans from what is reached, until nothing new is reached.
    if (!ground) {
        // Another pass is needed because a run to the west or north can reach cells this scan has
        // already passed. Each cell is run from once, as visited then stays set, so the loop ends.
        for (bool changed = true; changed;) {
            changed = false;
            for (std::int32_t x = 0; x <= width_; ++x)
                for (std::int32_t y = 0; y <= height_; ++y) {
                    DesignCell& cell = At(x, y, n);
                    if (cell.visited)
                        continue;
                    if (cell.floorGraphic && (cell.floorReach || cell.carried)) {
                        changed |= FloorRun(x, y, n);
                        if (cell.roofGraphic)
                            changed |= RoofRun(x, y, n);
                        cell.visited = 1;
                    } else if (cell.roofReach && cell.roofGraphic) {
                        changed |= RoofRun(x, y, n);
                        cell.visited = 1;
                    }
                }
        }
    }

    const bool top = n == floors_ - 1;
    // Starts at 1, so floors and roofs in column 0 or row 0 are not supported; that strip can only
    // hold supported walls.
    for (std::int32_t x = 1; x <= width_; ++x)
        for (std::int32_t y = 1; y <= height_; ++y) {
            DesignCell& cell = At(x, y, n);
            if (cell.floorGraphic) {
                // Has to be decided before the roof below, which accepts a supported floor in its
                // own cell as its support.
                cell.floorSupported = ground || cell.carried || cell.floorReach;
                // Nothing tall stands on the top floor.
                const StaticTiles& tile = TileOf(cell.floorGraphic);
                if (top && tile.Height > 1 && tile.get_IsSurface())
                    cell.floorSupported = 0;
            }
            if (cell.roofGraphic)
                cell.roofSupported = ground || cell.carried || cell.roofReach || cell.floorSupported;
        }

    for (std::int32_t x = 0; x <= width_; ++x)
        for (std::int32_t y = 0; y <= height_; ++y) {
            // A wall may rest on a floor beside its cell, as the outer strip has no supported
            // floors of its own. A wall in cell (0, 5) whose rule has FitsWestColumn stands on the
            // floor in (1, 5).
            DesignCell& cell = At(x, y, n);
            if (cell.exempt || !EdgeGuard(x, y, n))
                continue;
            const CustomHousePlaceInfo* rule = designer_.GetPlaceInfo(cell.wallGraphic);
            if (!rule || rule->StandsOnFloor == 0)
                continue;
            // The Inside test is needed because x + 1 or y + 1 can be 32 on the largest plot.
            const auto floorAt = [&](std::int32_t cx, std::int32_t cy) {
                return Inside(cx, cy) && At(cx, cy, n).floorSupported;
            };
            if (cell.carried || cell.floorSupported || (rule->FitsNorthRow && floorAt(x, y + 1)) ||
                (rule->FitsWestColumn && floorAt(x + 1, y)) ||
                (rule->FitsNorthWestCorner && floorAt(x + 1, y + 1)))
                cell.wallSupported = 1;
        }

    // A separate pass, so that all directly supported walls are known whatever the scan order.
    for (std::int32_t x = 0; x <= width_; ++x)
        for (std::int32_t y = 0; y <= height_; ++y) {
            DesignCell& cell = At(x, y, n);
            if (cell.exempt || cell.wallGraphic == 0 || cell.wallSupported != 0 || !EdgeGuard(x, y, n))
                continue;
            for (const auto& [dx, dy] : Directions) {
                if (!Inside(x + dx, y + dy))
                    continue;
                const DesignCell& neighbour = At(x + dx, y + dy, n);
                // Only value 1 counts, so support crosses a single join. In a row A, B, C with
                // only A standing directly, B becomes 2 and C, touching only B, stays 0.
                if (neighbour.wallSupported == 1 &&
                    AdjPair(cell.wallGraphic, neighbour.wallGraphic, dx, dy)) {
                    cell.wallSupported = 2;
                    break;
                }
            }
        }
}

// dx and dy lead from wall a to wall b, and the facing sides are compared. For dx -1 that is a's
// west side with b's east side. Both must have join A, or both join B; an A on one side does not
// match a B on the other. A wall without a rule joins nothing.
bool HouseDesignGrid::AdjPair(std::uint16_t a, std::uint16_t b, std::int32_t dx, std::int32_t dy) const {
    if (a == 0 || b == 0)
        return false;
    const CustomHousePlaceInfo* ra = designer_.GetPlaceInfo(a);
    const CustomHousePlaceInfo* rb = designer_.GetPlaceInfo(b);
    if (!ra || !rb)
        return false;
    const auto joins = [](std::int32_t mineA, std::int32_t theirsA, std::int32_t mineB,
                          std::int32_t theirsB) { return (mineA && theirsA) || (mineB && theirsB); };
    if (dx < 0)
        return joins(ra->WestJoinA, rb->EastJoinA, ra->WestJoinB, rb->EastJoinB);
    if (dx > 0)
        return joins(ra->EastJoinA, rb->WestJoinA, ra->EastJoinB, rb->WestJoinB);
    if (dy < 0)
        return joins(ra->NorthJoinA, rb->SouthJoinA, ra->NorthJoinB, rb->SouthJoinB);
    return joins(ra->SouthJoinA, rb->NorthJoinA, ra->SouthJoinB, rb->NorthJoinB);
}

// Cells off the outer strip pass without a rule. In column 0 below the corner the wall's rule must
// have FitsWestColumn, and in row 0 right of the corner FitsNorthRow; an empty cell or a wall
// without a rule fails there.
bool HouseDesignGrid::EdgeGuard(std::int32_t x, std::int32_t y, std::int32_t n) {
    const CustomHousePlaceInfo* rule = WallRule(x, y, n);
    if (x == 0) {
        if (y == 0 && !(rule && rule->FitsNorthWestCorner))
            return false;
        if (!(rule && rule->FitsWestColumn))
            return false;
    }
    if (y != 0)
        return true;
    return rule && rule->FitsNorthRow;
}

// Looks from a reached cell for a second reached one in a straight line, and marks everything
// between them only if it is found. From x 3 going east, with floors at 4, 5 and 6 and only 6
// carried, cells 4 to 6 get floorReach. A gap, the grid's edge or more than MaxReach steps marks
// nothing.
bool HouseDesignGrid::Run(std::int32_t x, std::int32_t y, std::int32_t n, std::int32_t dx, std::int32_t dy,
                          bool roof) {
    for (std::int32_t i = 1; i <= MaxReach; ++i) {
        const std::int32_t cx = x + i * dx;
        const std::int32_t cy = y + i * dy;
        if (!Inside(cx, cy))
            return false;
        const DesignCell& cell = At(cx, cy, n);
        // Tested before the reach flags, because Spread can set those on cells that hold no piece.
        if ((roof ? cell.roofGraphic : cell.floorGraphic) == 0)
            return false;
        if (cell.carried || (roof ? cell.roofReach : cell.floorReach)) {
            for (std::int32_t j = 1; j <= i; ++j) {
                DesignCell& spanned = At(x + j * dx, y + j * dy, n);
                (roof ? spanned.roofReach : spanned.floorReach) = 1;
            }
            return true;
        }
    }
    return false;
}

// Run also marks cells, so all four directions must be carried out. |= evaluates each call,
// whereas || would stop at the first success. RoofRun relies on the same.
bool HouseDesignGrid::FloorRun(std::int32_t x, std::int32_t y, std::int32_t n) {
    bool any = false;
    any |= Run(x, y, n, 0, 1, false);
    any |= Run(x, y, n, 1, 0, false);
    any |= Run(x, y, n, -1, 0, false);
    any |= Run(x, y, n, 0, -1, false);
    return any;
}

bool HouseDesignGrid::RoofRun(std::int32_t x, std::int32_t y, std::int32_t n) {
    bool any = false;
    any |= Run(x, y, n, 0, 1, true);
    any |= Run(x, y, n, 1, 0, true);
    any |= Run(x, y, n, -1, 0, true);
    any |= Run(x, y, n, 0, -1, true);
    return any;
}

// Marks the cell above a supporting wall as carried and passes reach to its neighbours. A wall
// fitting the west column reaches one cell east, otherwise one fitting the north row reaches one
// cell south, for floors and roofs alike.
void HouseDesignGrid::Spread(std::int32_t x, std::int32_t y, std::int32_t n) {
    DesignCell& cell = At(x, y, n);
    cell.carried = 1;
    const CustomHousePlaceInfo* below = n > 0 ? WallRule(x, y, n - 1) : nullptr;
    const auto reach = [&](std::int32_t cx, std::int32_t cy, bool floor, bool roof) {
        if (!Inside(cx, cy))
            return;
        DesignCell& target = At(cx, cy, n);
        if (floor)
            target.floorReach = 1;
        if (roof)
            target.roofReach = 1;
    };
    if (below && below->FitsWestColumn)
        reach(x + 1, y, true, true);
    else if (below && below->FitsNorthRow)
        reach(x, y + 1, true, true);
    // A floor hands reach on to its four straight neighbours, while a roof also covers the
    // diagonals: a floor in (4, 6) reaches (3, 6), (5, 6), (4, 5) and (4, 7).
    if (cell.floorGraphic)
        for (const auto& [dx, dy] : Directions)
            reach(x + dx, y + dy, true, false);
    if (cell.roofGraphic)
        for (std::int32_t dx = -1; dx <= 1; ++dx)
            for (std::int32_t dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    reach(x + dx, y + dy, false, true);
}
