// Viewport: the rectangle of the render target that drawing maps to, with its depth range.
#pragma once

#include "platform/Rectangle.h"

namespace Platform {

struct Viewport {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    float minDepth = 0;
    float maxDepth = 1;

    constexpr Rectangle Bounds() const { return {x, y, width, height}; }
    constexpr bool operator==(const Viewport&) const = default;
};

} // namespace Platform
