// TextEditRow: one laid-out row of a text as the text-editing core sees it.
#pragma once

#include <cstdint>

struct TextEditRow {
    // Left and right x of the row.
    float X0 = 0;
    float X1 = 0;
    // From this row's baseline to the next one's.
    float BaselineYDelta = 0;
    float YMin = 0;
    float YMax = 0;
    std::int32_t NumChars = 0;

    bool operator==(const TextEditRow&) const = default;
};
