// The horizontal alignment of a laid-out line.
#pragma once

#include <cstdint>

enum class TEXT_ALIGN_TYPE : std::int32_t {
    Left = 0,
    Center = 1,
    Right = 2,
};
