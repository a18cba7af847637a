// The sprite batcher's frame: 50,000 sprites over 3 textures and 100,000 quads of one, built and flushed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/Game.h"
#include "platform/GraphicsDevice.h"
#include "platform/GraphicsDeviceManager.h"
#include "platform/RenderTarget2D.h"
#include "platform/Texture2D.h"
#include "platform/VertexBuffer.h"
#include "render/EldmoorBatcher2D.h"

using namespace Platform;

namespace {

// Times how fast the batcher queues and flushes sprites, and what the same drawing costs the
// device when the queue is skipped. Scene owns the window, an off-screen target, the textures and
// the batcher, and leaves the target bound, so each frame lands where Finish can read it.
// RunFrames serves the two batcher benchmarks, splitting a frame into a build and a flush time.
// The prepared benchmark borrows a batcher once to produce quads, then uploads and draws them
// itself. Each frame ends in Finish, so the wall time includes the device's work, not just the
// submission.
constexpr int Width = 1024;
constexpr int Height = 768;
constexpr Vector3 NoHue{0, 0, 1};

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Members are destroyed in reverse order, so the batcher, textures and target are gone before the
// game that owns their device.
struct Scene {
    Game game;
    std::unique_ptr<RenderTarget2D> target;
    std::vector<std::unique_ptr<Texture2D>> textures;
    std::unique_ptr<EldmoorBatcher2D> batcher;

    explicit Scene(int textureCount) {
        game.Graphics().preferredBackBufferWidth = Width;
        game.Graphics().preferredBackBufferHeight = Height;
        // With vertical sync on, a frame could be held back to the display's refresh rate.
        game.Graphics().synchronizeWithVerticalRetrace = false;
        game.Graphics().ApplyChanges();
        GraphicsDevice& device = game.Device();
        target = std::make_unique<RenderTarget2D>(device, Width, Height);
        const uint32_t colours[3] = {0xFF8040C0u, 0xFF40C080u, 0xFFC08040u};
        for (int i = 0; i < textureCount; ++i) {
            auto t = std::make_unique<Texture2D>(device, 64, 64);
            std::vector<uint32_t> texels(64 * 64, colours[i % 3]);
            t->SetData(texels);
            textures.push_back(std::move(t));
        }
        batcher = std::make_unique<EldmoorBatcher2D>(device);
        device.SetRenderTarget(target.get());
    }

    // Waits for the frame by reading one pixel back.
    void Finish() {
        std::vector<uint32_t> probe(1);
        target->GetData({0, 0, 1, 1}, probe);
        benchmark::DoNotOptimize(probe[0]);
    }
};

// One frame through the batcher: queue every sprite, then End flushes.
void RunFrames(benchmark::State& state, Scene& scene, int sprites, int run) {
    EldmoorBatcher2D& batcher = *scene.batcher;
    const int textureCount = int(scene.textures.size());
    double build = 0, flush = 0;
    for (auto _ : state) {
        scene.game.Device().Clear(Color(0, 0, 0, 255));
        // The clock starts after Clear and the last reading comes before Finish, so neither sum
        // contains the clear or the wait for the device. The benchmark's own time covers both.
        const Clock::time_point start = Clock::now();
        batcher.Begin();
        for (int i = 0; i < sprites; ++i) {
            // The division picks the run and the remainder picks its texture. With run 64 and
            // three textures, sprites 0 to 63 use texture 0, 64 to 127 use texture 1, and sprite
            // 192 is back at texture 0. run must not be zero.
            const Texture2D& texture = *scene.textures[size_t(i / run % textureCount)];
            // The factors scatter the sprites, and the remainders keep x below 1008 and y below
            // 752, 16 short of the target's edges. Even sprite 99,999 gives 9,099,909 before the
            // remainder, well inside an int.
            const float x = float((i * 37) % (Width - 16));
            const float y = float((i * 91) % (Height - 16));
            batcher.Draw(texture, Vector2{x, y}, NoHue, 0, Rectangle{8, 8, 16, 16});
        }
        const Clock::time_point built = Clock::now();
        batcher.End();
        const Clock::time_point flushed = Clock::now();
        scene.Finish();
        build += Milliseconds(built - start);
        flush += Milliseconds(flushed - built);
    }
    const double frames = double(state.iterations());
    state.SetItemsProcessed(int64_t(state.iterations()) * sprites);
    state.counters["sprites/s"] = benchmark::Counter(frames * sprites, benchmark::Counter::kIsRate);
    state.counters["build ms"] = build / frames;
    state.counters["flush ms"] = flush / frames;
    state.counters["draws"] = double(scene.game.Device().DrawCallCount()) / frames;
}

// 50,000 sprites over 3 textures, the texture changing every `run` sprites.
void BM_BatcherSprites3Textures(benchmark::State& state) {
    Scene scene(3);
    // The argument is the run length: 1 changes the texture at each sprite, 64 after each 64.
    RunFrames(state, scene, 50'000, int(state.range(0)));
}

// 100,000 quads of one texture: one draw a chunk.
void BM_BatcherQuads1Texture(benchmark::State& state) {
    Scene scene(1);
    // A run as long as the whole frame keeps i / run at 0, so the texture index stays 0.
    RunFrames(state, scene, 100'000, 100'000);
}

// The same 100,000 quads prepared once and only uploaded through the ring and drawn: what the
// device costs with this vertex format and effect, without queuing.
void BM_PreparedQuads1Texture(benchmark::State& state) {
    Scene scene(1);
    constexpr int Quads = 100'000;
    EldmoorBatcher2D& prepare = *scene.batcher;
    for (int i = 0; i < Quads; ++i) {
        const float x = float((i * 37) % (Width - 16));
        const float y = float((i * 91) % (Height - 16));
        prepare.Draw(*scene.textures[0], Vector2{x, y}, NoHue, 0, Rectangle{8, 8, 16, 16});
    }
    // The quads are copied out because replacing the batcher below destroys this queue and leaves
    // prepare dangling. End is not called on it, so nothing has been flushed.
    const std::vector<SpriteQuad> quads(prepare.QueuedSprites().begin(), prepare.QueuedSprites().end());
    scene.batcher = std::make_unique<EldmoorBatcher2D>(scene.game.Device());
    EldmoorBatcher2D& batcher = *scene.batcher;
    GraphicsDevice& device = scene.game.Device();
    VertexBuffer vertices(device, PositionNormalTextureColor4::VertexDeclaration(),
                          EldmoorBatcher2D::RingVertices, true);
    // One sprite drawn through the batcher sets the states, the effect and its parameters.
    batcher.Begin();
    batcher.Draw(*scene.textures[0], Vector2{0, 0}, NoHue, 0);
    batcher.End();
    // Bound after End, because the batcher's own flush draws from its own vertices. From here on
    // the loop relies on the state that flush left behind.
    device.SetVertexBuffer(&vertices);
    // Counted in sprites, not vertices or bytes, and kept across frames.
    int ring = 0;
    for (auto _ : state) {
        device.Clear(Color(0, 0, 0, 255));
        for (int first = 0; first < Quads; first += EldmoorBatcher2D::ChunkSprites) {
            const int count = std::min(EldmoorBatcher2D::ChunkSprites, Quads - first);
            SetDataOptions option = SetDataOptions::NoOverwrite;
            // NoOverwrite promises not to touch vertices the device may still be reading, so it
            // only suits the unused rest of the buffer. A chunk that would run past the end
            // restarts at 0 with Discard, which asks for fresh storage. After a full chunk ring
            // equals ChunkSprites, so any next chunk wraps.
            if (ring + count > EldmoorBatcher2D::ChunkSprites) {
                ring = 0;
                option = SetDataOptions::Discard;
            }
            vertices.SetData(size_t(ring) * sizeof(SpriteQuad), &quads[size_t(first)],
                             size_t(count) * sizeof(SpriteQuad), option);
            // The base vertex moves with the ring, so the same indices from 0 serve each chunk. A
            // quad is four vertices and two triangles: 1,000 sprites make 4,000 vertices and 2,000
            // triangles.
            device.DrawIndexedPrimitives(PrimitiveType::TriangleList, ring * 4, 0, count * 4, 0, count * 2);
            ring += count;
        }
        scene.Finish();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Quads);
    state.counters["sprites/s"] =
        benchmark::Counter(double(state.iterations()) * Quads, benchmark::Counter::kIsRate);
}

} // namespace

// Real time is reported because waiting for the device in Finish may use little processor time.
BENCHMARK(BM_BatcherSprites3Textures)
    ->Arg(1)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK(BM_BatcherQuads1Texture)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_PreparedQuads1Texture)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
