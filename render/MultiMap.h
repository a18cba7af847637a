// MultiMap: builds textures of the facet overview maps; nothing is cached, the caller owns each texture.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

class MultiMapLoader;

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

class MultiMap {
public:
    struct Result {
        // Null when the loader gave no picture.
        std::unique_ptr<Platform::Texture2D> texture;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };

    MultiMap(MultiMapLoader& loader, Platform::GraphicsDevice& device);

    // The facet's own picture when a facet is given and its file is loaded, else the general map
    // scaled to width x height, of the world area from (startX, startY) to (endX, endY).
    Result GetMap(std::optional<std::int32_t> facet, std::int32_t width, std::int32_t height,
                  std::int32_t startX, std::int32_t startY, std::int32_t endX, std::int32_t endY);

private:
    MultiMapLoader& loader_;
    Platform::GraphicsDevice& device_;
};
