// HouseCustomizationManager: the plot and limits, the preview rebuild, world clicks and the pick tool.
#include "game/managers/HouseCustomizationManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

#include "game/House.h"
#include "game/IHouseCustomizationWindow.h"
#include "game/Item.h"
#include "game/Multi.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/HouseManager.h"
#include "game/managers/TargetManager.h"
#include "network/NetClientExtHouse.h"

namespace {

// F x (w x h + 2w + 2h) + F x w x h / 4 + 2w + 3h in 64 bits, held to the 32-bit range: large
// multis would overflow it.
std::int32_t ComponentLimitFor(std::int64_t floors, std::int64_t w, std::int64_t h) {
    constexpr std::int64_t Max = std::numeric_limits<std::int32_t>::max();
    // Past 2^30 in either direction the 2w + 3h term alone exceeds the range.
    if (w > (std::int64_t{1} << 30) || h > (std::int64_t{1} << 30))
        return static_cast<std::int32_t>(Max);
    // With w and h at most 2^30 and four floors the sum stays near 5 x 2^60, inside 64 bits. The
    // quarter is negative and cut toward zero, and subtracting it adds it: 3 floors of 7 x 7 give
    // 231 + 36 + 14 + 21 = 302.
    const auto quarter = static_cast<std::int64_t>(-0.25 * double(floors) * double(w) * double(h));
    const std::int64_t limit = floors * (w * h + 2 * w + 2 * h) - quarter + 2 * w + 3 * h;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(limit, 0, Max));
}

// Holds the value at the nearer end of the 32-bit range where a plain cast would wrap.
std::int32_t ToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::optional<std::uint32_t> PlayerSerial(const World& world) {
    if (!world.Player)
        return std::nullopt;
    return world.Player->Serial;
}

} // namespace

HouseCustomizationManager::HouseCustomizationManager(World& world, std::uint32_t serial)
    : world(world), Serial(serial) {
    LoadTables();
    InitializeHouse();
}

HouseCustomizationManager::~HouseCustomizationManager() = default;

// Looked up on each call and not kept, because the item can leave the world while the design is
// open. Callers must handle null.
Item* HouseCustomizationManager::Foundation() const {
    const auto it = world.Items.find(Serial);
    return it == world.Items.end() ? nullptr : it->second.get();
}

House* HouseCustomizationManager::GetHouse() const {
    return world.HouseManager ? world.HouseManager->TryGetHouse(Serial) : nullptr;
}

// Derives the plot, floor count and limits from the foundation's bounds. Without a foundation in
// the world, all these fields stay as they were.
void HouseCustomizationManager::InitializeHouse() {
    const Item* foundation = Foundation();
    if (!foundation)
        return;
    FloorBaseZ = foundation->Z + 7;
    if (foundation->MultiInfo) {
        const Item::MultiBounds& bounds = *foundation->MultiInfo;
        // With the foundation at 100 and bounds from -3 to 3, the interior runs from 98 to 104.
        InteriorStartX = ToInt32(std::int64_t{foundation->X} + bounds.MinX + 1);
        InteriorStartY = ToInt32(std::int64_t{foundation->Y} + bounds.MinY + 1);
        InteriorEndX = ToInt32(std::int64_t{foundation->X} + bounds.MaxX + 1);
        InteriorEndY = ToInt32(std::int64_t{foundation->Y} + bounds.MaxY + 1);
    }
    const std::int64_t w = std::llabs(std::int64_t{InteriorEndX} - InteriorStartX);
    const std::int64_t h = std::llabs(std::int64_t{InteriorEndY} - InteriorStartY);
    // In that example the plot starts at 97 and is 7 wide, so it takes x from 97 to 103. The
    // height gets one more row, so the same bounds in y take 97 to 104.
    PlotX = InteriorStartX - 1;
    PlotY = InteriorStartY - 1;
    PlotWidth = ToInt32(w + 1);
    PlotHeight = ToInt32(h + 2);
    // A span of 13 or more in either direction gives a fourth floor; 12 by 12 still has three.
    FloorCount = w >= 13 || h >= 13 ? 4 : 3;
    ComponentLimit = ComponentLimitFor(FloorCount, w, h);
    FixtureLimit = ComponentLimit / 20;
}

// Each floor is a band of 20 heights that starts 7 above the foundation. With the foundation at 0,
// heights 7 to 26 are floor 0, and anything below 7 has no floor.
std::optional<std::int32_t> HouseCustomizationManager::FloorOf(std::int32_t z, std::int32_t fZ) {
    for (std::int32_t i = 0; i < 4; ++i)
        if (fZ + 7 + FloorHeight * i <= z && z < fZ + 27 + FloorHeight * i)
            return i;
    return std::nullopt;
}

Multi& HouseCustomizationManager::AddComponent(House& house, std::uint16_t graphic, std::int32_t x,
                                               std::int32_t y, std::int32_t z, std::uint32_t state,
                                               std::uint16_t hue) {
    std::unique_ptr<Multi> piece = Multi::Create(world, graphic);
    piece->Hue = hue;
    piece->IsCustom = true;
    piece->State = state;
    piece->AlphaHue = 255;
    piece->X = static_cast<std::uint16_t>(x);
    piece->Y = static_cast<std::uint16_t>(y);
    piece->Z = static_cast<std::int8_t>(z);
    // Uses the narrowed coordinates just stored. The house then takes ownership, and the returned
    // reference stays good as the list grows because the list holds pointers.
    piece->AddToTile(piece->X, piece->Y);
    house.Components.push_back(std::move(piece));
    return *house.Components.back();
}

void HouseCustomizationManager::GenerateFloorPlace() {
    const Item* foundation = Foundation();
    House* house = GetHouse();
    if (!foundation || !house)
        return;
    // The floor copies and grid tiles added below carry this state, so those of the previous run
    // go first and do not pile up.
    house->ClearCustomHouseComponents(CHMOF_GENERIC_INTERNAL);
    const std::int32_t fZ = foundation->Z;

    for (const std::unique_ptr<Multi>& piece : house->Components) {
        if (!piece->IsCustom)
            continue;
        const std::optional<std::int32_t> floor = FloorOf(piece->Z, fZ);
        const bool outside = !floor;
        // A piece outside all floors borrows the first floor's view. That matters only if it is a
        // floor piece, since the other checks leave outside pieces alone.
        const std::int32_t view = FloorViews[std::size_t(floor.value_or(0))];
        // With no tables loaded, every piece counts as having no kind.
        const std::uint8_t tables = byKind_.empty() ? 0 : byKind_[piece->Graphic];
        if (tables & InFloors) {
            piece->State |= CHMOF_FLOOR;
            if (view == FLOOR_VIEW_FLOOR_HIDDEN)
                piece->State |= CHMOF_IGNORE_IN_RENDER;
            else if (view == FLOOR_VIEW_FLOOR_TRANSPARENT_A || view == FLOOR_VIEW_FLOOR_TRANSPARENT_B)
                piece->State |= CHMOF_TRANSPARENT;
        } else {
            // The first match wins, so a graphic in several tables gets one state. Teleports are
            // marked as floor but are still shown and hidden with the contents.
            if (tables & InStairs)
                piece->State |= CHMOF_STAIR;
            else if (tables & InRoofs)
                piece->State |= CHMOF_ROOF;
            else if (tables & InDoors)
                piece->State |= CHMOF_FIXTURE;
            else if (tables & InTeleports)
                piece->State |= CHMOF_FLOOR;
            if (!outside) {
                if (view == FLOOR_VIEW_CONTENT_HIDDEN)
                    piece->State |= CHMOF_IGNORE_IN_RENDER;
                else if (view == FLOOR_VIEW_CONTENT_TRANSPARENT)
                    piece->State |= CHMOF_TRANSPARENT;
            }
        }
        if (!outside && view == FLOOR_VIEW_ALL_HIDDEN)
            piece->State |= CHMOF_IGNORE_IN_RENDER;
    }

    // Where the multi's own floor shows and no custom floor covers it, a copy of it stands in.
    struct FloorTile {
        bool custom = false;
        bool own = false;
        std::uint16_t graphic = 0;
    };
    // Gathered first and acted on after the loop, because AddComponent appends to the component
    // list being walked here.
    std::map<std::pair<std::int32_t, std::int32_t>, FloorTile> floorTiles;
    const std::int32_t groundZ = fZ + 7;
    for (const std::unique_ptr<Multi>& piece : house->Components) {
        // Both interior edges are excluded: from 98 to 104, only 99 to 103 count.
        if (piece->IsDestroyed || piece->Z != groundZ || !(piece->State & CHMOF_FLOOR) ||
            piece->X <= InteriorStartX || piece->X >= InteriorEndX || piece->Y <= InteriorStartY ||
            piece->Y >= InteriorEndY)
            continue;
        FloorTile& tile = floorTiles[{piece->X, piece->Y}];
        if (piece->IsCustom) {
            tile.custom = true;
        } else {
            tile.own = true;
            tile.graphic = piece->Graphic;
        }
    }
    const std::int32_t groundView = FloorViews[0];
    // The copies follow the first floor's view just as real floor pieces do, so they hide and fade
    // together.
    std::uint32_t copyState = CHMOF_GENERIC_INTERNAL | CHMOF_FLOOR;
    if (groundView == FLOOR_VIEW_FLOOR_HIDDEN)
        copyState |= CHMOF_IGNORE_IN_RENDER;
    else if (groundView == FLOOR_VIEW_FLOOR_TRANSPARENT_A || groundView == FLOOR_VIEW_FLOOR_TRANSPARENT_B)
        copyState |= CHMOF_TRANSPARENT;
    for (const auto& [at, tile] : floorTiles)
        if (tile.own && !tile.custom)
            AddComponent(*house, tile.graphic, at.first, at.second, groundZ, copyState, 0);

    // Runs with the floor copies in place and before the grid tiles exist, so only the former are
    // among the components it is given.
    ValidateDesignGrid(*foundation, *house);

    // One layer of grid for each floor up to the current one, four at most.
    for (std::int32_t i = 0; i < std::min(CurrentFloor, 4); ++i)
        for (std::int32_t x = PlotX; x < InteriorEndX; ++x)
            for (std::int32_t y = PlotY; y < InteriorEndY; ++y) {
                // The first row and column get hue 52; the rest go by floor: 81, 86, 91 and 96.
                const std::uint16_t hue =
                    x == PlotX || y == PlotY ? 52 : static_cast<std::uint16_t>(81 + 5 * i);
                AddComponent(*house, GridGraphic, x, y, fZ + 7 + FloorHeight * i,
                             CHMOF_GENERIC_INTERNAL | CHMOF_TRANSPARENT, hue);
            }
}

void HouseCustomizationManager::UpdateWindow() {
    if (Window)
        Window->Update();
}

// Position is sent relative to the foundation, while z must already be relative when passed in.
// The piece is read here, so callers destroy it afterwards.
void HouseCustomizationManager::SendDelete(const Multi& piece, std::int32_t fX, std::int32_t fY,
                                           std::int32_t z, bool roof) {
    const auto send =
        roof ? NetClientExt::Send_CustomHouseDeleteRoof : NetClientExt::Send_CustomHouseDeleteItem;
    send(world.Net(), PlayerSerial(world), piece.Graphic, piece.X - fX, piece.Y - fY, z);
}

void HouseCustomizationManager::OnTargetWorld(GameObject* place) {
    // The sums are made in 64 bits because a plot held at the edge of the 32-bit range would
    // overflow. The far edges are exclusive.
    if (!place || place->X < PlotX || place->X >= std::int64_t{PlotX} + PlotWidth || place->Y < PlotY ||
        place->Y >= std::int64_t{PlotY} + PlotHeight)
        return;
    // Picking only reads a graphic, so it needs neither a player nor a matching height and leaves
    // the preview alone.
    if (PickMode) {
        if (const auto* piece = dynamic_cast<const Multi*>(place))
            SeekGraphic(piece->Graphic);
        return;
    }
    if (!world.Player)
        return;
    const std::int32_t p = world.Player->Z;
    // Only places near the player's height count. On the first floor with the player at 7 that is
    // 0 to 26; on a higher floor at 27 it is 24 to 46.
    const std::int32_t lowest = CurrentFloor == 1 ? p - 7 : p - 3;
    if (place->Z < lowest || place->Z >= p + 20)
        return;
    const Item* foundation = Foundation();
    House* house = GetHouse();
    if (!foundation || !house)
        return;

    if (EraseMode) {
        auto* piece = dynamic_cast<Multi*>(place);
        if (!piece)
            return;
        CUSTOM_HOUSE_BUILD_TYPE kind = BUILD_NORMAL;
        // Also sets kind, which decides in EraseAt how much is removed and which request is sent.
        if (CanEraseHere(piece, kind)) {
            if (house->GetMultiAt(piece->X, piece->Y).empty())
                return;
            EraseAt(*piece, kind, *foundation, *house);
        }
    } else if (SelectedGraphic != 0) {
        BuildAt(*place, *foundation, *house);
    }
    // Also reached when the erase or build was refused or no graphic is selected, so the preview
    // is rebuilt then too.
    GenerateFloorPlace();
    UpdateWindow();
}

void HouseCustomizationManager::EraseAt(Multi& piece, CUSTOM_HOUSE_BUILD_TYPE kind, const Item& foundation,
                                        House& house) {
    const std::int32_t fX = foundation.X;
    const std::int32_t fY = foundation.Y;
    const std::int32_t fZ = foundation.Z;
    switch (kind) {
    case BUILD_STAIR: {
        const std::vector<Multi*> staircase = SelectStaircase(house, piece);
        const bool oneHeight = std::all_of(staircase.begin(), staircase.end(), [&](const Multi* step) {
            return step->Z == staircase.front()->Z;
        });
        // Two or more steps at different heights go as a whole, one request each, and the return
        // skips the single erase below. A lone step or a flat group loses only the clicked piece.
        if (staircase.size() >= 2 && !oneHeight) {
            for (Multi* step : staircase) {
                SendDelete(*step, fX, fY, step->Z - fZ, false);
                step->Destroy();
            }
            return;
        }
        SendDelete(piece, fX, fY, piece.Z - fZ, false);
        break;
    }
    case BUILD_ROOF:
        SendDelete(piece, fX, fY, piece.Z - fZ, true);
        break;
    default:
        // An ordinary piece is erased at the current floor's level, whatever its own height.
        SendDelete(piece, fX, fY, 7 + FloorHeight * (CurrentFloor - 1), false);
        break;
    }
    // Last, because the request is made from the piece's graphic and position.
    piece.Destroy();
}

void HouseCustomizationManager::BuildAt(GameObject& place, const Item& foundation, House& house) {
    std::vector<CustomBuildObject> list;
    CUSTOM_HOUSE_BUILD_TYPE kind = BUILD_NORMAL;
    // Fills the list with pieces placed relative to the clicked tile and sets the kind that steers
    // everything below.
    if (!CanBuildHere(list, kind) || list.empty())
        return;
    const std::int32_t fX = foundation.X;
    const std::int32_t fY = foundation.Y;
    const std::int32_t fZ = foundation.Z;
    const std::int32_t floorZ = fZ + 7 + FloorHeight * (CurrentFloor - 1);

    // A whole staircase goes to the server as one multi id, looked up by the window's page, while
    // the preview adds its pieces one by one.
    if (kind == BUILD_STAIR && StaircaseMode) {
        const std::int32_t page = Window ? Window->get_Page() : -1;
        if (page >= 0 && std::size_t(page) < Stairs.size())
            if (const std::int32_t multi = Stairs[std::size_t(page)].MultiFor(SelectedGraphic); multi != 0)
                NetClientExt::Send_CustomHouseAddStair(world.Net(), PlayerSerial(world),
                                                       static_cast<std::uint16_t>(multi), place.X - fX,
                                                       place.Y - fY);
    } else {
        // Only the first entry is sent to the server; the preview below takes the whole list.
        const CustomBuildObject& first = list.front();
        const std::int32_t x = place.X + first.X;
        const std::int32_t y = place.Y + first.Y;
        const std::vector<Multi*> there = house.GetMultiAt(x, y);
        // A stair can be sent for a tile without pieces; the other kinds need something there
        // already.
        if (!there.empty() || kind == BUILD_STAIR) {
            const std::int32_t top = floorZ + FloorHeight;
            // The first floor reaches 7 lower, down to the foundation's own height, and roof
            // pieces get 3 more. With the foundation at 0, pieces count from 0 and roofs from -3.
            const std::int32_t bottom = CurrentFloor == 1 ? floorZ - 7 : floorZ;
            for (Multi* piece : there) {
                // The house's own multi and the generated floor copies and grid tiles are never
                // replaced.
                if (!piece->IsCustom || (piece->State & CHMOF_GENERIC_INTERNAL) || piece->IsDestroyed)
                    continue;
                const std::int32_t low = piece->State & CHMOF_ROOF ? bottom - 3 : bottom;
                if (piece->Z < low || piece->Z >= top)
                    continue;
                bool replaced = false;
                // Stairs and roofs replace only their own kind, and a floor replaces floors and
                // fixtures. An ordinary piece replaces whatever is not floor, stair, roof or
                // marked to stay.
                switch (kind) {
                case BUILD_STAIR:
                    replaced = piece->State & CHMOF_STAIR;
                    break;
                case BUILD_ROOF:
                    replaced = piece->State & CHMOF_ROOF;
                    break;
                case BUILD_FLOOR:
                    replaced = piece->State & (CHMOF_FLOOR | CHMOF_FIXTURE);
                    break;
                default:
                    replaced = !(piece->State & (CHMOF_FLOOR | CHMOF_STAIR | CHMOF_ROOF | CHMOF_DONT_REMOVE));
                    break;
                }
                if (replaced)
                    piece->Destroy();
            }
            if (kind == BUILD_ROOF)
                NetClientExt::Send_CustomHouseAddRoof(world.Net(), PlayerSerial(world), first.Graphic, x - fX,
                                                      y - fY, first.Z);
            else
                NetClientExt::Send_CustomHouseAddItem(world.Net(), PlayerSerial(world), first.Graphic, x - fX,
                                                      y - fY);
        }
    }

    // The preview shows the pieces at once; the server's next design replaces them.
    const std::int32_t baseZ = kind == BUILD_STAIR && !StaircaseMode ? fZ : floorZ;
    // The pieces start with state 0; the GenerateFloorPlace call that follows in OnTargetWorld
    // gives them their kind and visibility.
    for (const CustomBuildObject& entry : list)
        AddComponent(house, entry.Graphic, place.X + entry.X, place.Y + entry.Y, baseZ + entry.Z, 0, 0);
}

void HouseCustomizationManager::SeekGraphic(std::uint16_t graphic) {
    CUSTOM_HOUSE_GUMP_STATE kind = ActiveTab;
    // The search starts from the open tab, and kind then names the tab to show. A -1 in either
    // result means the graphic was not found, and nothing changes.
    const auto [a, b] = ExistsInList(kind, graphic);
    if (a == -1 || b == -1)
        return;
    ActiveTab = kind;
    std::int32_t page = a;
    // In these three tabs the first result is the category and the second the page; in the others
    // the first is the page itself.
    if (kind == TAB_WALL || kind == TAB_ROOF || kind == TAB_MISC) {
        SelectedCategory = a;
        page = b;
    } else {
        SelectedCategory = -1;
    }
    if (Window) {
        Window->set_Page(page);
        Window->UpdateMaxPage();
    }
    // Must come before the graphic is set, because it resets SelectedGraphic to 0. It also ends
    // pick mode, so the next click builds with the picked graphic.
    SetTargetMulti();
    SelectedGraphic = graphic;
    UpdateWindow();
}

void HouseCustomizationManager::SetTargetMulti() {
    if (world.TargetManager)
        world.TargetManager->SetTargetingMulti(0, 0, 0, 0, 0, 0);
    SelectedGraphic = 0;
    EraseMode = false;
    PickMode = false;
    StaircaseMode = false;
}
