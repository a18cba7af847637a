// CustomHousePlaceInfo: one line of suppinfo.txt, where a piece may stand and how it joins and carries.
#pragma once

#include <array>

#include "game/CustomHouseObject.h"

// Holds the placement rules of a single graphic, read from a line of 16 columns whose first is
// text. Parse reads all columns into a local array before it touches a field, so a rejected line
// leaves the record as it was. Category and FeatureMask are not set here and keep their defaults.
class CustomHousePlaceInfo : public CustomHouseObject {
public:
    static constexpr std::size_t Columns = 16;

    std::array<std::uint16_t, 1> Graphics{};
    std::int32_t StandsOnFloor = 0;
    std::int32_t NorthJoinA = 0;
    std::int32_t NorthJoinB = 0;
    std::int32_t EastJoinA = 0;
    std::int32_t EastJoinB = 0;
    std::int32_t SouthJoinA = 0;
    std::int32_t SouthJoinB = 0;
    std::int32_t WestJoinA = 0;
    std::int32_t WestJoinB = 0;
    std::int32_t SupportsAbove = 0;
    std::int32_t FitsWestColumn = 0;
    std::int32_t FitsNorthRow = 0;
    std::int32_t FitsNorthWestCorner = 0;

    std::uint16_t get_Graphic() const { return Graphics[0]; }

    bool Parse(std::string_view line) override {
        std::array<std::int32_t, Columns> c{};
        // The first column is a label.
        if (!ReadColumns(line, c, 1))
            return false;
        // Column 2 is stored nowhere, yet it must still be a number or ReadColumns rejects the
        // line.
        Graphics[0] = static_cast<std::uint16_t>(c[1]);
        StandsOnFloor = c[3];
        NorthJoinA = c[4];
        NorthJoinB = c[5];
        EastJoinA = c[6];
        EastJoinB = c[7];
        SouthJoinA = c[8];
        SouthJoinB = c[9];
        WestJoinA = c[10];
        WestJoinB = c[11];
        SupportsAbove = c[12];
        FitsWestColumn = c[13];
        FitsNorthRow = c[14];
        FitsNorthWestCorner = c[15];
        return true;
    }

    // With a single slot the result is 0 for a match and -1 otherwise.
    std::int32_t Contains(std::uint16_t graphic) const override { return Find(Graphics, graphic); }
};
