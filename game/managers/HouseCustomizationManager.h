// HouseCustomizationManager: the house designer's state while its window is open: the component
// tables, the plot and its limits, the preview rebuild, world clicks, and the placement and commit
// rules.
//
// Everything runs on the game thread. The tables are read once, when the designer opens; the
// look-ups by graphic that every preview rebuild makes are indexed then.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/CustomBuildObject.h"
#include "game/CustomHouseDoor.h"
#include "game/CustomHouseFloor.h"
#include "game/CustomHouseObjectCategory.h"
#include "game/CustomHousePlaceInfo.h"
#include "game/CustomHouseStair.h"
#include "game/CustomHouseTeleport.h"

class GameObject;
class House;
class IHouseCustomizationWindow;
class Item;
class Multi;
class World;

// The designer window's tab, and the kind of piece a graphic search found.
enum CUSTOM_HOUSE_GUMP_STATE : std::int32_t {
    TAB_WALL = 0,
    TAB_DOOR = 1,
    TAB_FLOOR = 2,
    TAB_STAIR = 3,
    TAB_ROOF = 4,
    TAB_MISC = 5,
    TAB_MENU = 6,
    TAB_TELEPORT = 7,
};

// How a build or erase is treated.
enum CUSTOM_HOUSE_BUILD_TYPE : std::int32_t {
    BUILD_NORMAL = 0,
    BUILD_ROOF = 1,
    BUILD_FLOOR = 2,
    BUILD_STAIR = 3,
};

// The view code of one floor of the preview.
enum FloorView : std::int32_t {
    FLOOR_VIEW_NORMAL = 0,
    FLOOR_VIEW_CONTENT_TRANSPARENT = 1,
    FLOOR_VIEW_CONTENT_HIDDEN = 2,
    FLOOR_VIEW_FLOOR_TRANSPARENT_A = 3,
    FLOOR_VIEW_FLOOR_HIDDEN = 4,
    FLOOR_VIEW_FLOOR_TRANSPARENT_B = 5,
    FLOOR_VIEW_ALL_HIDDEN = 6,
};

class HouseCustomizationManager {
public:
    static constexpr std::int32_t FloorHeight = 20;
    static constexpr std::uint16_t GridGraphic = 1174;

    // Reads the eight tables from the game folder, then InitializeHouse.
    HouseCustomizationManager(World& world, std::uint32_t serial);
    ~HouseCustomizationManager();
    HouseCustomizationManager(const HouseCustomizationManager&) = delete;
    HouseCustomizationManager& operator=(const HouseCustomizationManager&) = delete;

    std::vector<CustomHouseWallCategory> Walls;
    std::vector<CustomHouseFloor> Floors;
    std::vector<CustomHouseDoor> Doors;
    std::vector<CustomHouseMiscCategory> Miscellaneous;
    std::vector<CustomHouseStair> Stairs;
    std::vector<CustomHouseTeleport> Teleports;
    std::vector<CustomHouseRoofCategory> Roofs;
    std::vector<CustomHousePlaceInfo> PlacementRules;
    World& world;
    // Index 0 is the first floor.
    std::array<std::int32_t, 4> FloorViews{};
    // Of the category tables (walls, roofs, miscellaneous); -1 none.
    std::int32_t SelectedCategory = -1;
    std::int32_t PageCount = 1;
    std::int32_t CurrentFloor = 1;
    std::int32_t FloorCount = 4;
    std::int32_t RoofLevel = 1;
    std::int32_t FloorBaseZ = -120;
    std::int32_t ComponentCount = 0;
    std::int32_t FixtureCount = 0;
    std::int32_t ComponentLimit = 0;
    std::int32_t FixtureLimit = 0;
    std::uint32_t Serial;
    CUSTOM_HOUSE_GUMP_STATE ActiveTab = TAB_WALL;
    std::uint16_t SelectedGraphic = 0;
    bool EraseMode = false;
    bool PickMode = false;
    bool WindowVariants = false;
    bool StaircaseMode = false;
    // The tiles a click may address.
    std::int32_t PlotX = 0;
    std::int32_t PlotY = 0;
    std::int32_t PlotWidth = 0;
    std::int32_t PlotHeight = 0;
    // End values exclusive.
    std::int32_t InteriorStartX = 0;
    std::int32_t InteriorStartY = 0;
    std::int32_t InteriorEndX = 0;
    std::int32_t InteriorEndY = 0;

    // The open designer window; none until the window attaches itself (it detaches when it closes).
    IHouseCustomizationWindow* Window = nullptr;

    void InitializeHouse();
    // Rebuilds the preview: kind and view flags, generated floor copies, validation, floor grid.
    void GenerateFloorPlace();
    // A click on a world object: pick, erase or build.
    void OnTargetWorld(GameObject* place);
    // The pick tool.
    void SeekGraphic(std::uint16_t graphic);
    // Opens the designer's placement cursor and clears the selection and modes.
    void SetTargetMulti();
    // The window's refresh, when it is open.
    void UpdateWindow();

    // The planned pieces of a build of SelectedGraphic and whether they may go at the object
    // under the mouse.
    bool CanBuildHere(std::vector<CustomBuildObject>& list, CUSTOM_HOUSE_BUILD_TYPE& kind);
    // The same against a given object (none: no placement test).
    bool CanBuildAt(std::vector<CustomBuildObject>& list, CUSTOM_HOUSE_BUILD_TYPE& kind, GameObject* under);
    bool ValidateItemPlace(std::uint16_t graphic, std::int32_t x, std::int32_t y) const;
    bool CanEraseHere(GameObject* place, CUSTOM_HOUSE_BUILD_TYPE& kind) const;
    // The stair pieces an erase of the stair piece removes with it.
    std::vector<Multi*> SelectStaircase(const House& house, const Multi& piece) const;
    // Marks every custom component as validated, and the unsupported ones as misplaced.
    void ValidateDesignGrid(const Item& foundation, House& house) const;
    bool ValidateHouseForCommit();

    // (record position, slot), (-1, -1) when no record has the graphic.
    template <typename Record>
    static std::pair<std::int32_t, std::int32_t>
    SeekGraphicInCustomHouseObjectList(const std::vector<Record>& table, std::uint16_t graphic) {
        for (std::size_t i = 0; i < table.size(); ++i)
            if (const std::int32_t slot = table[i].Contains(graphic); slot != -1)
                return {static_cast<std::int32_t>(i), slot};
        return {-1, -1};
    }
    // (category position, record position in it), (-1, -1) when none has the graphic.
    template <typename Record>
    static std::pair<std::int32_t, std::int32_t> SeekGraphicInCustomHouseObjectListWithCategory(
        const std::vector<CustomHouseObjectCategory<Record>>& table, std::uint16_t graphic) {
        for (std::size_t c = 0; c < table.size(); ++c)
            for (std::size_t i = 0; i < table[c].Items.size(); ++i)
                if (table[c].Items[i].Contains(graphic) != -1)
                    return {static_cast<std::int32_t>(c), static_cast<std::int32_t>(i)};
        return {-1, -1};
    }
    // Searches the tables in the designer's order; kind is left alone when nothing is found.
    std::pair<std::int32_t, std::int32_t> ExistsInList(CUSTOM_HOUSE_GUMP_STATE& kind,
                                                       std::uint16_t graphic) const;
    const CustomHousePlaceInfo* GetPlaceInfo(std::uint16_t graphic) const;

    // Reads a plain table; a missing file leaves it empty.
    template <typename Record>
    void ParseFile(std::vector<Record>& table, const std::filesystem::path& path) const;
    template <typename Record>
    void ParseFileWithCategory(std::vector<CustomHouseObjectCategory<Record>>& table,
                               const std::filesystem::path& path) const;

    // The floor (0 to 3) whose band over a foundation at fZ holds z; none outside them.
    static std::optional<std::int32_t> FloorOf(std::int32_t z, std::int32_t fZ);

private:
    // Bits of byKind_: the tables that hold a graphic.
    enum : std::uint8_t { InFloors = 1, InStairs = 2, InRoofs = 4, InDoors = 8, InTeleports = 16 };

    Item* Foundation() const;
    House* GetHouse() const;
    void LoadTables();
    void IndexTables();
    Multi& AddComponent(House& house, std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int32_t z,
                        std::uint32_t state, std::uint16_t hue);
    void EraseAt(Multi& piece, CUSTOM_HOUSE_BUILD_TYPE kind, const Item& foundation, House& house);
    void BuildAt(GameObject& place, const Item& foundation, House& house);
    void SendDelete(const Multi& piece, std::int32_t fX, std::int32_t fY, std::int32_t z, bool roof);

    std::vector<std::uint8_t> byKind_;
    // The first rule of each graphic, by position in PlacementRules.
    std::unordered_map<std::uint16_t, std::size_t> rules_;
    std::size_t indexedRules_ = 0;
};
