// ShadeSprite: a static or multi sprite that hangs above a light's floor and keeps its light off the ground.
#pragma once

#include <cstdint>

#include "platform/Rectangle.h"

namespace Platform {
class Texture2D;
}

struct ShadeSprite {
    const Platform::Texture2D* Texture = nullptr;
    // World pixels of the top-left corner.
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::uint16_t TileX = 0;
    std::uint16_t TileY = 0;
    // Less than 12 above the shade level: it keeps its downward smear.
    bool Near = false;
    Platform::Rectangle Source;
};
