// CustomHouseStair: one line of stairs.txt, the pieces of a stair style and its ready-made staircases.
#pragma once

#include <array>

#include "game/CustomHouseObject.h"

class CustomHouseStair : public CustomHouseObject {
public:
    static constexpr std::size_t Columns = 15;
    static constexpr std::size_t BlockSlot = 4;
    static constexpr std::size_t NorthSlot = 5;
    static constexpr std::size_t EastSlot = 6;
    static constexpr std::size_t SouthSlot = 7;
    static constexpr std::size_t WestSlot = 8;

    // Slots 0 to 3 the further pieces, then block, north, east, south and west.
    std::array<std::uint16_t, 9> Graphics{};
    std::int32_t MultiNorth = 0;
    std::int32_t MultiEast = 0;
    std::int32_t MultiSouth = 0;
    std::int32_t MultiWest = 0;

    bool Parse(std::string_view line) override {
        std::array<std::int32_t, Columns> c{};
        if (!ReadColumns(line, c))
            return false;
        Category = c[0];
        for (std::size_t i = 0; i < 5; ++i)
            Graphics[BlockSlot + i] = static_cast<std::uint16_t>(c[1 + i]);
        // A further piece counts only with the staircase multi of its direction.
        for (std::size_t i = 0; i < 4; ++i)
            Graphics[i] = c[10 + i] != 0 ? static_cast<std::uint16_t>(c[6 + i]) : 0;
        MultiNorth = c[10];
        MultiEast = c[11];
        MultiSouth = c[12];
        MultiWest = c[13];
        FeatureMask = c[14];
        return true;
    }

    std::int32_t Contains(std::uint16_t graphic) const override { return Find(Graphics, graphic); }

    // The staircase multi whose direction piece is the graphic; 0 for none.
    std::int32_t MultiFor(std::uint16_t graphic) const {
        if (graphic == Graphics[NorthSlot])
            return MultiNorth;
        if (graphic == Graphics[EastSlot])
            return MultiEast;
        if (graphic == Graphics[SouthSlot])
            return MultiSouth;
        if (graphic == Graphics[WestSlot])
            return MultiWest;
        return 0;
    }
};
