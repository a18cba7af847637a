// EldmoorBatcher2D: the sprite batcher through which the client draws: queued quads, flushed in few draws.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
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
#include "render/SkyFogParameters.h"
#include "render/SpriteQuad.h"

namespace Platform {
class GraphicsDevice;
class IndexBuffer;
class Texture2D;
class VertexBuffer;
} // namespace Platform

class SpriteFont;

// Main thread only. A sprite's hue vector is (hue index, hue mode, alpha); its depth goes into z.
// Flip values: 0 none, 1 horizontal, 2 vertical, 3 both.
class EldmoorBatcher2D {
public:
    // Sprites a chunk, a ring and the static index buffer hold.
    static constexpr int32_t ChunkSprites = 2048;
    static constexpr int32_t RingVertices = ChunkSprites * 4;
    static constexpr int32_t StaticIndices = ChunkSprites * 6;

    // Per-corner values of a land or water tile, in the order top, right, left, bottom (the
    // diamond's points, which are corners 0 to 3 of its sprite).
    struct Corners {
        int32_t top = 0;
        int32_t right = 0;
        int32_t left = 0;
        int32_t bottom = 0;
    };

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

    // A sprite font's string, glyph by glyph with Draw (2); carriage returns are skipped, line
    // feeds start a line one line spacing lower. A character without a glyph is skipped.
    void DrawString(const SpriteFont& font, std::u16string_view text, int32_t x, int32_t y,
                    Platform::Vector3 hue, float depth);
    void DrawString(const SpriteFont& font, std::u16string_view text, Platform::Vector2 position,
                    Platform::Vector3 hue, float depth);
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

    // The product passes. Begin/End pairs switch the effect's technique (the hue technique when the
    // effect lacks one) and flush first; End applies the hue pass at once.
    void BeginWater(float time, float wind, float wander);
    void EndWater();
    void BeginSway(float time);
    void EndSway();
    void BeginShade();
    void EndShade();

    // A water sprite at its source size; the normals carry each corner's place on the tile grid
    // from the water position (wx, wy), the flow and the packed value go to the technique.
    void DrawWater(const Platform::Texture2D& texture, const Platform::Rectangle& source, float x, float y,
                   float waterX, float waterY, Platform::Vector3 hue, float flow, float packed, float depth);
    // A 44 x 44 source laid on the tile's diamond at (x, y), widened by half a pixel on every side.
    void DrawWaterTile(const Platform::Texture2D& texture, const Platform::Rectangle& source, float x,
                       float y, Platform::Vector3 hue, float flow, float packed, float depth);
    // As above with a value per corner in the hue's y; the quad folds as land does.
    void DrawWaterTile(const Platform::Texture2D& texture, const Platform::Rectangle& source, float x,
                       float y, Platform::Vector3 hue, float flow, float packed, float depth, Corners values);
    // A mark over the rectangle whose corners span the water coordinates from a to b.
    void DrawWaterMark(const Platform::Texture2D& texture, const Platform::Rectangle& source, float x,
                       float y, float width, float height, Platform::Vector3 hue, Platform::Vector2 a,
                       Platform::Vector2 b, float flow, float packed, float depth);
    // The tile's diamond without water data.
    void DrawLandPatch(const Platform::Texture2D& texture, const Platform::Rectangle& source, float x,
                       float y, Platform::Vector3 hue, float depth);
    // A tree sprite 8 pixels wider on each side, with its columns, heights and lean in the normals
    // and width, phase (0..63) and strength (0..1) packed into the texture z.
    void DrawSway(const Platform::Texture2D& texture, const Platform::Rectangle& source, int32_t phase,
                  Platform::Vector2 position, Platform::Vector3 hue, float depth, float lean, float strength);
    // Multiplies the alpha of the last queued sprite's corners 0 to 3; nothing on an empty queue.
    void FadeCorners(float f0, float f1, float f2, float f3);
    // The scene through the sky technique with the light image in slot 3, flushed at once.
    void DrawSky(const Platform::Texture2D& texture, const Platform::Texture2D& second,
                 const Platform::Rectangle& destination, const SkyFogParameters& sky);
    // A land tile with its corners raised by the heights, sampled half a texel inside the source.
    void DrawStretchedLand(const Platform::Texture2D& texture, const Platform::Rectangle& source,
                           Corners heights, Platform::Vector3 normalTop, Platform::Vector2 position,
                           Platform::Vector3 hue, float depth, Platform::Vector3 normalRight,
                           Platform::Vector3 normalLeft, Platform::Vector3 normalBottom);
    // The piece of a stretched tile between the tile parameters start and end, showing the source
    // between the fractions fractionStart and fractionEnd.
    void DrawStretchedLandPart(const Platform::Texture2D& texture, const Platform::Rectangle& source,
                               Corners heights, Platform::Vector3 normalTop, Platform::Vector2 position,
                               Platform::Vector3 hue, float depth, Platform::Vector2 partStart,
                               Platform::Vector2 partEnd, Platform::Vector2 fractionStart,
                               Platform::Vector2 fractionEnd, Platform::Vector3 normalRight,
                               Platform::Vector3 normalLeft, Platform::Vector3 normalBottom);
    // A ground shadow: the sprite skewed by the shadow lean times the length from a base line 10
    // pixels above its bottom, black at the shadow strength.
    void DrawShadow(const Platform::Texture2D& texture, const Platform::Rectangle& source, bool mirrored,
                    Platform::Vector2 position, float depth, float length);
    // A sitting figure in up to three sections cut at the fractions of its frame's height: the upper
    // one shifted 8 pixels (left when mirrored), the middle one slanting back to the unshifted lower one.
    void DrawCharacterSitted(const Platform::Texture2D& texture, const Platform::Rectangle& frame,
                             bool mirrored, Platform::Vector2 position, Platform::Vector3 cuts,
                             Platform::Vector3 hue, float depth);
    // One section: corners top-left, top-right, bottom-left, bottom-right; the frame's rows from the
    // offset on, the fraction of its height.
    void DrawSittedSection(const Platform::Texture2D& texture, const Platform::Rectangle& frame,
                           bool mirrored, const Platform::Vector2 (&corners)[4], float rowOffset,
                           float fraction, Platform::Vector3 hue, float depth);

    Platform::GraphicsDevice& GraphicsDevice() const { return *device_; }
    BasicEOEffect& Effect() const { return *effect_; }

    // Read by the game scene after its light pass for the frame report.
    int32_t TextureSwitchCount() const { return textureSwitches_; }
    int32_t FlushCount() const { return flushes_; }

    float ShadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float strength) { shadowStrength_ = strength; }
    Platform::Vector2 ShadowLean() const { return shadowLean_; }
    void SetShadowLean(Platform::Vector2 lean) { shadowLean_ = lean; }

    // The texture size the water and sway passes last gave the effect (0 = none).
    int32_t TexelWidth() const { return texelWidth_; }
    int32_t TexelHeight() const { return texelHeight_; }
    bool SkySamplerActive() const { return skySampler_; }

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
    // The next free sprite record, the queue grown when full.
    SpriteQuad& NextSprite();
    // Counts the sprite written into NextSprite; a disposed texture leaves it uncounted.
    void Commit(const Platform::Texture2D& texture);
    // Flushes and hands the effect the texture's texel size when it differs from the last one.
    void UseTexelSize(const Platform::Texture2D& texture);
    void AddWaterSprite(const Platform::Texture2D& texture, const Platform::Rectangle& source, float x,
                        float y, float width, float height, Platform::Vector3 hue, float depth);
    void PlaceOnDiamond(SpriteQuad& sprite, float x, float y);
    void SetTechnique(Platform::EffectTechnique* technique, bool apply);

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
