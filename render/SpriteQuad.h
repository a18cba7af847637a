// SpriteQuad: the four vertices of one sprite, corners top-left, top-right, bottom-left, bottom-right.
#pragma once

#include <array>

#include "render/PositionNormalTextureColor4.h"

// Drawn as the triangles (0, 1, 2) and (1, 3, 2).
struct SpriteQuad {
    std::array<PositionNormalTextureColor4, 4> vertices;

    static constexpr int32_t SizeInBytes = 4 * PositionNormalTextureColor4::SizeInBytes;
};

static_assert(sizeof(SpriteQuad) == SpriteQuad::SizeInBytes);
