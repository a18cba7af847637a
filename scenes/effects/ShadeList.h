// ShadeList: the cached shade sprites and wall pieces around one light key.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Rectangle.h"
#include "scenes/effects/ShadeGroup.h"
#include "scenes/effects/ShadeSprite.h"
#include "scenes/effects/VesmarWallSlab.h"
#include "scenes/effects/WallPiece.h"

struct ShadeList {
    std::vector<ShadeSprite> Sprites = std::vector<ShadeSprite>(32);
    std::int32_t SpriteCount = 0;
    std::vector<VesmarWallSlab> Runs = std::vector<VesmarWallSlab>(8);
    std::int32_t RunCount = 0;
    std::vector<WallPiece> Pieces = std::vector<WallPiece>(16);
    std::vector<std::uint8_t> Lit = std::vector<std::uint8_t>(16);
    std::int32_t PieceCount = 0;
    // The list's own group, for drawing it with its walls; made on first use.
    std::unique_ptr<ShadeGroup> Group;
    std::uint32_t CollectedAt = 0;
    std::uint32_t LastUsed = 0;
    // In force when it was collected.
    std::int32_t MaxZ = 0;
    bool NoDrawRoofs = false;
    std::int32_t ShadeLevel = 0;
    std::int32_t WallFloor = 0;
    // World pixels around the shade sprites.
    Platform::Rectangle Bounds;
};
