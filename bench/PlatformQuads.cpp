// Draws 100,000 textured quads a frame through a dynamic vertex ring into an off-screen target.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "platform/Effect.h"
#include "platform/Game.h"
#include "platform/GraphicsDevice.h"
#include "platform/GraphicsDeviceManager.h"
#include "platform/IndexBuffer.h"
#include "platform/Matrix.h"
#include "platform/RenderTarget2D.h"
#include "platform/VertexBuffer.h"

using namespace Platform;

namespace {

// Builds all quads in memory first, then each timed frame copies them chunk by chunk into one
// vertex buffer and draws each chunk right after its copy. The fields must keep this order and
// these sizes, because the vertex declaration names their byte offsets: position at 0, texture
// coordinates at 12, colour at 20. Device state is set once before the loop, and every draw relies
// on it staying bound.
struct Vertex {
    float x, y, z;
    float u, v;
    uint32_t color;
};

constexpr int QuadsPerFrame = 100'000;
// The size of the vertex buffer in quads. Its 8192 vertices stay within the reach of 16-bit
// indices. A frame takes 48 full chunks and a last one of 1696 quads.
constexpr int ChunkQuads = 2048;
constexpr int Width = 1024;
constexpr int Height = 768;

EffectSource Source() {
    EffectSource s;
    s.techniques.push_back({"Sprite", R"(#version 330 core
layout(location = 0) in vec3 Position;
layout(location = 2) in vec4 Tint;
layout(location = 4) in vec2 TexCoord;
uniform mat4 MatrixTransform;
out vec2 uv;
out vec4 tint;
void main() { gl_Position = MatrixTransform * vec4(Position, 1.0); uv = TexCoord; tint = Tint; }
)",
                            R"(#version 330 core
uniform sampler2D DrawSampler;
in vec2 uv;
in vec4 tint;
out vec4 color;
void main() { color = texture(DrawSampler, uv) * tint; }
)"});
    // Slot 0 is where the sampler state and the texture are set before the loop.
    s.samplers = {{"DrawSampler", 0}};
    return s;
}

void BM_TexturedQuads(benchmark::State& state) {
    Game game;
    game.Graphics().preferredBackBufferWidth = Width;
    game.Graphics().preferredBackBufferHeight = Height;
    // With the wait for the display on, its refresh rate could limit the figures.
    game.Graphics().synchronizeWithVerticalRetrace = false;
    game.Graphics().ApplyChanges();
    GraphicsDevice& device = game.Device();

    Effect effect(device, Source());
    RenderTarget2D target(device, Width, Height);
    Texture2D texture(device, 64, 64);
    std::vector<uint32_t> texels(64 * 64, 0xFF8040C0u);
    texture.SetData(texels);

    VertexBuffer vertices(
        device,
        VertexDeclaration({{0, VertexElementFormat::Vector3, VertexElementUsage::Position, 0},
                           {12, VertexElementFormat::Vector2, VertexElementUsage::TextureCoordinate, 0},
                           {20, VertexElementFormat::Color, VertexElementUsage::Color, 0}}),
        ChunkQuads * 4, true);
    IndexBuffer indices(device, IndexElementSize::SixteenBits, ChunkQuads * 6, false);
    std::vector<uint16_t> idx;
    for (int q = 0; q < ChunkQuads; ++q) {
        const uint16_t b = uint16_t(q * 4);
        // The corners come as top left, top right, bottom left, bottom right, and the two
        // triangles share the edge between corners 1 and 2. Quad 1 starts at vertex 4 and gives 4,
        // 5, 6, 5, 7, 6.
        for (int i : {0, 1, 2, 1, 3, 2}) {
            idx.push_back(uint16_t(b + i));
        }
    }
    indices.SetData(std::span<const uint16_t>(idx));

    std::vector<std::array<Vertex, 4>> quads(QuadsPerFrame);
    for (int i = 0; i < QuadsPerFrame; ++i) {
        // Scatters the quads but keeps each one whole inside the target: x is at most 1007, so the
        // right edge is at most 1023, and y is at most 751, so the bottom edge is at most 767.
        const float x = float((i * 37) % (Width - 16));
        const float y = float((i * 91) % (Height - 16));
        quads[size_t(i)] = {{{x, y, 0, 0, 0, 0xFFFFFFFFu},
                             {x + 16, y, 0, 1, 0, 0xFFFFFFFFu},
                             {x, y + 16, 0, 0, 1, 0xFFFFFFFFu},
                             {x + 16, y + 16, 0, 1, 1, 0xFFFFFFFFu}}};
    }

    device.SetRenderTarget(&target);
    device.SetBlendState(BlendState::AlphaBlend());
    device.SetDepthStencilState(DepthStencilState::None());
    device.SetRasterizerState(RasterizerState::CullNone());
    device.SetSamplerState(0, SamplerState::PointClamp());
    effect.Parameter("MatrixTransform")
        ->SetValue(Matrix::CreateOrthographicOffCenter(0, Width, Height, 0, -32768, 32767));
    effect.CurrentTechnique()->Passes()[0].Apply();
    device.SetTexture(0, &texture);
    device.SetVertexBuffer(&vertices);
    device.SetIndexBuffer(&indices);

    int ring = 0;
    std::vector<uint32_t> probe(1);
    for (auto _ : state) {
        device.Clear(Color(0, 0, 0, 255));
        for (int first = 0; first < QuadsPerFrame; first += ChunkQuads) {
            const int count = std::min(ChunkQuads, QuadsPerFrame - first);
            SetDataOptions option = SetDataOptions::NoOverwrite;
            // NoOverwrite promises that the range written is not in use by earlier draws, so a
            // chunk that would run past the end must start again at 0 with Discard. The first
            // chunk fills the ring from 0 to 2048; the next would end at 4096 and so discards.
            // After the frame's last chunk the ring stands at 1696, and the next frame's first
            // chunk discards as well.
            if (ring + count > ChunkQuads) {
                ring = 0;
                option = SetDataOptions::Discard;
            }
            vertices.SetData(size_t(ring) * sizeof(quads[0]), quads[size_t(first)].data(),
                             size_t(count) * sizeof(quads[0]), option);
            // The index buffer only describes quads counted from 0. The base vertex, ring * 4,
            // moves them to the quads just written, so one fixed index buffer serves every
            // position in the ring.
            device.DrawIndexedPrimitives(PrimitiveType::TriangleList, ring * 4, 0, count * 4, 0, count * 2);
            ring += count;
        }
        // Reading one pixel waits for the frame, so the time covers the drawing.
        target.GetData({0, 0, 1, 1}, probe);
        benchmark::DoNotOptimize(probe[0]);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * QuadsPerFrame);
    state.counters["quads/s"] =
        benchmark::Counter(double(state.iterations()) * QuadsPerFrame, benchmark::Counter::kIsRate);
}

} // namespace

// Two seconds for steady figures; a smoke run (VESMAR_BENCH_SMOKE) only checks that it runs.
BENCHMARK(BM_TexturedQuads)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(std::getenv("VESMAR_BENCH_SMOKE") != nullptr ? 0.001 : 2.0)
    ->UseRealTime();
