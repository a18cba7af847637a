// The light pass of a town at night in the mist: 100 lights and 32 glows among walled, roofed houses, with
// the player indoors. Reports the wall-shading and dry-area time per frame with warm caches, and their
// collections per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "NightScene.h"
#include "base/maps/TileDataLoader.h"
#include "base/maps/TileFlag.h"
#include "scenes/effects/VesmarDryAreas.h"
#include "scenes/effects/VesmarWallShading.h"

namespace {

constexpr std::int32_t Side = 25;
constexpr std::int32_t Width = 1280;
constexpr std::int32_t Height = 720;
constexpr std::int32_t PlayerTile = 100;
constexpr std::uint16_t Wall = 0x120;
constexpr std::uint16_t Roof = 0x121;

// Tile data of the town's walls and roofs, put back afterwards.
class TownTiles {
public:
    TownTiles() : saved_(TileDataLoader::StaticData) {
        if (TileDataLoader::StaticData.size() < 0x10000)
            TileDataLoader::StaticData.resize(0x10000);
        TileDataLoader::StaticData[Wall].Flags = TileFlag::Wall;
        TileDataLoader::StaticData[Wall].Height = 20;
        TileDataLoader::StaticData[Roof].Flags = TileFlag::Roof;
    }
    ~TownTiles() { TileDataLoader::StaticData = saved_; }

private:
    std::vector<StaticTiles> saved_;
};

// Each block a house: walls along its south and east edges, a roof over its inside.
TestSupport::ChunkMapFolder::Options Options() {
    TestSupport::ChunkMapFolder::Options options;
    options.blocks = Side;
    options.landBlocks = Side * Side;
    std::vector<TestSupport::MapDataWriter::StaticsOfBlock> statics;
    for (std::uint32_t b = 0; b < Side * Side; ++b) {
        std::vector<TestSupport::MapDataWriter::Static> records;
        for (std::uint8_t i = 1; i <= 6; ++i) {
            records.push_back({Wall, i, 6, 0, 0});
            records.push_back({Wall, 6, i, 0, 0});
        }
        for (std::uint8_t y = 1; y <= 6; ++y)
            for (std::uint8_t x = 1; x <= 6; ++x)
                records.push_back({Roof, x, y, 20, 0});
        statics.push_back({b, records});
    }
    options.statics = statics;
    return options;
}

// The lights and glows of a busy frame on the tiles around the player, at their view positions.
void Register(GameScene& s) {
    const auto place = [&](std::int32_t i, std::int32_t spread, std::int32_t& x, std::int32_t& y) {
        x = PlayerTile - 14 + i * 7 % spread;
        y = PlayerTile - 10 + i * 11 % (spread - 8);
    };
    for (std::int32_t i = 0; i < GameSceneLights::MaxLights; ++i) {
        std::int32_t x, y;
        place(i, 29, x, y);
        GameSceneLights::LightData& light = s.Lights().Lights[std::size_t(i)];
        light = {};
        light.Id = 1;
        light.IsFlame = i % 2 == 0;
        light.Seed = i * 48;
        light.TileX = std::uint16_t(x);
        light.TileY = std::uint16_t(y);
        light.DrawX = (x - y) * 22 - s.ViewOffsetX;
        light.DrawY = (x + y) * 22 - s.ViewOffsetY;
    }
    s.Lights().LightCount = GameSceneLights::MaxLights;
    for (std::int32_t i = 0; i < GameSceneLights::MaxGlows; ++i) {
        std::int32_t x, y;
        place(i * 3 + 1, 27, x, y);
        s.Lights().GlowTiles[std::size_t(i)] = {std::uint16_t(x), std::uint16_t(y), 0};
        s.Lights().GlowSteps[std::size_t(i)] = {};
        s.Lights().GlowPositions[std::size_t(i)] = {float((x - y) * 22 - s.ViewOffsetX),
                                                    float((x + y) * 22 - s.ViewOffsetY), 0.9f};
    }
    s.Lights().GlowCount = GameSceneLights::MaxGlows;
}

// The tiles come first: the town's chunks load with them.
class Town : private TownTiles, public NightScene {
public:
    Town() : NightScene("bench-wall-shading", Options(), PlayerTile, Width, Height) {
        VesmarSky::Bench.twilightOverride = -1;
        // Warm: meshes built, the statics faded in, every shade list collected once.
        for (int i = 0; i < 3; ++i)
            Draw(false);
        for (int i = 0; i < 2; ++i)
            Lights();
    }

    bool Lights() {
        return NightScene::Lights([](GameScene& s) {
            s.WorldList().GetViewPort();
            Register(s);
        });
    }
};

void TownLightShading(benchmark::State& state) {
    Town town;
    GameScene& scene = town.Scene();
    if (!scene.Lights().Shading || !scene.Lights().Dry) {
        state.SkipWithError("the light pass made no shading or dry-area pass");
        return;
    }
    VesmarWallShading& shading = *scene.Lights().Shading;
    VesmarDryAreas& dry = *scene.Lights().Dry;
    shading.Stats.addNanoseconds = shading.Stats.drawNanoseconds = 0;
    const std::uint64_t shadeCollections = shading.Stats.collections;
    const std::uint64_t dryCollections = dry.Stats.collections;
    std::int64_t dryNanoseconds = 0;
    std::int64_t frames = 0;
    bool drawn = true;
    for (auto _ : state) {
        drawn = town.Lights() && drawn;
        dryNanoseconds += dry.Stats.nanoseconds;
        ++frames;
    }
    if (!drawn || shading.ShadeLists.empty()) {
        state.SkipWithError("the town's lights were not shaded");
        return;
    }
    const double perFrame = frames > 0 ? 1.0 / double(frames) : 0.0;
    state.counters["shade_us"] =
        double(shading.Stats.addNanoseconds + shading.Stats.drawNanoseconds) * perFrame / 1000.0;
    state.counters["dry_us"] = double(dryNanoseconds) * perFrame / 1000.0;
    state.counters["shade_collections"] = double(shading.Stats.collections - shadeCollections) * perFrame;
    state.counters["dry_collections"] = double(dry.Stats.collections - dryCollections) * perFrame;
    state.counters["shade_lists"] = double(shading.ShadeLists.size());
}
BENCHMARK(TownLightShading)->Unit(benchmark::kMicrosecond);

} // namespace
