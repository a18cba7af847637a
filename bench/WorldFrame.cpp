// The game scene's frame at night under a dark sky: the light pass alone with 100 lights and 32 glows, and
// the whole world frame (sky, light pass, world pass and composition) of a 1280 x 720 view over warm chunk
// meshes.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "NightScene.h"

namespace {

constexpr std::int32_t Side = 25;
constexpr std::int32_t Width = 1280;
constexpr std::int32_t Height = 720;

// The lights and glows a busy frame registers, spread over the view.
void Register(GameScene& s) {
    for (std::int32_t i = 0; i < GameSceneLights::MaxLights; ++i) {
        GameSceneLights::LightData& light = s.Lights().Lights[std::size_t(i)];
        light.Id = 1;
        light.Color = std::uint16_t(i % 3 == 0 ? 0 : 30 + i % 32);
        light.IsFlame = i % 2 == 0;
        light.Seed = i * 48;
        light.DrawX = i * 97 % Width;
        light.DrawY = i * 53 % Height;
    }
    s.Lights().LightCount = GameSceneLights::MaxLights;
    for (std::int32_t i = 0; i < GameSceneLights::MaxGlows; ++i)
        s.Lights().GlowPositions[std::size_t(i)] = {float(i * 41 % Width), float(i * 23 % Height), 0.9f};
    s.Lights().GlowCount = GameSceneLights::MaxGlows;
}

// Warm: meshes built, every alpha at rest.
class Frame : public NightScene {
public:
    Frame()
        : NightScene("bench-world-frame", TestSupport::ChunkMeshWorld::BusyMap(Side), 100, Width, Height) {
        for (int i = 0; i < 12; ++i)
            Draw(true);
    }
};

void LightPass(benchmark::State& state) {
    Frame frame;
    bool drawn = false;
    for (auto _ : state)
        drawn = frame.Lights(Register);
    if (!drawn)
        state.SkipWithError("the night sky left the lights off");
}
BENCHMARK(LightPass)->Unit(benchmark::kMicrosecond);

void WorldFrame(benchmark::State& state) {
    Frame frame;
    for (auto _ : state)
        frame.Draw(true);
    state.counters["drawn"] = double(frame.Scene().Drawing().ObjectsDrawn);
}
BENCHMARK(WorldFrame)->Unit(benchmark::kMicrosecond);

} // namespace
