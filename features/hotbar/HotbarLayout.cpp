// HotbarLayout: the grid arithmetic shared by the bar windows and the drop tests.
#include "features/hotbar/HotbarLayout.h"

#include <algorithm>

// Arranges slots in a grid of equal cells with gaps between them. Grid works out the columns and
// rows, and Cell, Size and SlotAt all start from it, so they agree as long as callers pass the
// same count, lines and orientation. Lines are held to 1..4 and never exceed the slots.
void HotbarLayout::Grid(std::int32_t count, std::int32_t lines, bool vertical, std::int32_t& columns,
                        std::int32_t& rows) {
    const std::int32_t n = std::max(count, 1);
    const std::int32_t l = std::min(lines > 0 ? lines : 1, std::min(n, 4));
    // Rounded up: 10 slots in 3 lines need (10 + 2) / 3 = 4 per line, which leaves 2 in the last.
    const std::int32_t per = (n + l - 1) / l;
    columns = vertical ? l : per;
    rows = vertical ? per : l;
}

void HotbarLayout::Cell(std::int32_t index, std::int32_t count, std::int32_t lines, bool vertical,
                        std::int32_t& column, std::int32_t& row) {
    std::int32_t columns = 0, rows = 0;
    Grid(count, lines, vertical, columns, rows);
    if (vertical) {
        column = index / rows;
        row = index % rows;
    } else {
        column = index % columns;
        row = index / columns;
    }
}

void HotbarLayout::Size(std::int32_t count, std::int32_t lines, bool vertical, std::int32_t cell,
                        std::int32_t gap, std::int32_t& width, std::int32_t& height) {
    std::int32_t columns = 0, rows = 0;
    Grid(count, lines, vertical, columns, rows);
    width = columns * cell + (columns - 1) * gap;
    height = rows * cell + (rows - 1) * gap;
}

std::int32_t HotbarLayout::SlotAt(std::int32_t x, std::int32_t y, std::int32_t count, std::int32_t lines,
                                  bool vertical, std::int32_t cell, std::int32_t gap) {
    if (x < 0 || y < 0)
        return -1;
    const std::int32_t pitch = cell + gap;
    // With a cell of 40 and a gap of 3 the pitch is 43: x = 41 falls in the gap, x = 43 starts
    // column 1.
    if (x % pitch >= cell || y % pitch >= cell)
        return -1;
    const std::int32_t column = x / pitch, row = y / pitch;
    std::int32_t columns = 0, rows = 0;
    Grid(count, lines, vertical, columns, rows);
    if (column >= columns || row >= rows)
        return -1;
    const std::int32_t index = vertical ? row + column * rows : column + row * columns;
    // The last line may be part filled, so a cell inside the grid can still have no slot.
    return index >= count ? -1 : index;
}
