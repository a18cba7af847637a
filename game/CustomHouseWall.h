// CustomHouseWall: one line of walls.txt, the wall pieces of a style and their window variants.
#pragma once

#include <array>

#include "game/CustomHouseObject.h"

class CustomHouseWall : public CustomHouseObject {
public:
    static constexpr std::size_t Columns = 18;

    std::array<std::uint16_t, 8> Graphics{};
    // The pieces with their window variants where the line gives them.
    std::array<std::uint16_t, 8> WindowGraphics{};

    bool Parse(std::string_view line) override {
        std::array<std::int32_t, Columns> c{};
        if (!ReadColumns(line, c))
            return false;
        Category = c[0];
        for (std::size_t i = 0; i < Graphics.size(); ++i)
            Graphics[i] = WindowGraphics[i] = static_cast<std::uint16_t>(c[3 + i]);
        // A lone window piece in column 13 stands for the alternative one of column 14.
        if (c[14] == 0 && c[13] != 0) {
            c[14] = c[13];
            c[13] = 0;
        }
        constexpr std::array<std::pair<std::size_t, std::size_t>, 6> windows{
            {{11, 0}, {12, 1}, {13, 4}, {14, 5}, {15, 2}, {16, 6}}};
        for (const auto& [column, slot] : windows)
            if (c[column] != 0)
                WindowGraphics[slot] = static_cast<std::uint16_t>(c[column]);
        FeatureMask = c[17];
        return true;
    }

    std::int32_t Contains(std::uint16_t graphic) const override {
        for (std::size_t i = 0; i < Graphics.size(); ++i)
            if (Graphics[i] == graphic || WindowGraphics[i] == graphic)
                return static_cast<std::int32_t>(i);
        return -1;
    }
};
