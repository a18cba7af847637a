// SpriteBatch: queuing quads and drawing them through a small tint effect.
#include "render/SpriteBatch.h"

#include <stdexcept>

#include "platform/BlendState.h"
#include "platform/DepthStencilState.h"
#include "platform/Effect.h"
#include "platform/GraphicsDevice.h"
#include "platform/IndexBuffer.h"
#include "platform/Matrix.h"
#include "platform/RasterizerState.h"
#include "platform/SamplerState.h"
#include "platform/Texture2D.h"
#include "platform/VertexBuffer.h"

namespace {

// Collects quads in memory between Begin and End, then sends them to the device in chunks of at
// most this many sprites. Both Draw overloads reduce to Add, which appends four vertices and one
// texture pointer per sprite. End uploads each chunk into one reused vertex buffer and issues a
// draw call per run of equal textures. The index buffer is filled once, in the constructor,
// because its pattern is the same for each chunk.
constexpr int32_t BatchSprites = 2048;

Platform::EffectSource TintSource() {
    Platform::EffectSource source;
    source.techniques.push_back({"SpriteBatch", R"(#version 330 core
layout(location = 0) in vec3 Position;
layout(location = 2) in vec4 Tint;
layout(location = 4) in vec2 TexCoord;
uniform mat4 MatrixTransform;
out vec2 uv;
out vec4 tint;
void main() {
    gl_Position = MatrixTransform * vec4(Position, 1.0);
    uv = TexCoord;
    tint = Tint;
}
)",
                                 R"(#version 330 core
uniform sampler2D Texture;
in vec2 uv;
in vec4 tint;
out vec4 color;
void main() {
    color = texture(Texture, uv) * tint;
}
)"});
    // Slot 0 is also where End sets the sampler state and the texture.
    source.samplers = {{"Texture", 0}};
    return source;
}

} // namespace

SpriteBatch::SpriteBatch(Platform::GraphicsDevice& device)
    : device_(device), effect_(std::make_unique<Platform::Effect>(device, TintSource())) {
    using namespace Platform;
    // The offsets mirror the Vertex struct: position at 0, texture coordinate at 12, colour at 20.
    // A change to its fields or their order has to be made here too.
    vertexBuffer_ = std::make_unique<VertexBuffer>(
        device,
        VertexDeclaration({{0, VertexElementFormat::Vector3, VertexElementUsage::Position, 0},
                           {12, VertexElementFormat::Vector2, VertexElementUsage::TextureCoordinate, 0},
                           {20, VertexElementFormat::Color, VertexElementUsage::Color, 0}}),
        BatchSprites * 4, true);
    std::vector<uint16_t> indices;
    indices.reserve(std::size_t(BatchSprites) * 6);
    for (int32_t q = 0; q < BatchSprites; ++q) {
        // The highest vertex number is 2047 * 4 + 3 = 8191, which fits 16 bits. A batch size above
        // 16384 would wrap.
        const auto b = uint16_t(q * 4);
        // Corners come in the order top left, top right, bottom left, bottom right, as Add writes
        // them. Sprite 1 gets the triangles 4, 5, 6 and 5, 7, 6.
        for (uint16_t i :
             {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 3), uint16_t(b + 2)})
            indices.push_back(i);
    }
    indexBuffer_ =
        std::make_unique<IndexBuffer>(device, IndexElementSize::SixteenBits, BatchSprites * 6, false);
    indexBuffer_->SetData(std::span<const uint16_t>(indices));
}

SpriteBatch::~SpriteBatch() = default;

void SpriteBatch::Begin() {
    if (begun_)
        throw std::logic_error("SpriteBatch: Begin twice without End");
    begun_ = true;
    vertices_.clear();
    textures_.clear();
}

void SpriteBatch::Add(const Platform::Texture2D& texture, float x, float y, float w, float h, float u0,
                      float v0, float u1, float v1, Platform::Color color) {
    if (!begun_)
        throw std::logic_error("SpriteBatch: Draw outside Begin and End");
    const uint32_t c = color.PackedValue();
    // Four vertices per entry of textures_: End finds a sprite's vertices by multiplying its
    // number by 4.
    vertices_.push_back({x, y, 0, u0, v0, c});
    vertices_.push_back({x + w, y, 0, u1, v0, c});
    vertices_.push_back({x, y + h, 0, u0, v1, c});
    vertices_.push_back({x + w, y + h, 0, u1, v1, c});
    // Only the address is kept, so the texture must stay alive until End has drawn it.
    textures_.push_back(&texture);
}

void SpriteBatch::Draw(const Platform::Texture2D& texture, Platform::Vector2 position,
                       std::optional<Platform::Rectangle> source, Platform::Color color) {
    const Platform::Rectangle r = source.value_or(texture.Bounds());
    const float tw = float(texture.Width()), th = float(texture.Height());
    // Texels become fractions of the sheet: in a 64 x 32 texture the source {16, 0, 16, 16} spans
    // u 0.25 to 0.5 and v 0 to 0.5.
    Add(texture, position.x, position.y, float(r.width), float(r.height), float(r.x) / tw, float(r.y) / th,
        float(r.Right()) / tw, float(r.Bottom()) / th, color);
}

void SpriteBatch::Draw(const Platform::Texture2D& texture, const Platform::Rectangle& destination,
                       Platform::Color color) {
    Add(texture, float(destination.x), float(destination.y), float(destination.width),
        float(destination.height), 0, 0, 1, 1, color);
}

void SpriteBatch::End() {
    using namespace Platform;
    if (!begun_)
        throw std::logic_error("SpriteBatch: End without Begin");
    // Cleared before drawing, so that an exception further down doesn't block the next Begin,
    // which empties the queue.
    begun_ = false;
    // An empty batch leaves the device's states untouched.
    if (textures_.empty())
        return;
    device_.SetBlendState(BlendState::AlphaBlend());
    device_.SetDepthStencilState(DepthStencilState::None());
    device_.SetRasterizerState(RasterizerState::CullNone());
    device_.SetSamplerState(0, SamplerState::PointClamp());
    const Viewport& vp = device_.GetViewport();
    // Bottom is the viewport's height and top is 0, so positions are pixels with y running
    // downwards from the top left corner.
    effect_->Parameter("MatrixTransform")
        ->SetValue(Matrix::CreateOrthographicOffCenter(0, float(vp.width), float(vp.height), 0, 0, 1));
    effect_->CurrentTechnique()->Passes()[0].Apply();
    device_.SetVertexBuffer(vertexBuffer_.get());
    device_.SetIndexBuffer(indexBuffer_.get());
    for (std::size_t start = 0; start < textures_.size();) {
        // 5000 sprites go out as 2048, 2048 and 904.
        const std::size_t chunk = std::min(textures_.size() - start, std::size_t(BatchSprites));
        vertexBuffer_->SetData(0, vertices_.data() + start * 4, chunk * 4 * sizeof(Vertex),
                               SetDataOptions::Discard);
        for (std::size_t run = 0; run < chunk;) {
            const Texture2D* texture = textures_[start + run];
            std::size_t end = run + 1;
            // Only neighbours are merged: textures A, A, B, A take three draws. Sorting them would
            // save calls but change which sprite covers which.
            while (end < chunk && textures_[start + end] == texture)
                ++end;
            device_.SetTexture(0, texture);
            // Offsets count from the chunk's start, as the buffer is refilled from 0. A run of 3
            // sprites starting at 2 uses vertices from 8 (12 of them), indices from 12 and 6
            // triangles.
            device_.DrawIndexedPrimitives(PrimitiveType::TriangleList, 0, int32_t(run * 4),
                                          int32_t((end - run) * 4), int32_t(run * 6),
                                          int32_t((end - run) * 2));
            run = end;
        }
        start += chunk;
    }
    vertices_.clear();
    textures_.clear();
}
