// GraphicsFixture: a headless game with its device, a textured-and-tinted effect and a quad drawer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Effect.h"
#include "platform/Game.h"
#include "platform/GraphicsDevice.h"
#include "platform/GraphicsDeviceManager.h"
#include "platform/IndexBuffer.h"
#include "platform/Matrix.h"
#include "platform/RenderTarget2D.h"
#include "platform/Texture2D.h"
#include "platform/VertexBuffer.h"

// Packed to 24 bytes: position at 0, texture coordinate at 12, colour at 20. The vertex
// declaration in SetUp spells out these offsets again, so adding or reordering a field here means
// changing it there too, or the shader reads the wrong bytes.
struct QuadVertex {
    float x, y, z;
    float u, v;
    uint32_t color;
};

// The fixture looks up MatrixTransform and Strength by these exact strings, so a renamed uniform
// has to be renamed in SetUp and DrawQuads as well.
inline Platform::EffectSource TintEffectSource() {
    Platform::EffectSource source;
    source.techniques.push_back({"TintTechnique", R"(#version 330 core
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
uniform sampler2D DrawSampler;
uniform float Strength;
in vec2 uv;
in vec4 tint;
out vec4 color;
void main() {
    color = texture(DrawSampler, uv) * tint * Strength;
}
)"});
    // Slot 0 is where SetUp puts the sampler state and DrawQuads the texture; the three have to
    // agree.
    source.samplers = {{"DrawSampler", 0}};
    return source;
}

class GraphicsFixture : public ::testing::Test {
protected:
    static constexpr int Size = 32;

    // Runs once per suite, so the tests of a suite share one game and device. The preferences are
    // set before ApplyChanges, which is what puts them into effect.
    static void SetUpTestSuite() {
        game_ = std::make_unique<Platform::Game>();
        game_->Graphics().preferredBackBufferWidth = Size;
        game_->Graphics().preferredBackBufferHeight = Size;
        game_->Graphics().synchronizeWithVerticalRetrace = false;
        game_->Graphics().ApplyChanges();
    }
    static void TearDownTestSuite() { game_.reset(); }

    // Effect and buffers are new for each test, while the device is not, so its state is set again
    // here.
    void SetUp() override {
        Platform::GraphicsDevice& d = Device();
        effect_ = std::make_unique<Platform::Effect>(d, TintEffectSource());
        vertices_ = std::make_unique<Platform::VertexBuffer>(
            d,
            Platform::VertexDeclaration(
                {{0, Platform::VertexElementFormat::Vector3, Platform::VertexElementUsage::Position, 0},
                 {12, Platform::VertexElementFormat::Vector2, Platform::VertexElementUsage::TextureCoordinate,
                  0},
                 {20, Platform::VertexElementFormat::Color, Platform::VertexElementUsage::Color, 0}}),
            4 * 64, true);
        // 6 * 64 indices go with the 4 * 64 vertices above: one DrawQuads call can take at most 64
        // quads, that is 256 vertices.
        indices_ = std::make_unique<Platform::IndexBuffer>(d, Platform::IndexElementSize::SixteenBits, 6 * 64,
                                                           false);
        std::vector<uint16_t> idx;
        for (uint16_t q = 0; q < 64; ++q) {
            // Quad q owns vertices 4q to 4q + 3. For q = 1 the indices are 4, 5, 6 and 5, 7, 6:
            // two triangles of the same winding that share the top-right to bottom-left diagonal.
            // The largest index is 255, well inside 16 bits.
            const uint16_t b = uint16_t(q * 4);
            for (uint16_t i :
                 {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 3), uint16_t(b + 2)}) {
                idx.push_back(i);
            }
        }
        indices_->SetData(std::span<const uint16_t>(idx));
        // A target or state left behind by the previous test would otherwise carry over into this
        // one.
        d.SetRenderTarget(nullptr);
        d.SetBlendState(Platform::BlendState::Opaque());
        d.SetDepthStencilState(Platform::DepthStencilState::None());
        d.SetRasterizerState(Platform::RasterizerState::CullNone());
        d.SetSamplerState(0, Platform::SamplerState::PointClamp());
        // A GLSL uniform starts at zero, which would multiply every colour to black; at 1 the
        // result is just texture times tint.
        effect_->Parameter("Strength")->SetValue(1.0f);
    }

    // Frees the device's resources while the shared game still exists; TearDownTestSuite drops the
    // game only after the last test.
    void TearDown() override {
        effect_.reset();
        vertices_.reset();
        indices_.reset();
    }

    static Platform::GraphicsDevice& Device() { return game_->Device(); }

    // Corners in the batcher's order: top-left, top-right, bottom-left, bottom-right.
    static std::array<QuadVertex, 4> Quad(float x, float y, float w, float h, Platform::Color tint) {
        const uint32_t c = tint.PackedValue();
        // With x = 2, y = 3, w = 4, h = 5 the corners are (2,3), (6,3), (2,8) and (6,8), and the
        // texture is stretched over the whole quad.
        return {
            {{x, y, 0, 0, 0, c}, {x + w, y, 0, 1, 0, c}, {x, y + h, 0, 0, 1, c}, {x + w, y + h, 0, 1, 1, c}}};
    }

    // Draws the quads with a texture through the tint technique onto the current target.
    void DrawQuads(const Platform::Texture2D& texture, std::span<const QuadVertex> quads) {
        Platform::GraphicsDevice& d = Device();
        // The count must be a multiple of four, in the corner order of Quad, since the index
        // buffer is fixed.
        vertices_->SetData(std::span<const QuadVertex>(quads), Platform::SetDataOptions::Discard);
        const Platform::Viewport vp = d.GetViewport();
        // Built from the viewport at the time of the call, so positions are pixels of the current
        // target with y pointing down. Set the target before calling.
        effect_->Parameter("MatrixTransform")
            ->SetValue(Platform::Matrix::CreateOrthographicOffCenter(0, float(vp.width), float(vp.height), 0,
                                                                     -1, 1));
        effect_->CurrentTechnique()->Passes()[0].Apply();
        d.SetTexture(0, &texture);
        d.SetVertexBuffer(vertices_.get());
        d.SetIndexBuffer(indices_.get());
        // Each quad is two triangles: 8 vertices give 8 / 4 * 2 = 4 primitives.
        d.DrawIndexedPrimitives(Platform::PrimitiveType::TriangleList, 0, 0, int32_t(quads.size()), 0,
                                int32_t(quads.size() / 4 * 2));
    }

    std::unique_ptr<Platform::Texture2D> SolidTexture(Platform::Color c) {
        // One texel is enough, because with clamped point sampling every coordinate reads the same
        // colour.
        auto t = std::make_unique<Platform::Texture2D>(Device(), 1, 1);
        const uint32_t p = c.PackedValue();
        t->SetData(std::span<const uint32_t>(&p, 1));
        return t;
    }

    static std::vector<uint32_t> Read(const Platform::Texture2D& t) {
        std::vector<uint32_t> pixels(size_t(t.Width()) * size_t(t.Height()));
        t.GetData(pixels);
        return pixels;
    }

    static inline std::unique_ptr<Platform::Game> game_;
    std::unique_ptr<Platform::Effect> effect_;
    std::unique_ptr<Platform::VertexBuffer> vertices_;
    std::unique_ptr<Platform::IndexBuffer> indices_;
};

// Channels within one step of each other (blending rounds differently between drivers).
inline ::testing::AssertionResult Near(Platform::Color expected, uint32_t packed) {
    const Platform::Color actual = Platform::Color::FromPacked(packed);
    // Takes ints so that the differences can go negative: 254 against 255 passes in either order,
    // 253 against 255 does not.
    auto close = [](int a, int b) { return a - b <= 1 && b - a <= 1; };
    if (close(expected.r, actual.r) && close(expected.g, actual.g) && close(expected.b, actual.b) &&
        close(expected.a, actual.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "expected (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
           << int(expected.a) << ") got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
           << "," << int(actual.a) << ")";
}
