// SpriteBatch: the plain sprite batch: textured quads tinted by a colour, for screens drawn without the
// game's batcher.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Color.h"
#include "platform/Rectangle.h"
#include "platform/Vector2.h"

namespace Platform {
class Effect;
class GraphicsDevice;
class IndexBuffer;
class Texture2D;
class VertexBuffer;
} // namespace Platform

// Main thread only. Sprites queue between Begin and End and are drawn in order at End, in
// runs of one texture, with premultiplied alpha blending, point sampling and no depth test. A
// texel is multiplied by the colour (premultiplied, as the textures are).
class SpriteBatch {
public:
    explicit SpriteBatch(Platform::GraphicsDevice& device);
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    void Begin();
    void End();

    // The source region (the whole texture without one) at its size, its corner at the position.
    void Draw(const Platform::Texture2D& texture, Platform::Vector2 position,
              std::optional<Platform::Rectangle> source, Platform::Color color);
    // The whole texture stretched over the rectangle.
    void Draw(const Platform::Texture2D& texture, const Platform::Rectangle& destination,
              Platform::Color color);

    // Sprites queued since Begin.
    std::size_t QueuedCount() const { return textures_.size(); }

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        std::uint32_t color;
    };
    void Add(const Platform::Texture2D& texture, float x, float y, float w, float h, float u0, float v0,
             float u1, float v1, Platform::Color color);

    Platform::GraphicsDevice& device_;
    std::unique_ptr<Platform::Effect> effect_;
    std::unique_ptr<Platform::VertexBuffer> vertexBuffer_;
    std::unique_ptr<Platform::IndexBuffer> indexBuffer_;
    std::vector<Vertex> vertices_;
    std::vector<const Platform::Texture2D*> textures_;
    bool begun_ = false;
};
