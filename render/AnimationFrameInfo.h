// AnimationFrameInfo: one decoded animation frame as the cache keeps it: its sprite and its centre.
#pragma once

#include "render/SpriteInfo.h"

#include <cstdint>

struct AnimationFrameInfo {
    // No texture for a frame without size.
    SpriteInfo sprite;
    std::int32_t centerX = 0;
    std::int32_t centerY = 0;
};
