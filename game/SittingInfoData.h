// SittingInfoData: one seat of the chair table: its allowed facings and the seated pose's shifts.
#pragma once

#include <cstdint>

struct SittingInfoData {
    std::uint16_t Graphic = 0;
    // The facing used when looking towards 7/0, 1/2, 3/4 and 5/6; -1 (0xFF) not allowed.
    std::int8_t Direction1 = -1;
    std::int8_t Direction2 = -1;
    std::int8_t Direction3 = -1;
    std::int8_t Direction4 = -1;
    // Vertical shift of the seated pose in animation row 1 and in row 3.
    std::int8_t OffsetY1 = 0;
    std::int8_t OffsetY2 = 0;
    bool operator==(const SittingInfoData&) const = default;
};
