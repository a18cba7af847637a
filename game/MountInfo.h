// One entry of the mount table: the body that draws a mount item and the rider's vertical shift on it.
#pragma once

#include <cstdint>

struct MountInfo {
    std::uint16_t Body = 0;
    std::uint16_t ItemGraphic = 0;
    std::int32_t RiderOffsetY = 0;

    friend bool operator==(const MountInfo&, const MountInfo&) = default;
};
