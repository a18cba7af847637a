// EldmoorBatcher2D: the sprite batcher over the graphics device (a placeholder until the batcher lands).
#pragma once

namespace Platform {
class GraphicsDevice;
}

class EldmoorBatcher2D {
public:
    explicit EldmoorBatcher2D(Platform::GraphicsDevice& /*device*/) {}
};
