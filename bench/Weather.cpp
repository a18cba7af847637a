// One living weather frame at 1920 x 1080: a fierce storm of the largest count at full detail, in a
// squall with a bolt, queued and flushed through the batcher.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/RandomHelper.h"
#include "game/NullWorldServices.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "platform/Color.h"
#include "platform/Game.h"
#include "platform/GraphicsDevice.h"
#include "platform/GraphicsDeviceManager.h"
#include "platform/RenderTarget2D.h"
#include "render/Camera.h"
#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "scenes/IWeatherSky.h"
#include "scenes/Weather.h"
#include "support/WeatherOutlets.h"

using namespace Platform;

namespace {

// The back buffer, the render target and the camera bounds all take this size.
constexpr int Width = 1920;
constexpr int Height = 1080;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Time stands still until the benchmark adds to now, so a frame is 16 ms long however slowly it is
// drawn.
class Clocked : public NullWorldServices {
public:
    std::uint32_t now = 1000;
    std::uint32_t Now() const override { return now; }
};

// Full detail, a strong squall and a bolt with a few branches in every frame.
class StormSky : public IWeatherSky {
public:
    std::vector<VesmarBoltSegment> bolt;

    // The trunk is 24 segments, each 22 down and between -20 and 20 sideways: the first steps are
    // -20, 17 and 13. Every fourth segment also starts a branch, which makes 6 branches and 30
    // segments in all. Nothing here is random, so the bolt has the same shape in each run.
    StormSky() {
        float x = 0, y = 0;
        for (int i = 0; i < 24; ++i) {
            const float nx = x + float((i * 37) % 41 - 20), ny = y + 22;
            bolt.push_back({x, y, nx, ny, 1, true});
            if (i % 4 == 0) {
                bolt.push_back({x, y, x + 60, y + 50, 0.5f, false});
            }
            x = nx;
            y = ny;
        }
    }
    bool get_IsSwitchedOff() const override { return false; }
    int32_t get_DetailLevel() const override { return 2; }
    float get_SquallStrength() const override { return 1; }
    bool get_IsClockFixed() const override { return false; }
    // Hands out a view of the member vector, not a copy. It stays valid because bolt is not
    // changed after construction, and the sky must outlive whoever holds the view.
    bool Bolt(int32_t, int32_t, std::span<const VesmarBoltSegment>& segments, float& brightness,
              Vector2& origin) override {
        segments = bolt;
        brightness = 1;
        origin = {900, 40};
        return true;
    }
};

void BM_WeatherLivingStorm(benchmark::State& state) {
    Game game;
    game.Graphics().preferredBackBufferWidth = Width;
    game.Graphics().preferredBackBufferHeight = Height;
    game.Graphics().synchronizeWithVerticalRetrace = false;
    game.Graphics().ApplyChanges();
    GraphicsDevice& device = game.Device();
    RenderTarget2D target(device, Width, Height);
    // Bound before anything is drawn, so that the pixel read back in the loop comes from the
    // surface the storm is drawn on.
    device.SetRenderTarget(&target);
    SolidColorTextureCache::Initialize(device);
    EldmoorBatcher2D batcher(device);

    Clocked services;
    NetClient net;
    World world(services, net);
    world.CreatePlayer(1);
    Camera camera(0.5f, 2.5f, 0.1f);
    camera.Bounds = {0, 0, Width, Height};
    StormSky sky;
    TestSupport::RecordingWeatherAudio sounds;
    TestSupport::RecordingWeatherMessages messages;
    auto weather = std::make_unique<Weather>(world, sky, sounds, messages);
    weather->set_Camera(&camera);
    // A xorshift generator with a fixed seed, set before Generate so that each run draws the same
    // numbers. The seed must not be zero, since shifts and xors would then give zero forever.
    // Dividing by 2 to the power of 32 keeps the result below 1.
    RandomHelper::SetSourceForTests([state = std::uint32_t(0x2545F491)]() mutable {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 4294967296.0;
    });
    weather->Generate(1, 70, 0);
    // The drops ease in at 2.4 a 16 ms frame: 400 frames bring them up to the full 900.
    for (int i = 0; i < 400; ++i) {
        // 900 drops at 2.4 a frame take 375 frames, so 25 are to spare.
        services.now += 16;
        batcher.Begin();
        weather->Draw(batcher, 0, 0, 32767);
        batcher.End();
    }

    double queue = 0, flush = 0;
    std::int64_t drops = 0;
    for (auto _ : state) {
        services.now += 16;
        const Clock::time_point start = Clock::now();
        batcher.Begin();
        // The returned counts are summed and later divided by the frames, so the drops counter is
        // an average.
        drops += weather->DrawLiving(batcher, 0, 0, 32767);
        const Clock::time_point queued = Clock::now();
        batcher.End();
        // Drawing may still be pending on the graphics card when End returns. Reading one pixel of
        // the target waits for it, so the flush time includes the card's work and also this small
        // readback.
        std::vector<std::uint32_t> probe(1);
        target.GetData({0, 0, 1, 1}, probe);
        benchmark::DoNotOptimize(probe[0]);
        const Clock::time_point flushed = Clock::now();
        queue += Milliseconds(queued - start);
        flush += Milliseconds(flushed - queued);
    }
    const double frames = double(state.iterations());
    state.counters["drops"] = double(drops) / frames;
    state.counters["queue ms"] = queue / frames;
    state.counters["flush ms"] = flush / frames;
    // The weather goes first, while the random source and the cached textures are still in place.
    // The cache is then emptied before the device goes away with game at the end of the function.
    weather.reset();
    RandomHelper::SetSourceForTests(nullptr);
    SolidColorTextureCache::Reset();
}

} // namespace

BENCHMARK(BM_WeatherLivingStorm)->Unit(benchmark::kMillisecond);
