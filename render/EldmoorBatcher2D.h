// EldmoorBatcher2D: the sprite batcher through which the client draws: queued quads, flushed in few draws.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/BlendState.h"
#include "platform/DepthStencilState.h"
#include "platform/GraphicsResource.h"
#include "platform/Matrix.h"
#include "platform/RasterizerState.h"
#include "platform/Rectangle.h"
#include "platform/SamplerState.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "render/BasicEOEffect.h"
#include "render/SpriteQuad.h"

namespace Platform {
class GraphicsDevice;
class IndexBuffer;
class Texture2D;
class VertexBuffer;
} // namespace Platform

// Main thread only. A sprite's hue vector is (hue index, hue mode, alpha); its depth goes into z.
// Flip values: 0 none, 1 horizontal, 2 vertical, 3 both.
class EldmoorBatcher2D {
public:
    // Sprites a chunk, a ring and the static index buffer hold.
    static constexpr int32_t ChunkSprites = 2048;
    static constexpr int32_t RingVertices = ChunkSprites * 4;
    static constexpr int32_t StaticIndices = ChunkSprites * 6;

    // What the last upload to the ring wrote (offset and size in bytes).
    struct Upload {
        size_t offsetInBytes = 0;
        size_t bytes = 0;
        Platform::SetDataOptions options = Platform::SetDataOptions::None;
    };

    explicit EldmoorBatcher2D(Platform::GraphicsDevice& device);
    ~EldmoorBatcher2D();
    EldmoorBatcher2D(const EldmoorBatcher2D&) = delete;
    EldmoorBatcher2D& operator=(const EldmoorBatcher2D&) = delete;

    void Dispose();

    // Starts a sequence: counters 0, world offset off; the transform goes in front of the projection.
    void Begin(const Platform::Matrix& transform = Platform::Matrix::Identity());
    void End();

    // (1) at the position, the whole texture at its size.
    void Draw(const Platform::Texture2D& texture, Platform::Vector2 position, Platform::Vector3 hue,
              float depth);
    // (2) at the position, the source region (whole texture without one) at its size.
    void Draw(const Platform::Texture2D& texture, Platform::Vector2 position, Platform::Vector3 hue,
              float depth, std::optional<Platform::Rectangle> source);
    // (3) turned by rotation about the origin (source pixels), which lands on the position.
    void Draw(const Platform::Texture2D& texture, int32_t flip, Platform::Vector2 position,
              Platform::Vector3 hue, float rotation, Platform::Vector2 origin, float scale, float depth,
              std::optional<Platform::Rectangle> source = std::nullopt);
    // (4) as (3) with a scale per axis.
    void Draw(const Platform::Texture2D& texture, int32_t flip, Platform::Vector2 position,
              Platform::Vector3 hue, float rotation, Platform::Vector2 origin, Platform::Vector2 scale,
              float depth, std::optional<Platform::Rectangle> source = std::nullopt);
    // (5) the whole texture stretched over the rectangle.
    void Draw(const Platform::Texture2D& texture, const Platform::Rectangle& destination,
              Platform::Vector3 hue, float depth);
    // (6) the source region stretched over the rectangle.
    void Draw(const Platform::Texture2D& texture, const Platform::Rectangle& destination,
              Platform::Vector3 hue, float depth, std::optional<Platform::Rectangle> source);
    // (7) as (6), flipped and turned about the origin (source pixels).
    void Draw(const Platform::Texture2D& texture, const Platform::Rectangle& destination, int32_t flip,
              Platform::Vector3 hue, float rotation, Platform::Vector2 origin, float depth,
              std::optional<Platform::Rectangle> source = std::nullopt);

    // A one-pixel outline; the right edge is one pixel taller and covers the bottom-right corner.
    bool DrawRectangle(const Platform::Texture2D& texture, int32_t x, int32_t y, int32_t width,
                       int32_t height, Platform::Vector3 hue, float depth);
    void DrawLine(const Platform::Texture2D& texture, Platform::Vector2 start, Platform::Vector2 end,
                  Platform::Vector3 hue, float strokeWidth, float depth);
    // Any quadrilateral given round its edge in either direction, filled with the texture's centre.
    // A null or disposed texture queues nothing.
    void DrawQuad(const Platform::Texture2D* texture, Platform::Vector2 a, Platform::Vector2 b,
                  Platform::Vector2 c, Platform::Vector2 d, Platform::Vector3 hue, float depth);
    // Fills the destination with copies of the source region, cut at the right and bottom edges.
    void DrawTiled(const Platform::Texture2D& texture, const Platform::Rectangle& destination,
                   const Platform::Rectangle& source, Platform::Vector3 hue, float depth);

    // Source in texture units (0..1), origin as fractions of the destination size.
    void AddSprite(const Platform::Texture2D& texture, int32_t flip, float sourceX, float sourceY,
                   float sourceW, float sourceH, float destinationX, float destinationY, float destinationW,
                   float destinationH, Platform::Vector3 hue, float originX, float originY, float sin,
                   float cos, float depth);
    static void SetVertex(SpriteQuad& sprite, int32_t flip, float sourceX, float sourceY, float sourceW,
                          float sourceH, float destinationX, float destinationY, float destinationW,
                          float destinationH, Platform::Vector3 hue, float originX, float originY, float sin,
                          float cos, float depth);

    void Flush();
    void ApplyStates();
    // Each flushes first; null selects the default (AlphaBlend, the own depth-stencil state, PointClamp).
    void SetBlendState(const Platform::BlendState* state);
    void SetStencil(const Platform::DepthStencilState* state);
    void SetSampler(const Platform::SamplerState* state);

    // Draw the region's content and call ClipEnd only when ClipBegin answered true.
    bool ClipBegin(int32_t x, int32_t y, int32_t width, int32_t height);
    void ClipEnd();
    void EnableScissorTest(bool enable);

    // Meshes built in world pixels are drawn under this offset.
    void SetWorldOffset(float x, float y);
    void ResetWorldOffset();
    // Draws from the buffers the caller bound; nothing is queued.
    void DrawDirectIndexed(const Platform::Texture2D* texture, int32_t startIndex, int32_t primitiveCount,
                           int32_t vertexCount);
    // At least the asked number of 16-bit indices, never fewer than 1,024.
    Platform::IndexBuffer& GetDynamicIndexBuffer(int32_t minimumIndices);
    // Quad q: 4q, 4q+1, 4q+2, 4q+1, 4q+3, 4q+2.
    static std::vector<uint16_t> GenerateIndexArray();
    // Uploads sprites to the ring; returns the ring position (in sprites) they went to.
    int32_t UpdateVertexBuffer(int32_t firstSprite, int32_t count);

    Platform::GraphicsDevice& GraphicsDevice() const { return *device_; }
    BasicEOEffect& Effect() const { return *effect_; }

    // Read by the game scene after its light pass for the frame report.
    int32_t TextureSwitchCount() const { return textureSwitches_; }
    int32_t FlushCount() const { return flushes_; }

    float ShadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float strength) { shadowStrength_ = strength; }
    Platform::Vector2 ShadowLean() const { return shadowLean_; }
    void SetShadowLean(Platform::Vector2 lean) { shadowLean_ = lean; }

    // The queue and the states as they stand.
    uint32_t QueuedCount() const { return queued_; }
    std::span<const SpriteQuad> QueuedSprites() const { return {sprites_.data(), queued_}; }
    std::span<const Platform::Texture2D* const> QueuedTextures() const { return {textures_.data(), queued_}; }
    size_t QueueCapacity() const { return sprites_.size(); }
    int32_t RingPosition() const { return ringPosition_; }
    const Upload& LastUpload() const { return lastUpload_; }
    const Platform::Matrix& TransformMatrix() const { return transform_; }
    bool WorldOffsetActive() const { return worldOffsetActive_; }
    const Platform::BlendState& CurrentBlendState() const { return blendState_; }
    const Platform::DepthStencilState& CurrentDepthStencilState() const { return depthStencilState_; }
    const Platform::DepthStencilState& OwnDepthStencilState() const { return ownDepthStencil_; }
    const Platform::SamplerState& CurrentSamplerState() const { return samplerState_; }
    const Platform::RasterizerState& OwnRasterizerState() const { return rasterizerState_; }

private:
    void GrowQueue();

    Platform::BlendState blendState_;
    std::unique_ptr<Platform::IndexBuffer> indexBuffer_;
    Platform::RasterizerState rasterizerState_;
    Platform::SamplerState samplerState_;
    Platform::DepthStencilState depthStencilState_;
    std::unique_ptr<Platform::VertexBuffer> vertexBuffer_;
    std::unique_ptr<Platform::IndexBuffer> dynamicIndexBuffer_;
    std::unique_ptr<BasicEOEffect> effect_;
    std::vector<const Platform::Texture2D*> textures_;
    std::vector<SpriteQuad> sprites_;
    Platform::DepthStencilState ownDepthStencil_;
    Platform::GraphicsDevice* device_;
    int32_t ringPosition_ = 0;
    uint32_t queued_ = 0;
    int32_t textureSwitches_ = 0;
    int32_t flushes_ = 0;
    float shadowStrength_ = 0.4f;
    // Texture whose texel size the water and sway passes last gave the effect; 0 = none.
    int32_t texelWidth_ = 0;
    int32_t texelHeight_ = 0;
    bool worldOffsetActive_ = false;
    // While the sky is drawn, slot 3 samples with the batcher's sampler.
    bool skySampler_ = false;
    Platform::Matrix transform_;
    Platform::Vector2 shadowLean_{0.5f, -0.5f};
    Upload lastUpload_;
};
