// SpriteInfo: what every texture cache hands out, an atlas page and the image's rectangle in it.
#pragma once

#include "platform/Rectangle.h"

namespace Platform {
class Texture2D;
}

struct SpriteInfo {
    // The page holding the image; null when the image does not exist (or is not loaded yet).
    Platform::Texture2D* texture = nullptr;
    Platform::Rectangle uv;

    // The one entry for ids out of range: no texture, zero rectangle.
    static const SpriteInfo& Empty() {
        static const SpriteInfo empty;
        return empty;
    }
};
