// HouseDesignGrid: the support model of one design validation: which floors, roofs and walls of
// the design rest on something, floor by floor over a 32 x 32 grid around the plot.
#pragma once

#include <cstdint>
#include <vector>

class House;
class HouseCustomizationManager;
class Item;
class CustomHousePlaceInfo;

class HouseDesignGrid {
public:
    static constexpr std::int32_t Size = 32;
    // Floor pieces in this range make their cell exempt from the validation.
    static constexpr std::uint16_t ExemptFirst = 6173;
    static constexpr std::uint16_t ExemptLast = 6184;
    // Longest straight span a floor or roof reaches over.
    static constexpr std::int32_t MaxReach = 18;

    struct DesignCell {
        std::uint16_t floorGraphic = 0;
        std::uint16_t wallGraphic = 0;
        std::uint16_t roofGraphic = 0;
        std::uint8_t floorSupported = 0;
        std::uint8_t roofSupported = 0;
        // 0 no, 1 directly, 2 through a neighbour.
        std::uint8_t wallSupported = 0;
        std::uint8_t visited = 0;
        std::uint8_t carried = 0;
        std::uint8_t floorReach = 0;
        std::uint8_t roofReach = 0;
        std::uint8_t exempt = 0;
    };

    explicit HouseDesignGrid(const HouseCustomizationManager& designer) : designer_(designer) {}

    // Sets CHMOF_VALIDATED_PLACE on every custom component and CHMOF_INCORRECT_PLACE on the
    // unsupported ones; a plot too large for the grid is left untouched.
    void Validate(const Item& foundation, House& house);

    // 0 floor slot, 1 wall slot, 2 roof slot, by the graphic's tile data.
    static std::int32_t SlotOf(std::uint16_t graphic);

private:
    static bool Inside(std::int32_t x, std::int32_t y) { return x >= 0 && x < Size && y >= 0 && y < Size; }
    DesignCell& At(std::int32_t x, std::int32_t y, std::int32_t floor) {
        return cells_[std::size_t((floor * Size + x) * Size + y)];
    }
    const CustomHousePlaceInfo* WallRule(std::int32_t x, std::int32_t y, std::int32_t floor);
    bool AdjPair(std::uint16_t a, std::uint16_t b, std::int32_t dx, std::int32_t dy) const;
    bool EdgeGuard(std::int32_t x, std::int32_t y, std::int32_t floor);
    bool Run(std::int32_t x, std::int32_t y, std::int32_t floor, std::int32_t dx, std::int32_t dy, bool roof);
    bool FloorRun(std::int32_t x, std::int32_t y, std::int32_t floor);
    bool RoofRun(std::int32_t x, std::int32_t y, std::int32_t floor);
    void Spread(std::int32_t x, std::int32_t y, std::int32_t floor);
    void ValidateFloor(std::int32_t floor);
    // The grid cell and floor of a tile and height; false outside the grid or the counted floors.
    bool Locate(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t& gx, std::int32_t& gy,
                std::int32_t& floor) const;

    const HouseCustomizationManager& designer_;
    std::vector<DesignCell> cells_;
    std::int32_t baseZ_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t floors_ = 0;
};
