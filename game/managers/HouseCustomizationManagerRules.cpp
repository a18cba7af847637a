// HouseCustomizationManager: which pieces a build puts down and where, what an erase takes, and the
// commit check.
#include "game/managers/HouseCustomizationManager.h"

#include <cstdlib>

#include "game/House.h"
#include "game/Item.h"
#include "game/Multi.h"
#include "game/SelectedObject.h"
#include "game/World.h"
#include "game/managers/HouseDesignGrid.h"

// The cast gives null when the mouse is over nothing or over something that is not a GameObject.
// CanBuildAt then skips the placement test, so a true result only means that the piece limits
// allow the build.
bool HouseCustomizationManager::CanBuildHere(std::vector<CustomBuildObject>& list,
                                             CUSTOM_HOUSE_BUILD_TYPE& kind) {
    return CanBuildAt(list, kind, dynamic_cast<GameObject*>(SelectedObject::Of(world).MouseOverObject));
}

// Fills the list with offsets from the target tile first, then tests each planned piece against
// the plot, the placement rules and the pieces already standing there. Entries are appended and
// the first one may be rewritten, so the caller must pass an empty list. The list can hold pieces
// even when the result is false.
bool HouseCustomizationManager::CanBuildAt(std::vector<CustomBuildObject>& list,
                                           CUSTOM_HOUSE_BUILD_TYPE& kind, GameObject* under) {
    kind = BUILD_NORMAL;
    const Item* foundation = Foundation();
    House* house = GetHouse();
    if (SelectedGraphic == 0 || !foundation || !house)
        return false;
    const std::uint16_t graphic = SelectedGraphic;
    // Holds the outcome of the limit check until the end, so that a full design still yields its
    // planned pieces and kind.
    bool answer = true;

    if (StaircaseMode) {
        // A full staircase is 4 steps plus 0 + 1 + 2 + 3 blocks, hence 10 components. It also
        // needs a floor above it, so the topmost floor refuses it. The list stays empty here.
        if (std::int64_t{ComponentCount} + 10 > ComponentLimit || CurrentFloor >= FloorCount)
            return false;
        const auto [record, slot] = SeekGraphicInCustomHouseObjectList(Stairs, graphic);
        if (record == -1) {
            list.push_back({graphic, 0, 0, 0});
            return false;
        }
        const CustomHouseStair& stair = Stairs[std::size_t(record)];
        struct Direction {
            std::size_t slot;
            std::int32_t x, y;
        };
        constexpr Direction directions[] = {{CustomHouseStair::NorthSlot, 0, -1},
                                            {CustomHouseStair::EastSlot, 1, 0},
                                            {CustomHouseStair::SouthSlot, 0, 1},
                                            {CustomHouseStair::WestSlot, -1, 0}};
        const Direction* direction = nullptr;
        for (const Direction& d : directions)
            if (stair.Graphics[d.slot] == graphic) {
                direction = &d;
                break;
            }
        if (direction) {
            // Four steps, each on the blocks that lift it.
            const std::uint16_t block = stair.Graphics[CustomHouseStair::BlockSlot];
            // Step k lies k tiles along the direction and 5 * k up. Facing east, k = 2 puts the
            // step at (2, 0, 10) and its blocks at (2, 0, 0) and (2, 0, 5).
            for (std::int32_t k = 0; k < 4; ++k) {
                list.push_back({graphic, k * direction->x, k * direction->y, 5 * k});
                for (std::int32_t j = 0; j < k; ++j)
                    list.push_back({block, k * direction->x, k * direction->y, 5 * j});
            }
        } else {
            // A graphic from the record that is in none of the four direction slots goes down as
            // one piece, but still under the staircase rules.
            list.push_back({graphic, 0, 0, 0});
        }
        kind = BUILD_STAIR;
    } else {
        // The table is indexed directly by graphic; while it is empty, the graphic counts as an
        // ordinary component. Doors and teleports draw on the fixture limit instead of the
        // component limit.
        const std::uint8_t tables = byKind_.empty() ? 0 : byKind_[graphic];
        if (tables & InDoors) {
            kind = BUILD_NORMAL;
            answer = std::int64_t{FixtureCount} + 1 <= FixtureLimit;
        } else if (tables & InTeleports) {
            kind = BUILD_FLOOR;
            answer = std::int64_t{FixtureCount} + 1 <= FixtureLimit;
        } else {
            answer = std::int64_t{ComponentCount} + 1 <= ComponentLimit;
        }
        // The tab has the last word on the kind: roof, stair and floor replace what the tables
        // gave, while the other tabs keep it.
        switch (ActiveTab) {
        case TAB_ROOF:
            // Each roof level is 3 units high and level 2 is the zero point, so level 1 gives -3
            // and level 3 gives 3.
            list.push_back({graphic, 0, 0, (RoofLevel - 2) * 3});
            kind = BUILD_ROOF;
            break;
        case TAB_STAIR:
            list.push_back({graphic, 0, 1, 0});
            kind = BUILD_STAIR;
            break;
        case TAB_FLOOR:
            kind = BUILD_FLOOR;
            list.push_back({graphic, 0, 0, 0});
            break;
        default:
            list.push_back({graphic, 0, 0, 0});
            break;
        }
    }

    if (!under)
        return answer;
    const std::int32_t hx = under->X;
    const std::int32_t hy = under->Y;
    // The sums are made in 64 bits so that a plot near the end of the 32-bit range cannot
    // overflow.
    if (hx < PlotX || hx >= std::int64_t{PlotX} + PlotWidth || hy < PlotY ||
        hy >= std::int64_t{PlotY} + PlotHeight)
        return false;
    const std::int32_t z0 = foundation->Z + FloorHeight * (CurrentFloor - 1);
    const std::int32_t top = z0 + (kind == BUILD_STAIR && StaircaseMode ? 2 * FloorHeight : FloorHeight);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A copy, because the stair case below may overwrite the first entry of the list.
        const CustomBuildObject entry = list[i];
        const std::int32_t x = hx + entry.X;
        const std::int32_t y = hy + entry.Y;
        if (kind == BUILD_STAIR && !StaircaseMode) {
            // A single stair stands in the row south of the interior, below the first floor.
            if (y < InteriorEndY || x == PlotX || under->Z >= FloorBaseZ)
                return false;
            // The piece was planned one tile south of the target. With InteriorEndY at 20, a
            // target in row 19 keeps that offset and one in row 20 loses it, so both put the stair
            // in row 20.
            if (y != InteriorEndY)
                list.front() = {entry.Graphic, entry.X, 0, entry.Z};
            continue;
        }
        if (kind == BUILD_STAIR) {
            // Each of the four tiles has exactly one piece at height 0, the first step or the
            // lowest block, so testing those alone checks every tile once.
            if (entry.Z != 0)
                continue;
            if (x < InteriorStartX || x >= InteriorEndX || y < InteriorStartY || y >= InteriorEndY)
                return false;
        } else if (!ValidateItemPlace(entry.Graphic, x, y)) {
            return false;
        }
        // Floor pieces, teleports among them, are not tested against what already stands on the
        // tile.
        if (kind == BUILD_FLOOR)
            continue;
        for (const Multi* piece : house->GetMultiAt(x, y)) {
            if (!piece->IsCustom || (piece->State & CHMOF_GENERIC_INTERNAL) || piece->Z < z0 ||
                piece->Z >= top)
                continue;
            // A staircase is stopped by any piece that is neither floor nor marked
            // CHMOF_DONT_REMOVE. Other builds are stopped only by stairs, so a wall may be planned
            // on a tile that already has one.
            const bool blocks = kind == BUILD_STAIR ? !(piece->State & (CHMOF_FLOOR | CHMOF_DONT_REMOVE))
                                                    : (piece->State & CHMOF_STAIR) != 0;
            if (blocks)
                return false;
        }
    }
    return answer;
}

bool HouseCustomizationManager::ValidateItemPlace(std::uint16_t graphic, std::int32_t x,
                                                  std::int32_t y) const {
    if (x < PlotX || x >= std::int64_t{PlotX} + PlotWidth || y < PlotY ||
        y >= std::int64_t{PlotY} + PlotHeight)
        return false;
    // A graphic without a rule may stand anywhere in the plot.
    const CustomHousePlaceInfo* rule = GetPlaceInfo(graphic);
    if (!rule)
        return true;
    if (x == PlotX && rule->FitsWestColumn == 0)
        return false;
    if (y == PlotY && rule->FitsNorthRow == 0)
        return false;
    // The corner tile has already passed through both tests above, so a piece needs all three
    // flags to stand there.
    if (x == PlotX && y == PlotY && rule->FitsNorthWestCorner == 0)
        return false;
    return true;
}

bool HouseCustomizationManager::CanEraseHere(GameObject* place, CUSTOM_HOUSE_BUILD_TYPE& kind) const {
    kind = BUILD_NORMAL;
    const auto* piece = dynamic_cast<const Multi*>(place);
    if (!piece || !piece->IsCustom || (piece->State & CHMOF_GENERIC_INTERNAL))
        return false;
    // The order matters for a piece with several flags: floor wins over stair, and stair over
    // roof. These three kinds are accepted without the plot and height test that ends the method.
    if (piece->State & CHMOF_FLOOR) {
        kind = BUILD_FLOOR;
        return true;
    }
    if (piece->State & CHMOF_STAIR) {
        kind = BUILD_STAIR;
        return true;
    }
    if (piece->State & CHMOF_ROOF) {
        kind = BUILD_ROOF;
        return true;
    }
    return piece->X >= PlotX && piece->X < std::int64_t{PlotX} + PlotWidth && piece->Y >= PlotY &&
           piece->Y < std::int64_t{PlotY} + PlotHeight && piece->Z >= FloorBaseZ;
}

// Gathers the stair pieces of the same height band that share the piece's X or Y, takes the larger
// line, and cuts it to four tiles. The pointers refer to pieces owned by house.Components, so they
// must not be used once those are removed.
std::vector<Multi*> HouseCustomizationManager::SelectStaircase(const House& house, const Multi& piece) const {
    const Item* foundation = Foundation();
    if (!foundation)
        return {};
    const std::int32_t fZ = foundation->Z;
    std::int32_t low = fZ;
    std::int32_t high = fZ + FloorHeight;
    // Bands start 7 above the foundation. With the foundation at 0, a piece at 12 selects 7 to 26
    // and one at 27 selects 27 to 46; a piece at 5 fits none and keeps the default 0 to 19.
    for (std::int32_t i = 0; i < FloorCount; ++i)
        if (fZ + 7 + FloorHeight * i <= piece.Z && piece.Z < fZ + 27 + FloorHeight * i) {
            low = fZ + 7 + FloorHeight * i;
            high = low + FloorHeight;
            break;
        }

    std::vector<Multi*> column;
    std::vector<Multi*> row;
    for (const std::unique_ptr<Multi>& step : house.Components) {
        if (step->IsDestroyed || !step->IsCustom || !(step->State & CHMOF_STAIR) || step->Z < low ||
            step->Z >= high)
            continue;
        if (step->X == piece.X)
            column.push_back(step.get());
        if (step->Y == piece.Y)
            row.push_back(step.get());
    }

    // The four-tile window around the piece that holds the most steps; the earliest on a tie.
    const auto window = [](const std::vector<Multi*>& set, std::int32_t at, auto coordinate) {
        std::int32_t best = at - 3;
        std::size_t bestCount = 0;
        // Every window tried includes the piece's own tile. For a piece at 10 with steps at 8 to
        // 11, start 7 counts three and start 8 counts four, so 8 wins. Pieces are counted, not
        // tiles.
        for (std::int32_t start = at - 3; start <= at; ++start) {
            std::size_t count = 0;
            for (const Multi* step : set)
                if (coordinate(*step) >= start && coordinate(*step) <= start + 3)
                    ++count;
            if (count > bestCount) {
                bestCount = count;
                best = start;
            }
        }
        std::vector<Multi*> selected;
        for (Multi* step : set)
            if (coordinate(*step) >= best && coordinate(*step) <= best + 3)
                selected.push_back(step);
        return selected;
    };
    // On a tie the north-south line wins.
    if (!column.empty() && column.size() >= row.size())
        return window(column, piece.Y, [](const Multi& step) { return std::int32_t{step.Y}; });
    if (!row.empty())
        return window(row, piece.X, [](const Multi& step) { return std::int32_t{step.X}; });
    return {};
}

// The grid lives for this one run; its results stay behind as state flags on the house's pieces.
void HouseCustomizationManager::ValidateDesignGrid(const Item& foundation, House& house) const {
    HouseDesignGrid(*this).Validate(foundation, house);
}

bool HouseCustomizationManager::ValidateHouseForCommit() {
    if (!Foundation() || !GetHouse())
        return false;
    // Either interior side may span at most 31 tiles; this is checked before the preview is
    // rebuilt.
    if (std::llabs(std::int64_t{InteriorEndX} - InteriorStartX) >= 32 ||
        std::llabs(std::int64_t{InteriorEndY} - InteriorStartY) >= 32 || FloorCount < 1 || FloorCount > 4)
        return false;
    // The rebuild validates the design again, so the flags read below are current. The house is
    // fetched anew afterwards instead of relying on the earlier look-up.
    GenerateFloorPlace();
    House* house = GetHouse();
    if (!house)
        return false;
    for (const std::unique_ptr<Multi>& piece : house->Components)
        if (piece->IsCustom && !(piece->State & CHMOF_GENERIC_INTERNAL) &&
            (piece->State & CHMOF_INCORRECT_PLACE))
            return false;
    return true;
}
