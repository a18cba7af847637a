// ShadeGroup: the merged shade sprites of one masked drawing, rebuilt when the lists behind it change.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Rectangle.h"
#include "scenes/effects/ShadeSprite.h"

struct ShadeGroup {
    std::vector<ShadeSprite> Sprites = std::vector<ShadeSprite>(64);
    std::int32_t SpriteCount = 0;
    std::vector<ShadeSprite> NearSprites = std::vector<ShadeSprite>(32);
    std::int32_t NearCount = 0;
    // Of the lists that built it.
    std::uint64_t Hash = 0;
    // World pixels.
    Platform::Rectangle Bounds;
};
