// ShadeJob: one light or glow of this frame waiting to be drawn through its list's mask.
#pragma once

#include <cstdint>

#include "platform/Rectangle.h"
#include "platform/Vector2.h"

struct ShadeList;

struct ShadeJob {
    ShadeList* List = nullptr;
    // The light index, or the complement of the glow index.
    std::int32_t Index = 0;
    // Tile units: the tile plus the step under way.
    Platform::Vector2 Position;
    bool Selected = false;
    // View pixels.
    Platform::Rectangle Rect;
};
