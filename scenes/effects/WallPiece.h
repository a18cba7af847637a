// WallPiece: a wall, door or window at a light's height, drawn lit or dark into the light mask.
#pragma once

#include <cstdint>

#include "platform/Rectangle.h"

namespace Platform {
class Texture2D;
}

struct WallPiece {
    const Platform::Texture2D* Texture = nullptr;
    // World pixels of the top-left corner.
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::uint16_t TileX = 0;
    std::uint16_t TileY = 0;
    // VesmarWallShadeMath::LeftEdge and RightEdge.
    std::uint8_t Edges = 0;
    bool Window = false;
    Platform::Rectangle Source;
};
