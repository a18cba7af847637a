// EldmoorBatcher2D: queuing sprites, the ring of vertices, flushing runs of one texture, clipping.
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

using Platform::Rectangle;
using Platform::Texture2D;
using Platform::Vector2;
using Platform::Vector3;

namespace {

constexpr Vector3 Flat{0, 0, 1};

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
    s.cullMode = Platform::CullMode::CullCounterClockwiseFace;
    s.scissorTestEnable = true;
    s.multiSampleAntiAlias = true;
    return s;
}

float Cross(Vector2 u, Vector2 v) {
    return u.x * v.y - u.y * v.x;
}

Vector2 Minus(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}

} // namespace

EldmoorBatcher2D::EldmoorBatcher2D(Platform::GraphicsDevice& device)
    : ownDepthStencil_(OwnDepthStencil()), device_(&device) {
    textures_.resize(ChunkSprites);
    sprites_.resize(ChunkSprites);
    vertexBuffer_ = std::make_unique<Platform::VertexBuffer>(
        device, PositionNormalTextureColor4::VertexDeclaration(), RingVertices, true);
    indexBuffer_ = std::make_unique<Platform::IndexBuffer>(device, Platform::IndexElementSize::SixteenBits,
                                                           StaticIndices, false);
    const std::vector<uint16_t> indices = GenerateIndexArray();
    indexBuffer_->SetData(std::span<const uint16_t>(indices));
    blendState_ = Platform::BlendState::AlphaBlend();
    samplerState_ = Platform::SamplerState::PointClamp();
    rasterizerState_ = OwnRasterizer();
    depthStencilState_ = ownDepthStencil_;
    effect_ = std::make_unique<BasicEOEffect>(device);
}

EldmoorBatcher2D::~EldmoorBatcher2D() = default;

void EldmoorBatcher2D::Dispose() {
    queued_ = 0;
    std::vector<SpriteQuad>().swap(sprites_);
    std::vector<const Texture2D*>().swap(textures_);
    effect_->Dispose();
    vertexBuffer_->Dispose();
    indexBuffer_->Dispose();
    if (dynamicIndexBuffer_ != nullptr) {
        dynamicIndexBuffer_->Dispose();
    }
}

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

void EldmoorBatcher2D::Draw(const Texture2D& texture, int32_t flip, Vector2 position, Vector3 hue,
                            float rotation, Vector2 origin, Vector2 scale, float depth,
                            std::optional<Rectangle> source) {
    const Rectangle region = source.value_or(texture.Bounds());
    const float tw = float(texture.Width()), th = float(texture.Height());
    const float sw = float(region.width), sh = float(region.height);
    float sin = 0, cos = 1;
    if (rotation != 0) {
        sin = float(std::sin(double(rotation)));
        cos = float(std::cos(double(rotation)));
    }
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

bool EldmoorBatcher2D::DrawRectangle(const Texture2D& texture, int32_t x, int32_t y, int32_t width,
                                     int32_t height, Vector3 hue, float depth) {
    Draw(texture, Rectangle{x, y, width, 1}, 0, hue, 0, Vector2{}, depth);
    Draw(texture, Rectangle{x + width, y, 1, height + 1}, 0, hue, 0, Vector2{}, depth);
    Draw(texture, Rectangle{x, y + height, width, 1}, 0, hue, 0, Vector2{}, depth);
    Draw(texture, Rectangle{x, y, 1, height}, 0, hue, 0, Vector2{}, depth);
    return true;
}

void EldmoorBatcher2D::DrawLine(const Texture2D& texture, Vector2 start, Vector2 end, Vector3 hue,
                                float strokeWidth, float depth) {
    const float dx = end.x - start.x, dy = end.y - start.y;
    const float angle = float(std::atan2(double(dy), double(dx)));
    const float length = std::sqrt(dx * dx + dy * dy);
    Draw(texture, 0, start, hue, angle, Vector2{}, Vector2{length, strokeWidth}, depth, texture.Bounds());
}

void EldmoorBatcher2D::DrawQuad(const Texture2D* texture, Vector2 a, Vector2 b, Vector2 c, Vector2 d,
                                Vector3 hue, float depth) {
    if (texture == nullptr || texture->IsDisposed()) {
        return;
    }
    // The culled winding is the one with negative area; turning B and D round fixes it.
    if (Cross(Minus(b, a), Minus(c, a)) + Cross(Minus(c, a), Minus(d, a)) < 0) {
        std::swap(b, d);
    }
    if (queued_ >= sprites_.size()) {
        GrowQueue();
    }
    SpriteQuad& sprite = sprites_[queued_];
    const Vector2 corners[4] = {a, b, d, c};
    for (int i = 0; i < 4; ++i) {
        PositionNormalTextureColor4& v = sprite.vertices[size_t(i)];
        v.position = {corners[i].x, corners[i].y, depth};
        v.normal = Flat;
        v.textureCoordinate = {0.5f, 0.5f, 0};
        v.hue = hue;
    }
    textures_[queued_] = texture;
    ++queued_;
}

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
            vertex.position = {destinationX + x * cos - y * sin, destinationY + x * sin + y * cos, depth};
        } else {
            vertex.position = {destinationX + x, destinationY + y, depth};
        }
        const int j = (i ^ flip) & 3;
        vertex.textureCoordinate = {u[j & 1], v[j >> 1], 0};
        vertex.normal = Flat;
        vertex.hue = hue;
    }
}

void EldmoorBatcher2D::GrowQueue() {
    sprites_.resize(sprites_.size() + ChunkSprites);
    textures_.resize(textures_.size() + ChunkSprites);
}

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
        for (int32_t i = 1; i <= count; ++i) {
            if (i < count && textures[i] == textures[runStart]) {
                continue;
            }
            if (i < count) {
                ++textureSwitches_;
            }
            const int32_t run = i - runStart;
            device.SetTexture(0, textures[runStart]);
            device.DrawIndexedPrimitives(Platform::PrimitiveType::TriangleList, (start + runStart) * 4, 0,
                                         run * 4, 0, run * 2);
            runStart = i;
        }
        first += uint32_t(count);
    }
    queued_ = 0;
}

int32_t EldmoorBatcher2D::UpdateVertexBuffer(int32_t firstSprite, int32_t count) {
    if (firstSprite < 0 || count < 0 || count > ChunkSprites ||
        size_t(firstSprite) + size_t(count) > sprites_.size()) {
        throw std::out_of_range("EldmoorBatcher2D: upload outside the queue");
    }
    Platform::SetDataOptions options = Platform::SetDataOptions::NoOverwrite;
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

void EldmoorBatcher2D::ApplyStates() {
    Platform::GraphicsDevice& device = *device_;
    device.SetBlendState(blendState_);
    device.SetDepthStencilState(depthStencilState_);
    device.SetRasterizerState(rasterizerState_);
    device.SetSamplerState(0, samplerState_);
    device.SetSamplerState(1, Platform::SamplerState::PointClamp());
    device.SetSamplerState(2, Platform::SamplerState::PointClamp());
    device.SetSamplerState(3, skySampler_ ? samplerState_ : Platform::SamplerState::PointClamp());
    device.SetIndexBuffer(indexBuffer_.get());
    device.SetVertexBuffer(vertexBuffer_.get());
    const Platform::Viewport& viewport = device.GetViewport();
    const Platform::Matrix projection = Platform::Matrix::CreateOrthographicOffCenter(
        0, float(viewport.width), float(viewport.height), 0, -32768, 32767);
    BasicEOEffect& effect = *effect_;
    if (effect.MatrixTransform() != nullptr) {
        effect.MatrixTransform()->SetValue(transform_ * projection);
    }
    if (!worldOffsetActive_ && effect.WorldMatrix() != nullptr) {
        effect.WorldMatrix()->SetValue(Platform::Matrix::Identity());
    }
    if (effect.Viewport() != nullptr) {
        effect.Viewport()->SetValue(Vector2{float(viewport.width), float(viewport.height)});
    }
    effect.CurrentPass().Apply();
}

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

bool EldmoorBatcher2D::ClipBegin(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    const Rectangle rect = ScissorStack::CalculateScissors(transform_, x, y, width, height);
    Flush();
    if (!ScissorStack::PushScissors(*device_, rect)) {
        return false;
    }
    EnableScissorTest(true);
    return true;
}

void EldmoorBatcher2D::ClipEnd() {
    Flush();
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
    Flush();
    rasterizerState_.scissorTestEnable = enable;
}

void EldmoorBatcher2D::SetWorldOffset(float x, float y) {
    Flush();
    ApplyStates();
    worldOffsetActive_ = true;
    if (effect_->WorldMatrix() != nullptr) {
        effect_->WorldMatrix()->SetValue(Platform::Matrix::CreateTranslation(-x, -y, 0));
    }
    effect_->CurrentPass().Apply();
}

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

void EldmoorBatcher2D::DrawDirectIndexed(const Texture2D* texture, int32_t startIndex, int32_t primitiveCount,
                                         int32_t vertexCount) {
    device_->SetTexture(0, texture);
    effect_->CurrentPass().Apply();
    device_->DrawIndexedPrimitives(Platform::PrimitiveType::TriangleList, 0, 0, vertexCount, startIndex,
                                   primitiveCount);
}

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
