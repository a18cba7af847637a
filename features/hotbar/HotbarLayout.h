// HotbarLayout: the grid of a bar's slots: columns and rows, each slot's cell, the pixel size and
// the slot under a point.
#pragma once

#include <cstdint>

class HotbarLayout {
public:
    static constexpr std::int32_t CellSize = 40;
    static constexpr std::int32_t Gap = 3;

    static void Grid(std::int32_t count, std::int32_t lines, bool vertical, std::int32_t& columns,
                     std::int32_t& rows);
    static void Cell(std::int32_t index, std::int32_t count, std::int32_t lines, bool vertical,
                     std::int32_t& column, std::int32_t& row);
    static void Size(std::int32_t count, std::int32_t lines, bool vertical, std::int32_t cell,
                     std::int32_t gap, std::int32_t& width, std::int32_t& height);
    // The point is relative to the grid's top-left; -1 in a gap, outside or past the count.
    static std::int32_t SlotAt(std::int32_t x, std::int32_t y, std::int32_t count, std::int32_t lines,
                               bool vertical, std::int32_t cell, std::int32_t gap);
};
