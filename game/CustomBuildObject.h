// CustomBuildObject: one piece of a planned designer build, relative to the target tile.
#pragma once

#include <cstdint>

struct CustomBuildObject {
    std::uint16_t Graphic = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Z = 0;

    bool operator==(const CustomBuildObject&) const = default;
};
