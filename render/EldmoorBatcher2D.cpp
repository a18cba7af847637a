// EldmoorBatcher2D: queuing sprites, the ring, flushing runs of one texture, clipping and the product passes.
#include "render/EldmoorBatcher2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/GraphicsDevice.h"
#include "platform/IndexBuffer.h"
#include "platform/Texture2D.h"
#include "platform/VertexBuffer.h"
#include "render/ScissorStack.h"
#include "render/SpriteFont.h"
#include "render/VesmarLandFold.h"

using Platform::Rectangle;
using Platform::Texture2D;
using Platform::Vector2;
using Platform::Vector3;

namespace {

// The normal of an unlit sprite. The water and sway passes overwrite it with data of their own,
// and DrawSky passes the same (0, 0, 1) as a hue.
constexpr Vector3 Flat{0, 0, 1};

// The state SetStencil(nullptr) returns to. With the depth and stencil tests off, a later sprite
// covers an earlier one, so the order of the calls decides what is on top and not the depth
// argument.
Platform::DepthStencilState OwnDepthStencil() {
    Platform::DepthStencilState s;
    s.depthBufferEnable = false;
    s.depthBufferWriteEnable = true;
    s.depthBufferFunction = Platform::CompareFunction::LessEqual;
    s.stencilEnable = false;
    s.stencilFunction = Platform::CompareFunction::NotEqual;
    s.referenceStencil = -1;
    s.stencilMask = -1;
    s.stencilFail = Platform::StencilOperation::Keep;
    s.stencilDepthBufferFail = Platform::StencilOperation::Keep;
    s.stencilPass = Platform::StencilOperation::Keep;
    return s;
}

Platform::RasterizerState OwnRasterizer() {
    Platform::RasterizerState s;
    s.fillMode = Platform::FillMode::Solid;
    // Counter-clockwise faces are dropped, so each quad must reach the device clockwise on the
    // screen. GenerateIndexArray and the corner order used throughout (top left, top right, bottom
    // left, bottom right) rely on this.
    s.cullMode = Platform::CullMode::CullCounterClockwiseFace;
    s.scissorTestEnable = true;
    s.multiSampleAntiAlias = true;
    return s;
}

// The z part of the cross product. With y growing downwards it is positive when v is clockwise
// from u on the screen: (1, 0) and (0, 1) give 1.
float Cross(Vector2 u, Vector2 v) {
    return u.x * v.y - u.y * v.x;
}

Vector2 Minus(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}

} // namespace

// Drawing only fills sprites_ and textures_, which share one index per sprite. Flush later copies
// the quads to the vertex buffer and draws them. Whatever state the device needs is therefore read
// at the flush, which is why the setters below flush before they change anything.
EldmoorBatcher2D::EldmoorBatcher2D(Platform::GraphicsDevice& device)
    : ownDepthStencil_(OwnDepthStencil()), device_(&device) {
    textures_.resize(ChunkSprites);
    sprites_.resize(ChunkSprites);
    vertexBuffer_ = std::make_unique<Platform::VertexBuffer>(
        device, PositionNormalTextureColor4::VertexDeclaration(), RingVertices, true);
    indexBuffer_ = std::make_unique<Platform::IndexBuffer>(device, Platform::IndexElementSize::SixteenBits,
                                                           StaticIndices, false);
    // Each quad uses the same six-index pattern, so the indices are written once here. A draw
    // picks its quads by base vertex instead of by new index data.
    const std::vector<uint16_t> indices = GenerateIndexArray();
    indexBuffer_->SetData(std::span<const uint16_t>(indices));
    blendState_ = Platform::BlendState::AlphaBlend();
    samplerState_ = Platform::SamplerState::PointClamp();
    rasterizerState_ = OwnRasterizer();
    depthStencilState_ = ownDepthStencil_;
    effect_ = std::make_unique<BasicEOEffect>(device);
}

// Defined where the buffer and effect types are complete, which unique_ptr needs in order to
// delete them.
EldmoorBatcher2D::~EldmoorBatcher2D() = default;

void EldmoorBatcher2D::Dispose() {
    queued_ = 0;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // Sprites still queued are dropped undrawn.
    std::vector<SpriteQuad>().swap(sprites_);
    std::vector<const Texture2D*>().swap(textures_);
    effect_->Dispose();
    vertexBuffer_->Dispose();
    indexBuffer_->Dispose();
    if (dynamicIndexBuffer_ != nullptr) {
        dynamicIndexBuffer_->Dispose();
    }
}

// The transform is stored, not applied to the vertices: ApplyStates reads it at the flush and
// ClipBegin uses it for its region. Sprites still queued here would be drawn with the new
// transform, so End must come before the next Begin.
void EldmoorBatcher2D::Begin(const Platform::Matrix& transform) {
    textureSwitches_ = 0;
    flushes_ = 0;
    worldOffsetActive_ = false;
    transform_ = transform;
}

void EldmoorBatcher2D::End() {
    Flush();
}

void EldmoorBatcher2D::Draw(const Texture2D& texture, Vector2 position, Vector3 hue, float depth) {
    AddSprite(texture, 0, 0, 0, 1, 1, position.x, position.y, float(texture.Width()), float(texture.Height()),
              hue, 0, 0, 0, 1, depth);
}

// The source is in texels and is divided by the texture size to give coordinates from 0 to 1. In a
// 64 x 64 texture, a source at x 32 with width 16 starts at u 0.5 and spans 0.25. Without a source
// the whole texture is drawn.
void EldmoorBatcher2D::Draw(const Texture2D& texture, Vector2 position, Vector3 hue, float depth,
                            std::optional<Rectangle> source) {
    if (!source) {
        Draw(texture, position, hue, depth);
        return;
    }
    const float w = float(texture.Width()), h = float(texture.Height());
    AddSprite(texture, 0, float(source->x) / w, float(source->y) / h, float(source->width) / w,
              float(source->height) / h, position.x, position.y, float(source->width), float(source->height),
              hue, 0, 0, 0, 1, depth);
}

void EldmoorBatcher2D::Draw(const Texture2D& texture, int32_t flip, Vector2 position, Vector3 hue,
                            float rotation, Vector2 origin, float scale, float depth,
                            std::optional<Rectangle> source) {
    Draw(texture, flip, position, hue, rotation, origin, Vector2{scale, scale}, depth, source);
}

// The origin is in source pixels and is the point that lands on position and that the sprite turns
// about. Dividing it by the region's size gives the fraction SetVertex works with, so the region
// must not have a zero width or height.
void EldmoorBatcher2D::Draw(const Texture2D& texture, int32_t flip, Vector2 position, Vector3 hue,
                            float rotation, Vector2 origin, Vector2 scale, float depth,
                            std::optional<Rectangle> source) {
    const Rectangle region = source.value_or(texture.Bounds());
    const float tw = float(texture.Width()), th = float(texture.Height());
    const float sw = float(region.width), sh = float(region.height);
    float sin = 0, cos = 1;
    // Unturned sprites keep the exact pair 0 and 1, which SetVertex tests for to skip the
    // rotation.
    if (rotation != 0) {
        sin = float(std::sin(double(rotation)));
        cos = float(std::cos(double(rotation)));
    }
    // Two flag bits are kept: 1 mirrors left to right, 2 top to bottom, 3 does both.
    AddSprite(texture, flip & 3, float(region.x) / tw, float(region.y) / th, sw / tw, sh / th, position.x,
              position.y, sw * scale.x, sh * scale.y, hue, origin.x / sw, origin.y / sh, sin, cos, depth);
}

void EldmoorBatcher2D::Draw(const Texture2D& texture, const Rectangle& destination, Vector3 hue,
                            float depth) {
    AddSprite(texture, 0, 0, 0, 1, 1, float(destination.x), float(destination.y), float(destination.width),
              float(destination.height), hue, 0, 0, 0, 1, depth);
}

void EldmoorBatcher2D::Draw(const Texture2D& texture, const Rectangle& destination, Vector3 hue, float depth,
                            std::optional<Rectangle> source) {
    if (!source) {
        Draw(texture, destination, hue, depth);
        return;
    }
    const float w = float(texture.Width()), h = float(texture.Height());
    AddSprite(texture, 0, float(source->x) / w, float(source->y) / h, float(source->width) / w,
              float(source->height) / h, float(destination.x), float(destination.y), float(destination.width),
              float(destination.height), hue, 0, 0, 0, 1, depth);
}

// Unlike the scaled form, the destination gives the size outright. The origin is still in source
// pixels: an origin of 8 in a region 16 wide is the middle, whatever the destination's width.
// Destination x and y are where that origin lands, not the top left corner.
void EldmoorBatcher2D::Draw(const Texture2D& texture, const Rectangle& destination, int32_t flip, Vector3 hue,
                            float rotation, Vector2 origin, float depth, std::optional<Rectangle> source) {
    const Rectangle region = source.value_or(texture.Bounds());
    const float tw = float(texture.Width()), th = float(texture.Height());
    const float sw = float(region.width), sh = float(region.height);
    float sin = 0, cos = 1;
    if (rotation != 0) {
        sin = float(std::sin(double(rotation)));
        cos = float(std::cos(double(rotation)));
    }
    AddSprite(texture, flip & 3, float(region.x) / tw, float(region.y) / th, sw / tw, sh / th,
              float(destination.x), float(destination.y), float(destination.width), float(destination.height),
              hue, origin.x / sw, origin.y / sh, sin, cos, depth);
}

void EldmoorBatcher2D::DrawString(const SpriteFont& font, std::u16string_view text, int32_t x, int32_t y,
                                  Vector3 hue, float depth) {
    DrawString(font, text, Vector2{float(x), float(y)}, hue, depth);
}

// Glyphs are placed with a running offset from position. Kerning holds the space before the glyph
// in x, its width in y and the space after it in z. Carriage returns and characters for which the
// font gives no index are skipped without moving the offset.
void EldmoorBatcher2D::DrawString(const SpriteFont& font, std::u16string_view text, Vector2 position,
                                  Vector3 hue, float depth) {
    float offsetX = 0, offsetY = 0;
    bool firstGlyph = true;
    for (const char16_t c : text) {
        if (c == u'\r') {
            continue;
        }
        if (c == u'\n') {
            offsetY += float(font.get_LineSpacing());
            offsetX = 0;
            firstGlyph = true;
            continue;
        }
        const std::optional<size_t> index = font.GlyphIndex(c);
        if (!index) {
            continue;
        }
        const Vector3& kerning = font.get_Kerning()[*index];
        // A line's first glyph takes its leading space as a positive amount and without the font's
        // spacing, so that it does not start left of position. With kerning (-1, 6, 1) and spacing
        // 0 the first glyph starts at 1 and leaves the offset at 8; the same glyph again starts at
        // 7.
        if (firstGlyph) {
            offsetX = std::abs(kerning.x) + offsetX;
            firstGlyph = false;
        } else {
            offsetX = kerning.x + font.get_Spacing() + offsetX;
        }
        const Rectangle& cropping = font.get_CroppingData()[*index];
        // The cropping offset moves the glyph inside its cell and is not added to the running
        // offset, so it does not shift the glyphs that follow.
        Draw(font.get_Texture(),
             Vector2{position.x + float(cropping.x) + offsetX, position.y + float(cropping.y) + offsetY}, hue,
             depth, font.get_GlyphData()[*index]);
        offsetX += kerning.y + kerning.z;
    }
}

// Draws four strips one pixel thick. The right and bottom strips lie at x + width and y + height,
// so the outline covers width + 1 by height + 1 pixels: width 10 at x 0 fills columns 0 to 10.
bool EldmoorBatcher2D::DrawRectangle(const Texture2D& texture, int32_t x, int32_t y, int32_t width,
                                     int32_t height, Vector3 hue, float depth) {
    Draw(texture, Rectangle{x, y, width, 1}, 0, hue, 0, Vector2{}, depth);
    // The extra pixel of height fills the bottom right corner, which the bottom strip stops short
    // of.
    Draw(texture, Rectangle{x + width, y, 1, height + 1}, 0, hue, 0, Vector2{}, depth);
    Draw(texture, Rectangle{x, y + height, width, 1}, 0, hue, 0, Vector2{}, depth);
    Draw(texture, Rectangle{x, y, 1, height}, 0, hue, 0, Vector2{}, depth);
    return true;
}

// Stretches the texture along the line and turns it about start. The scale multiplies the
// texture's own size, so length and strokeWidth are in pixels for a 1 x 1 texture. From (0, 0) to
// (3, 4) the length is 5 and the angle about 0.927. The stroke lies to one side of the line, not
// centred: below it for a line running right.
void EldmoorBatcher2D::DrawLine(const Texture2D& texture, Vector2 start, Vector2 end, Vector3 hue,
                                float strokeWidth, float depth) {
    const float dx = end.x - start.x, dy = end.y - start.y;
    const float angle = float(std::atan2(double(dy), double(dx)));
    const float length = std::sqrt(dx * dx + dy * dy);
    Draw(texture, 0, start, hue, angle, Vector2{}, Vector2{length, strokeWidth}, depth, texture.Bounds());
}

// Fills a free quad whose corners are given in order round its outline. A null or disposed texture
// queues nothing.
void EldmoorBatcher2D::DrawQuad(const Texture2D* texture, Vector2 a, Vector2 b, Vector2 c, Vector2 d,
                                Vector3 hue, float depth) {
    if (texture == nullptr || texture->IsDisposed()) {
        return;
    }
    // The culled winding is the one with negative area; turning B and D round fixes it.
    if (Cross(Minus(b, a), Minus(c, a)) + Cross(Minus(c, a), Minus(d, a)) < 0) {
        std::swap(b, d);
    }
    // Growing can move the array, so the reference to the sprite is taken after it.
    if (queued_ >= sprites_.size()) {
        GrowQueue();
    }
    SpriteQuad& sprite = sprites_[queued_];
    // The outline order a, b, c, d becomes the batcher's order, where the last two corners change
    // places. Without this the two triangles would overlap instead of filling the quad.
    const Vector2 corners[4] = {a, b, d, c};
    for (int i = 0; i < 4; ++i) {
        PositionNormalTextureColor4& v = sprite.vertices[size_t(i)];
        v.position = {corners[i].x, corners[i].y, depth};
        v.normal = Flat;
        // All four corners sample the middle of the texture, so the quad has one colour instead of
        // an image.
        v.textureCoordinate = {0.5f, 0.5f, 0};
        v.hue = hue;
    }
    textures_[queued_] = texture;
    ++queued_;
}

// Repeats the source from the destination's top left and cuts the last column and row to fit. A
// destination 100 wide with a source 44 wide gives pieces of 44, 44 and 12. An empty destination
// draws nothing.
void EldmoorBatcher2D::DrawTiled(const Texture2D& texture, const Rectangle& destination,
                                 const Rectangle& source, Vector3 hue, float depth) {
    // An empty source would never use up the destination.
    if (source.width <= 0 || source.height <= 0) {
        return;
    }
    int32_t y = destination.y;
    for (int32_t h = destination.height; h > 0; h -= source.height, y += source.height) {
        const int32_t rowHeight = std::min(source.height, h);
        int32_t x = destination.x;
        for (int32_t w = destination.width; w > 0; w -= source.width, x += source.width) {
            Draw(texture, Vector2{float(x), float(y)}, hue, depth,
                 Rectangle{source.x, source.y, std::min(source.width, w), rowHeight});
        }
    }
}

// Source and origin are fractions here, while the destination is in pixels. Only the texture's
// address is queued, so the texture must live until the next Flush.
void EldmoorBatcher2D::AddSprite(const Texture2D& texture, int32_t flip, float sourceX, float sourceY,
                                 float sourceW, float sourceH, float destinationX, float destinationY,
                                 float destinationW, float destinationH, Vector3 hue, float originX,
                                 float originY, float sin, float cos, float depth) {
    if (queued_ >= sprites_.size()) {
        GrowQueue();
    }
    SetVertex(sprites_[queued_], flip, sourceX, sourceY, sourceW, sourceH, destinationX, destinationY,
              destinationW, destinationH, hue, originX, originY, sin, cos, depth);
    textures_[queued_] = &texture;
    ++queued_;
}

// Corner i has its column in bit 0 and its row in bit 1: 0 top left, 1 top right, 2 bottom left, 3
// bottom right.
void EldmoorBatcher2D::SetVertex(SpriteQuad& sprite, int32_t flip, float sourceX, float sourceY,
                                 float sourceW, float sourceH, float destinationX, float destinationY,
                                 float destinationW, float destinationH, Vector3 hue, float originX,
                                 float originY, float sin, float cos, float depth) {
    // Corner offsets from the origin, and the texture coordinates at the two edges of each axis.
    const float lx[2] = {(0 - originX) * destinationW, (1 - originX) * destinationW};
    const float ly[2] = {(0 - originY) * destinationH, (1 - originY) * destinationH};
    const float u[2] = {sourceX + sourceW * 0, sourceX + sourceW * 1};
    const float v[2] = {sourceY + sourceH * 0, sourceY + sourceH * 1};
    const bool turned = sin != 0 || cos != 1;
    for (int i = 0; i < 4; ++i) {
        PositionNormalTextureColor4& vertex = sprite.vertices[size_t(i)];
        const float x = lx[i & 1], y = ly[i >> 1];
        if (turned) {
            // A rotation about the pivot. With y growing downwards a positive angle turns
            // clockwise: at 90 degrees the offset (10, 0) becomes (0, 10).
            vertex.position = {destinationX + x * cos - y * sin, destinationY + x * sin + y * cos, depth};
        } else {
            vertex.position = {destinationX + x, destinationY + y, depth};
        }
        // Flipping exchanges the texture coordinates and leaves the positions alone, so the
        // winding stays the same and the quad is not culled. With flip 1, corner 0 takes the
        // coordinates of corner 1.
        const int j = (i ^ flip) & 3;
        vertex.textureCoordinate = {u[j & 1], v[j >> 1], 0};
        vertex.normal = Flat;
        vertex.hue = hue;
    }
}

// Both arrays must grow together, since one index serves both. References into sprites_ are
// invalid afterwards, so callers fetch the sprite again by index.
void EldmoorBatcher2D::GrowQueue() {
    sprites_.resize(sprites_.size() + ChunkSprites);
    textures_.resize(textures_.size() + ChunkSprites);
}

// Draws the queue in order, in chunks that fit the vertex buffer, with one draw call for each run
// of sprites sharing a texture. The order is never changed to join runs, as overlapping sprites
// depend on it.
void EldmoorBatcher2D::Flush() {
    if (queued_ == 0) {
        return;
    }
    ApplyStates();
    Platform::GraphicsDevice& device = *device_;
    for (uint32_t first = 0; first < queued_;) {
        const int32_t count = int32_t(std::min<uint32_t>(ChunkSprites, queued_ - first));
        ++flushes_;
        const int32_t start = UpdateVertexBuffer(int32_t(first), count);
        const Texture2D* const* textures = textures_.data() + first;
        int32_t runStart = 0;
        // The loop goes one step past the last sprite so that i == count closes the final run.
        // Textures A, A, B uploaded at start 10 give two draws: base vertex 40 with 4 triangles,
        // then base vertex 48 with 2, and one texture switch.
        for (int32_t i = 1; i <= count; ++i) {
            if (i < count && textures[i] == textures[runStart]) {
                continue;
            }
            if (i < count) {
                ++textureSwitches_;
            }
            const int32_t run = i - runStart;
            device.SetTexture(0, textures[runStart]);
            // The base vertex selects the run's quads, and the indices are read from 0 each time.
            // A quad is 4 vertices and 2 triangles.
            device.DrawIndexedPrimitives(Platform::PrimitiveType::TriangleList, (start + runStart) * 4, 0,
                                         run * 4, 0, run * 2);
            runStart = i;
        }
        first += uint32_t(count);
    }
    queued_ = 0;
}

// Copies count quads into the buffer after the previous upload and returns the sprite slot where
// they start. The range check comes before the pointer arithmetic on sprites_ and throws instead
// of reading past the array.
int32_t EldmoorBatcher2D::UpdateVertexBuffer(int32_t firstSprite, int32_t count) {
    if (firstSprite < 0 || count < 0 || count > ChunkSprites ||
        size_t(firstSprite) + size_t(count) > sprites_.size()) {
        throw std::out_of_range("EldmoorBatcher2D: upload outside the queue");
    }
    // NoOverwrite promises the device that data it may still be drawing from is left alone, which
    // holds while uploads go only to unused slots.
    Platform::SetDataOptions options = Platform::SetDataOptions::NoOverwrite;
    // An upload is not split across the end. With room for 100 sprites left, an upload of 101
    // starts again at slot 0, and Discard asks for fresh storage so that draws still pending on
    // the old contents are not disturbed.
    if (ringPosition_ + count > ChunkSprites) {
        ringPosition_ = 0;
        options = Platform::SetDataOptions::Discard;
    }
    lastUpload_ = {size_t(ringPosition_) * SpriteQuad::SizeInBytes, size_t(count) * SpriteQuad::SizeInBytes,
                   options};
    vertexBuffer_->SetData(lastUpload_.offsetInBytes, sprites_.data() + firstSprite, lastUpload_.bytes,
                           options);
    const int32_t start = ringPosition_;
    ringPosition_ += count;
    return start;
}

// Sets up the device and the effect for the batcher's draws. Flush runs it each time there is
// something to draw, so state that other code has set on the device in between does not leak into
// the sprites.
void EldmoorBatcher2D::ApplyStates() {
    Platform::GraphicsDevice& device = *device_;
    device.SetBlendState(blendState_);
    device.SetDepthStencilState(depthStencilState_);
    device.SetRasterizerState(rasterizerState_);
    device.SetSamplerState(0, samplerState_);
    device.SetSamplerState(1, Platform::SamplerState::PointClamp());
    device.SetSamplerState(2, Platform::SamplerState::PointClamp());
    // Slot 3 holds the second sky texture. It follows the chosen sampler only while DrawSky is
    // drawing.
    device.SetSamplerState(3, skySampler_ ? samplerState_ : Platform::SamplerState::PointClamp());
    device.SetIndexBuffer(indexBuffer_.get());
    device.SetVertexBuffer(vertexBuffer_.get());
    const Platform::Viewport& viewport = device.GetViewport();
    // Pixel coordinates with the origin at the top left: bottom is the viewport's height and top
    // is 0, which makes y grow downwards. The near and far planes bound the usable sprite depth.
    const Platform::Matrix projection = Platform::Matrix::CreateOrthographicOffCenter(
        0, float(viewport.width), float(viewport.height), 0, -32768, 32767);
    BasicEOEffect& effect = *effect_;
    if (effect.MatrixTransform() != nullptr) {
        effect.MatrixTransform()->SetValue(transform_ * projection);
    }
    // While an offset is active the matrix belongs to SetWorldOffset. Writing the identity here
    // would cancel the offset at the next flush.
    if (!worldOffsetActive_ && effect.WorldMatrix() != nullptr) {
        effect.WorldMatrix()->SetValue(Platform::Matrix::Identity());
    }
    if (effect.Viewport() != nullptr) {
        effect.Viewport()->SetValue(Vector2{float(viewport.width), float(viewport.height)});
    }
    // Applied after the parameters above are set, so that the pass goes out with their new values.
    effect.CurrentPass().Apply();
}

// What is queued was meant for the old state, so it is drawn first. The state is copied, so the
// caller's object need not outlive the call, and null restores alpha blending. SetStencil and
// SetSampler follow the same rule with their own defaults.
void EldmoorBatcher2D::SetBlendState(const Platform::BlendState* state) {
    Flush();
    blendState_ = state != nullptr ? *state : Platform::BlendState::AlphaBlend();
}

void EldmoorBatcher2D::SetStencil(const Platform::DepthStencilState* state) {
    Flush();
    depthStencilState_ = state != nullptr ? *state : ownDepthStencil_;
}

void EldmoorBatcher2D::SetSampler(const Platform::SamplerState* state) {
    Flush();
    samplerState_ = state != nullptr ? *state : Platform::SamplerState::PointClamp();
}

// Returns false when the region is empty or the stack refuses it. Nothing has been pushed then, so
// ClipEnd must be called only after a true result.
bool EldmoorBatcher2D::ClipBegin(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    // The region is given in the batch's coordinates, and the current transform carries it over to
    // the scissor rectangle.
    const Rectangle rect = ScissorStack::CalculateScissors(transform_, x, y, width, height);
    // Sprites queued so far belong to the enclosing region and must be drawn before the push
    // changes it.
    Flush();
    if (!ScissorStack::PushScissors(*device_, rect)) {
        return false;
    }
    EnableScissorTest(true);
    return true;
}

void EldmoorBatcher2D::ClipEnd() {
    Flush();
    // The test is settled before the pop, while this region is still counted. With two nested
    // regions the count is 2 and clipping stays on; popping first would leave 1 and switch it off
    // for the outer region.
    EnableScissorTest(false);
    ScissorStack::PopScissors(*device_);
}

void EldmoorBatcher2D::EnableScissorTest(bool enable) {
    // An enclosing region stays clipped.
    if (ScissorStack::Count() > 1) {
        enable = true;
    }
    if (enable == rasterizerState_.scissorTestEnable) {
        return;
    }
    // Reached only when the setting really changes, so nested regions do not cost an extra flush
    // here.
    Flush();
    rasterizerState_.scissorTestEnable = enable;
}

// Shifts what is drawn from here on by (-x, -y) until ResetWorldOffset or Begin. ApplyStates runs
// first so that buffers, textures' samplers and transform are ready for DrawDirectIndexed, which
// does not set them itself.
void EldmoorBatcher2D::SetWorldOffset(float x, float y) {
    Flush();
    ApplyStates();
    // Set after ApplyStates and before the next flush, which would otherwise put the identity
    // back.
    worldOffsetActive_ = true;
    if (effect_->WorldMatrix() != nullptr) {
        effect_->WorldMatrix()->SetValue(Platform::Matrix::CreateTranslation(-x, -y, 0));
    }
    effect_->CurrentPass().Apply();
}

// Sprites queued under the offset are drawn with it before the matrix returns to the identity. The
// batcher's own buffers are bound again, since a caller may have bound others for its direct
// draws.
void EldmoorBatcher2D::ResetWorldOffset() {
    Flush();
    worldOffsetActive_ = false;
    if (effect_->WorldMatrix() != nullptr) {
        effect_->WorldMatrix()->SetValue(Platform::Matrix::Identity());
    }
    effect_->CurrentPass().Apply();
    device_->SetVertexBuffer(vertexBuffer_.get());
    device_->SetIndexBuffer(indexBuffer_.get());
}

// Draws at once from whichever buffers are bound, without passing through the queue. Sprites
// queued earlier appear on top of it unless they are flushed first.
void EldmoorBatcher2D::DrawDirectIndexed(const Texture2D* texture, int32_t startIndex, int32_t primitiveCount,
                                         int32_t vertexCount) {
    device_->SetTexture(0, texture);
    effect_->CurrentPass().Apply();
    device_->DrawIndexedPrimitives(Platform::PrimitiveType::TriangleList, 0, 0, vertexCount, startIndex,
                                   primitiveCount);
}

// Reuses one buffer while it is large enough and otherwise replaces it, with room for at least
// 1024 indices. A request for 600 makes 1024, one for 1000 reuses it, and one for 3000 destroys it
// and makes 3000. A reference from an earlier call is therefore invalid after a larger request.
Platform::IndexBuffer& EldmoorBatcher2D::GetDynamicIndexBuffer(int32_t minimumIndices) {
    if (dynamicIndexBuffer_ != nullptr && !dynamicIndexBuffer_->IsDisposed() &&
        dynamicIndexBuffer_->IndexCount() >= minimumIndices) {
        return *dynamicIndexBuffer_;
    }
    dynamicIndexBuffer_.reset();
    dynamicIndexBuffer_ = std::make_unique<Platform::IndexBuffer>(
        *device_, Platform::IndexElementSize::SixteenBits, std::max(minimumIndices, 1024), true);
    return *dynamicIndexBuffer_;
}

// Two clockwise triangles for each quad, joined along the edge from corner 1 to corner 2. Quad 1
// gives 4, 5, 6 and 5, 7, 6. The indices have 16 bits, so ChunkSprites must not exceed 16384 or
// the values would wrap.
std::vector<uint16_t> EldmoorBatcher2D::GenerateIndexArray() {
    std::vector<uint16_t> indices(StaticIndices);
    for (int32_t q = 0; q < ChunkSprites; ++q) {
        const uint16_t b = uint16_t(q * 4);
        uint16_t* out = indices.data() + q * 6;
        out[0] = b;
        out[1] = uint16_t(b + 1);
        out[2] = uint16_t(b + 2);
        out[3] = uint16_t(b + 1);
        out[4] = uint16_t(b + 3);
        out[5] = uint16_t(b + 2);
    }
    return indices;
}

// ---- The product passes ----

namespace {

// The corners as fractions of a quad, in the same order that SetVertex uses.
constexpr float CornerX[4] = {0, 1, 0, 1};
constexpr float CornerY[4] = {0, 0, 1, 1};

// Half a texel inside the source's edges: u of corner fraction f.
float Inset(int32_t start, int32_t size, int32_t textureSize, float f) {
    const float t = float(textureSize);
    // Sampling stops at the centres of the edge texels, so a neighbouring image in the same
    // texture does not bleed in. Start 0 and size 44 in a texture of 64 give 0.5 / 64 at f 0 and
    // 43.5 / 64 at f 1.
    return (float(start) + 0.5f) / t + float(size - 1) / t * f;
}

} // namespace

// Hands out the next free quad without counting it. The caller fills all four vertices and then
// calls Commit; until then another call returns the same quad.
SpriteQuad& EldmoorBatcher2D::NextSprite() {
    if (queued_ >= sprites_.size()) {
        GrowQueue();
    }
    return sprites_[queued_];
}

void EldmoorBatcher2D::Commit(const Texture2D& texture) {
    // A disposed texture leaves the quad uncounted, and the next sprite overwrites it.
    if (texture.IsDisposed()) {
        return;
    }
    textures_[queued_] = &texture;
    ++queued_;
}

// The texel size is one effect parameter for a whole draw, so sprites queued under another size
// are flushed before it changes. Textures of equal size share the value and need no flush.
void EldmoorBatcher2D::UseTexelSize(const Texture2D& texture) {
    if (texture.Width() == texelWidth_ && texture.Height() == texelHeight_) {
        return;
    }
    Flush();
    texelWidth_ = texture.Width();
    texelHeight_ = texture.Height();
    if (effect_->SwayTexel() != nullptr) {
        effect_->SwayTexel()->SetValue(Vector2{1.0f / float(texelWidth_), 1.0f / float(texelHeight_)});
    }
}

// The flush draws what is queued with the technique it was queued for. With apply false the new
// pass is not applied until ApplyStates runs at the next flush.
void EldmoorBatcher2D::SetTechnique(Platform::EffectTechnique* technique, bool apply) {
    Flush();
    effect_->SetCurrentTechnique(technique);
    if (apply) {
        effect_->CurrentPass().Apply();
    }
}

// The three values hold for the whole pass, so earlier sprites are flushed before they change.
void EldmoorBatcher2D::BeginWater(float time, float wind, float wander) {
    Flush();
    BasicEOEffect& effect = *effect_;
    if (effect.WaterTime() != nullptr) {
        effect.WaterTime()->SetValue(time);
    }
    if (effect.WaterWind() != nullptr) {
        effect.WaterWind()->SetValue(wind);
    }
    if (effect.WaterWander() != nullptr) {
        effect.WaterWander()->SetValue(wander);
    }
    // No texture has a width and height of 0, so the first UseTexelSize of the pass writes the
    // parameter again.
    texelWidth_ = texelHeight_ = 0;
    SetTechnique(effect.WaterTechnique(), false);
}

// Goes back to the ordinary technique. SetTechnique flushes first, so the queued water is still
// drawn as water.
void EldmoorBatcher2D::EndWater() {
    SetTechnique(effect_->HueTechnique(), true);
}

void EldmoorBatcher2D::BeginSway(float time) {
    Flush();
    if (effect_->SwayTime() != nullptr) {
        effect_->SwayTime()->SetValue(time);
    }
    texelWidth_ = texelHeight_ = 0;
    SetTechnique(effect_->SwayTechnique(), false);
}

void EldmoorBatcher2D::EndSway() {
    SetTechnique(effect_->HueTechnique(), true);
}

void EldmoorBatcher2D::BeginShade() {
    SetTechnique(effect_->ShadeTechnique(), true);
}

void EldmoorBatcher2D::EndShade() {
    SetTechnique(effect_->HueTechnique(), true);
}

// Queues an ordinary sprite as a base. The water and land methods then change the quad at queued_
// - 1, which they look up after this call because the queue may have moved.
void EldmoorBatcher2D::AddWaterSprite(const Texture2D& texture, const Rectangle& source, float x, float y,
                                      float width, float height, Vector3 hue, float depth) {
    const float w = float(texture.Width()), h = float(texture.Height());
    AddSprite(texture, 0, float(source.x) / w, float(source.y) / h, float(source.width) / w,
              float(source.height) / h, x, y, width, height, hue, 0, 0, 0, 1, depth);
}

// Draws a water sprite of any size that knows its place in the tile grid. The normal carries no
// direction here: x and y are grid coordinates, z is flow, and packed travels in the third texture
// coordinate.
void EldmoorBatcher2D::DrawWater(const Texture2D& texture, const Rectangle& source, float x, float y,
                                 float waterX, float waterY, Vector3 hue, float flow, float packed,
                                 float depth) {
    if (effect_->SwayTexel() != nullptr) {
        UseTexelSize(texture);
    }
    const float w = float(source.width), h = float(source.height);
    AddWaterSprite(texture, source, x, y, w, h, hue, depth);
    SpriteQuad& sprite = sprites_[queued_ - 1];
    for (size_t i = 0; i < 4; ++i) {
        // The corner in tile units of the isometric grid: the diamond's top, right, left and
        // bottom points are (0, 0), (1, 0), (0, 1) and (1, 1).
        const float px = waterX + w * CornerX[i], py = waterY + h * CornerY[i];
        // With waterX and waterY 0 and a 44 x 44 source, the corners get (-0.5, 0.5), (0.5, -0.5),
        // (0.5, 1.5) and (1.5, 0.5): the square's corners lie outside the diamond.
        sprite.vertices[i].normal = {(px - 22 + py) / 44, (py - px + 22) / 44, flow};
        sprite.vertices[i].textureCoordinate.z = packed;
    }
}

// Moves a square quad's corners to a 44-pixel diamond in the order top, right, left, bottom. The
// widening makes neighbouring tiles overlap slightly, so no gap shows between them. The right
// point, for example, is 44 + 0.25 + 0.5.
void EldmoorBatcher2D::PlaceOnDiamond(SpriteQuad& sprite, float x, float y) {
    // A quarter-pixel shift, widened by half a pixel on every side.
    const float px[4] = {x + 22.25f, x + 44.75f, x - 0.25f, x + 22.25f};
    const float py[4] = {y - 0.25f, y + 22.25f, y + 22.25f, y + 44.75f};
    for (size_t i = 0; i < 4; ++i) {
        sprite.vertices[i].position.x = px[i];
        sprite.vertices[i].position.y = py[i];
    }
}

void EldmoorBatcher2D::DrawWaterTile(const Texture2D& texture, const Rectangle& source, float x, float y,
                                     Vector3 hue, float flow, float packed, float depth) {
    AddWaterSprite(texture, source, x, y, 44, 44, hue, depth);
    SpriteQuad& sprite = sprites_[queued_ - 1];
    PlaceOnDiamond(sprite, x, y);
    // The grid coordinates reach out by the same half pixel as the positions, about -0.0114 to
    // 1.0114. Inside the tile they then still run from 0 to 1 at the true edges, and the pattern
    // continues into the next tile.
    constexpr float Low = -0.5f / 44, High = 1 + 0.5f / 44;
    const float nx[4] = {Low, High, Low, High}, ny[4] = {Low, Low, High, High};
    for (size_t i = 0; i < 4; ++i) {
        sprite.vertices[i].normal = {nx[i], ny[i], flow};
        sprite.vertices[i].textureCoordinate.z = packed;
    }
}

void EldmoorBatcher2D::DrawWaterTile(const Texture2D& texture, const Rectangle& source, float x, float y,
                                     Vector3 hue, float flow, float packed, float depth, Corners values) {
    DrawWaterTile(texture, source, x, y, hue, flow, packed, depth);
    SpriteQuad& sprite = sprites_[queued_ - 1];
    // One value for each corner replaces hue.y, in the vertex order top, right, left, bottom.
    const int32_t v[4] = {values.top, values.right, values.left, values.bottom};
    for (size_t i = 0; i < 4; ++i) {
        sprite.vertices[i].hue.y = float(v[i]);
    }
    // The same test as in DrawStretchedLand, so equal corner values give the same fold. Turn gets
    // the quad after its values are written in plain corner order.
    if (VesmarLandFold::Down(values.top, values.right, values.left, values.bottom)) {
        VesmarLandFold::Turn(sprite);
    }
}

// Here the caller gives the grid coordinates itself: a belongs to the top left corner and b to the
// bottom right, with the other two corners mixed from them.
void EldmoorBatcher2D::DrawWaterMark(const Texture2D& texture, const Rectangle& source, float x, float y,
                                     float width, float height, Vector3 hue, Vector2 a, Vector2 b, float flow,
                                     float packed, float depth) {
    AddWaterSprite(texture, source, x, y, width, height, hue, depth);
    SpriteQuad& sprite = sprites_[queued_ - 1];
    const float nx[4] = {a.x, b.x, a.x, b.x}, ny[4] = {a.y, a.y, b.y, b.y};
    for (size_t i = 0; i < 4; ++i) {
        sprite.vertices[i].normal = {nx[i], ny[i], flow};
        sprite.vertices[i].textureCoordinate.z = packed;
    }
}

// A water-sized diamond without the water data: the normals stay flat and the third texture
// coordinate stays 0.
void EldmoorBatcher2D::DrawLandPatch(const Texture2D& texture, const Rectangle& source, float x, float y,
                                     Vector3 hue, float depth) {
    AddWaterSprite(texture, source, x, y, 44, 44, hue, depth);
    PlaceOnDiamond(sprites_[queued_ - 1], x, y);
}

// Queues a quad with the measures a swaying sprite needs. The texel size is settled first, because
// that may flush the queue, and the sprite is taken after it.
void EldmoorBatcher2D::DrawSway(const Texture2D& texture, const Rectangle& source, int32_t phase,
                                Vector2 position, Vector3 hue, float depth, float lean, float strength) {
    UseTexelSize(texture);
    SpriteQuad& sprite = NextSprite();
    const float x = position.x, y = position.y;
    const float w = float(source.width), h = float(source.height);
    // Three numbers share one float: the whole part is the width, then come 64 steps of phase, and
    // strength fills the space within a step. Width 44, phase 16 and strength 0.5 give about
    // 44.2578. The factor 0.996 keeps full strength below the next phase, and phase 63 below the
    // next width.
    const float tw = float(texture.Width()), th = float(texture.Height());
    const float packed =
        w + (float(std::clamp(phase, 0, 63)) + std::clamp(strength, 0.0f, 1.0f) * 0.996f) / 64;
    const float u = float(source.x) / tw;
    const float v[2] = {float(source.y) / th, (float(source.y) + h) / th};
    for (size_t i = 0; i < 4; ++i) {
        PositionNormalTextureColor4& vertex = sprite.vertices[i];
        const bool right = CornerX[i] != 0, bottom = CornerY[i] != 0;
        // Eight pixels of room on each side let the image lean without being cut off at the quad's
        // edge.
        vertex.position = {right ? x + w + 8 : x - 8, bottom ? y + h : y, depth};
        // The normal holds pixel measures: x is the distance from the image's left edge, from -8
        // to w + 8, and y the height above its foot, h at the top and 0 at the bottom.
        vertex.normal = {right ? w + 8 : -8, bottom ? 0 : h, lean};
        // The left edge's u goes to all four corners, so it stays constant across the quad; the
        // column within the image comes from the normal's x.
        vertex.textureCoordinate = {u, v[bottom ? 1 : 0], packed};
        vertex.hue = hue;
    }
    Commit(texture);
}

// Multiplies hue.z at the corners of the sprite queued last, so it must follow that sprite's draw
// before anything flushes; with an empty queue it does nothing. Calls add up: 0.5 twice leaves a
// quarter.
void EldmoorBatcher2D::FadeCorners(float f0, float f1, float f2, float f3) {
    if (queued_ == 0) {
        return;
    }
    SpriteQuad& sprite = sprites_[queued_ - 1];
    const float f[4] = {f0, f1, f2, f3};
    for (size_t i = 0; i < 4; ++i) {
        sprite.vertices[i].hue.z *= f[i];
    }
}

// Draws the sky at once as a batch of its own, since its technique, its second texture and the
// sampler of slot 3 hold for this one quad.
void EldmoorBatcher2D::DrawSky(const Texture2D& texture, const Texture2D& second,
                               const Rectangle& destination, const SkyFogParameters& sky) {
    Flush();
    BasicEOEffect& effect = *effect_;
    // The fog parameters are touched only when the effect has them and there is fog to show.
    const bool fog = sky.fog > 0 && effect.get_HasSkyFog();
    if (effect.SkyDesaturation() != nullptr) {
        effect.SkyDesaturation()->SetValue(sky.desaturation);
    }
    if (fog) {
        effect.SkyFog()->SetValue(sky.fog);
        effect.SkyFogClear()->SetValue(sky.fogClearance);
        effect.SkyFogPlace()->SetValue(sky.fogPlace);
        effect.SkyFogDrift()->SetValue(sky.fogDrift);
    }
    effect.UseSky(true, fog);
    skySampler_ = true;
    device_->SetTexture(3, &second);
    Draw(texture, destination, Flat, 0);
    // Must happen before the flag, the technique and slot 3 are put back, because the quad is
    // drawn here and not in the call above.
    Flush();
    skySampler_ = false;
    effect.UseSky(false, false);
    effect.CurrentPass().Apply();
    device_->SetTexture(3, nullptr);
}

// Draws a land tile whose corners are raised by their heights: a corner of height 8 lies 8 pixels
// higher on the screen. Source, normals and positions run in the order top, right, left, bottom,
// so the source's top edge follows the diamond's edge from top to right.
void EldmoorBatcher2D::DrawStretchedLand(const Texture2D& texture, const Rectangle& source, Corners heights,
                                         Vector3 normalTop, Vector2 position, Vector3 hue, float depth,
                                         Vector3 normalRight, Vector3 normalLeft, Vector3 normalBottom) {
    SpriteQuad& sprite = NextSprite();
    const float x = position.x, y = position.y;
    const Vector3 normals[4] = {normalTop, normalRight, normalLeft, normalBottom};
    const Vector3 positions[4] = {{x + 22, y - float(heights.top), depth},
                                  {x + 44, y + 22 - float(heights.right), depth},
                                  {x, y + 22 - float(heights.left), depth},
                                  {x + 22, y + 44 - float(heights.bottom), depth}};
    for (size_t i = 0; i < 4; ++i) {
        PositionNormalTextureColor4& vertex = sprite.vertices[i];
        vertex.position = positions[i];
        vertex.normal = normals[i];
        vertex.textureCoordinate = {Inset(source.x, source.width, texture.Width(), CornerX[i]),
                                    Inset(source.y, source.height, texture.Height(), CornerY[i]), 0};
        vertex.hue = hue;
    }
    // Corners at different heights make the split between the two triangles visible, so the
    // heights decide the fold. Turn comes after the vertices are filled.
    if (VesmarLandFold::Down(heights.top, heights.right, heights.left, heights.bottom)) {
        VesmarLandFold::Turn(sprite);
    }
    Commit(texture);
}

// Draws a cut-out of the tile that DrawStretchedLand draws whole. The part runs over the diamond,
// with (0, 0) top, (1, 0) right, (0, 1) left and (1, 1) bottom; the fractions choose the piece of
// the source separately.
void EldmoorBatcher2D::DrawStretchedLandPart(const Texture2D& texture, const Rectangle& source,
                                             Corners heights, Vector3 normalTop, Vector2 position,
                                             Vector3 hue, float depth, Vector2 partStart, Vector2 partEnd,
                                             Vector2 fractionStart, Vector2 fractionEnd, Vector3 normalRight,
                                             Vector3 normalLeft, Vector3 normalBottom) {
    SpriteQuad& sprite = NextSprite();
    const float x = position.x, y = position.y;
    const Vector3 p0{x + 22, y - float(heights.top), depth};
    const Vector3 p1{x + 44, y + 22 - float(heights.right), depth};
    const Vector3 p2{x, y + 22 - float(heights.left), depth};
    const Vector3 p3{x + 22, y + 44 - float(heights.bottom), depth};
    // Decided by the whole tile's heights, not the part's, so that the parts lie on the same
    // folded surface as the full tile.
    const bool fold = VesmarLandFold::Down(heights.top, heights.right, heights.left, heights.bottom);
    const float s[4] = {partStart.x, partEnd.x, partStart.x, partEnd.x};
    const float t[4] = {partStart.y, partStart.y, partEnd.y, partEnd.y};
    const float fu[4] = {fractionStart.x, fractionEnd.x, fractionStart.x, fractionEnd.x};
    const float fv[4] = {fractionStart.y, fractionStart.y, fractionEnd.y, fractionEnd.y};
    for (size_t i = 0; i < 4; ++i) {
        PositionNormalTextureColor4& vertex = sprite.vertices[i];
        // Positions and normals are read from the surface with the same fold, s and t, so the
        // lighting matches the place.
        vertex.position = VesmarLandFold::At(fold, s[i], t[i], p0, p1, p2, p3);
        vertex.normal =
            VesmarLandFold::At(fold, s[i], t[i], normalTop, normalRight, normalLeft, normalBottom);
        vertex.textureCoordinate = {Inset(source.x, source.width, texture.Width(), fu[i]),
                                    Inset(source.y, source.height, texture.Height(), fv[i]), 0};
        vertex.hue = hue;
    }
    if (fold) {
        VesmarLandFold::Turn(sprite);
    }
    Commit(texture);
}

// Shears the frame's image along the ground: the foot line stays put, while the top edge moves by
// the frame's height times the lean and length. Both edges keep the frame's width.
void EldmoorBatcher2D::DrawShadow(const Texture2D& texture, const Rectangle& source, bool mirrored,
                                  Vector2 position, float depth, float length) {
    SpriteQuad& sprite = NextSprite();
    const float x = position.x, y = position.y;
    const float w = float(source.width), h = float(source.height);
    // The foot line lies 10 pixels above the frame's bottom. With height 60, lean (0.5, -0.25) and
    // length 1 the foot is at y + 50 and the top edge starts at (x + 30, y + 35).
    const float base = y + h - 10;
    const float topX = x + h * shadowLean_.x * length, topY = base + h * shadowLean_.y * length;
    const Vector2 corners[4] = {{topX, topY}, {topX + w, topY}, {x, base}, {x + w, base}};
    const Vector3 hue{0, 8, shadowStrength_};
    const size_t flip = mirrored ? 1 : 0;
    for (size_t i = 0; i < 4; ++i) {
        PositionNormalTextureColor4& vertex = sprite.vertices[i];
        vertex.position = {corners[i].x, corners[i].y, depth};
        vertex.normal = Flat;
        // Mirroring swaps the left and right texture columns and leaves the positions alone, which
        // keeps the winding.
        vertex.textureCoordinate = {Inset(source.x, source.width, texture.Width(), CornerX[i ^ flip]),
                                    Inset(source.y, source.height, texture.Height(), CornerY[i]), 0};
        vertex.hue = hue;
    }
    Commit(texture);
}

// Draws a figure in up to three bands, cut at fractions of the frame's height. The upper band is
// shifted sideways by 8 pixels, the lower one is not, and the middle one slants to join them. A
// cut of 0 leaves its band out.
void EldmoorBatcher2D::DrawCharacterSitted(const Texture2D& texture, const Rectangle& frame, bool mirrored,
                                           Vector2 position, Vector3 cuts, Vector3 hue, float depth) {
    const float x = position.x, y = position.y;
    const float fw = float(frame.width), fh = float(frame.height);
    // The shift follows the way the figure faces, so a mirrored one moves to the left.
    const float o = mirrored ? -8.0f : 8.0f;
    const float c1 = cuts.x, c2 = cuts.y, c3 = cuts.z;
    if (c1 != 0) {
        const Vector2 corners[4] = {
            {x + o, y}, {x + fw + o, y}, {x + o, y + fh * c1}, {x + fw + o, y + fh * c1}};
        DrawSittedSection(texture, frame, mirrored, corners, 0, c1, hue, depth);
    }
    if (c2 != 0) {
        // The top corners equal the upper band's bottom corners and the bottom ones the lower
        // band's top, so no seam opens between the bands.
        const Vector2 corners[4] = {
            {x + o, y + fh * c1}, {x + fw + o, y + fh * c1}, {x, y + fh * c2}, {x + fw, y + fh * c2}};
        DrawSittedSection(texture, frame, mirrored, corners, fh * c1, c2, hue, depth);
    }
    if (c3 != 0) {
        const Vector2 corners[4] = {
            {x, y + fh * c2}, {x + fw, y + fh * c2}, {x, y + fh * c3}, {x + fw, y + fh * c3}};
        DrawSittedSection(texture, frame, mirrored, corners, fh * c2, c3, hue, depth);
    }
}

void EldmoorBatcher2D::DrawSittedSection(const Texture2D& texture, const Rectangle& frame, bool mirrored,
                                         const Vector2 (&corners)[4], float rowOffset, float fraction,
                                         Vector3 hue, float depth) {
    SpriteQuad& sprite = NextSprite();
    const float tw = float(texture.Width()), th = float(texture.Height());
    const float fh = float(frame.height);
    const float top = (float(frame.y) + 0.5f + rowOffset) / th;
    const float bottom = top + (fh - 1 - rowOffset) / th * fraction;
    const size_t flip = mirrored ? 1 : 0;
    for (size_t i = 0; i < 4; ++i) {
        PositionNormalTextureColor4& vertex = sprite.vertices[i];
        vertex.position = {corners[i].x, corners[i].y, depth};
        vertex.normal = Flat;
        vertex.textureCoordinate = {(float(frame.x) + 0.5f) / tw +
                                        (float(frame.width) - 1) / tw * CornerX[i ^ flip],
                                    CornerY[i] == 0 ? top : bottom, 0};
        vertex.hue = hue;
    }
    Commit(texture);
}
