// AnimationFrameInfo: one decoded animation frame as the cache keeps it: its sprite and its centre.
#pragma once

#include "render/SpriteInfo.h"

#include <cstdint>

struct AnimationFrameInfo {
    // No texture for a frame without size.
    SpriteInfo Sprite;
    std::int32_t CenterX = 0;
    std::int32_t CenterY = 0;
};
