// The game scene's frame at night under a dark sky: the light pass alone with 100 lights and 32 glows, and
// the whole world frame (sky, light pass, world pass and composition) of a 1280 x 720 view over warm chunk
// meshes.
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <vector>

#include "app/config/FrameClock.h"
#include "app/config/Profile.h"
#include "app/config/ProfileManager.h"
#include "game/ItemHold.h"
#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "platform/Game.h"
#include "platform/GraphicsDevice.h"
#include "platform/RenderTarget2D.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderTargets.h"
#include "render/SolidColorTextureCache.h"
#include "scenes/GameScene.h"
#include "scenes/effects/VesmarSky.h"
#include "support/ChunkMeshWorld.h"
#include "support/NightSky.h"

namespace {

constexpr std::int32_t Side = 25;
constexpr std::int32_t Width = 1280;
constexpr std::int32_t Height = 720;

class Frame {
public:
    Frame()
        : world_("bench-world-frame", Options()), device_(world_.Game().Device()),
          lamp_(std::make_unique<Platform::Texture2D>(device_, 128, 128)) {
        std::vector<std::uint32_t> texels(128 * 128, 0xFF404040u);
        lamp_->SetData(texels);
        SolidColorTextureCache::Initialize(device_);
        VesmarSky::StaticInit();
        VesmarSky::SetWorldSource(std::make_shared<TestSupport::NightSky>());
        World& world = world_.Get();
        world.CreatePlayer(1);
        world.Player->X = 100;
        world.Player->Y = 100;
        world.Player->AddToTile(100, 100);
        scene_ = std::make_unique<GameScene>(world, host_, hold_);
        scene_->Camera.Bounds = {0, 0, Width, Height};
        scene_->LightTextures = [this](std::uint32_t) { return SpriteInfo{lamp_.get(), {0, 0, 128, 128}}; };
        targets_.EnsureSizes(device_, {0, 0, Width, Height}, {0, 0, Width, Height}, 1);
        // Warm: meshes built, every alpha at rest.
        for (int i = 0; i < 12; ++i)
            Draw();
    }
    ~Frame() {
        scene_.reset();
        world_.Get().Player->RemoveFromTile();
        VesmarSky::SetWorldSource(nullptr);
        VesmarSky::StaticInit();
        SolidColorTextureCache::Reset();
    }

    static TestSupport::ChunkMapFolder::Options Options() {
        TestSupport::ChunkMapFolder::Options options;
        options.blocks = Side;
        options.landBlocks = Side * Side;
        std::vector<TestSupport::MapDataWriter::StaticsOfBlock> statics;
        for (std::uint32_t b = 0; b < Side * Side; ++b) {
            std::vector<TestSupport::MapDataWriter::Static> records;
            for (std::uint8_t i = 0; i < 16; ++i)
                records.push_back(
                    {std::uint16_t(0x100 + i % 4), std::uint8_t(i % 8), std::uint8_t(i / 2), 0, 0});
            statics.push_back({b, records});
        }
        options.statics = statics;
        return options;
    }

    // The lights and glows a busy frame registers, spread over the view.
    void Register() {
        GameScene& s = *scene_;
        for (std::int32_t i = 0; i < GameScene::MaxLights; ++i) {
            GameScene::LightData& light = s.Lights[std::size_t(i)];
            light.Id = 1;
            light.Color = std::uint16_t(i % 3 == 0 ? 0 : 30 + i % 32);
            light.IsFlame = i % 2 == 0;
            light.Seed = i * 48;
            light.DrawX = i * 97 % Width;
            light.DrawY = i * 53 % Height;
        }
        s.LightCount = GameScene::MaxLights;
        for (std::int32_t i = 0; i < GameScene::MaxGlows; ++i)
            s.GlowPositions[std::size_t(i)] = {float(i * 41 % Width), float(i * 23 % Height), 0.9f};
        s.GlowCount = GameScene::MaxGlows;
    }

    bool Lights() {
        FrameClock::Now += 16;
        VesmarSky::Update(world_.Get());
        Register();
        scene_->Camera.UpdateMatrices();
        const bool drawn =
            scene_->PrepareLightsRendering(world_.Batcher(), scene_->Camera.ViewMatrix(), targets_);
        Sync(*targets_.LightTarget());
        return drawn;
    }

    void Draw() {
        FrameClock::Now += 16;
        scene_->Camera.MarkDirty();
        scene_->Draw(world_.Batcher(), targets_);
        targets_.Draw(world_.Batcher());
        Sync(*targets_.WorldTarget());
    }

    GameScene& Scene() { return *scene_; }

    // One pixel read back, so that no frame's work is left queued for the next.
    static void Sync(const Platform::Texture2D& target) {
        std::uint32_t pixel = 0;
        target.GetData({0, 0, 1, 1}, std::span<std::uint32_t>(&pixel, 1));
        benchmark::DoNotOptimize(pixel);
    }

private:
    TestSupport::ChunkMeshWorld world_;
    Platform::GraphicsDevice& device_;
    std::unique_ptr<Platform::Texture2D> lamp_;
    IGameSceneHost host_;
    ItemHold hold_;
    RenderTargets targets_;
    std::unique_ptr<GameScene> scene_;
};

void LightPass(benchmark::State& state) {
    Frame frame;
    bool drawn = false;
    for (auto _ : state)
        drawn = frame.Lights();
    if (!drawn)
        state.SkipWithError("the night sky left the lights off");
}
BENCHMARK(LightPass)->Unit(benchmark::kMicrosecond);

void WorldFrame(benchmark::State& state) {
    Frame frame;
    for (auto _ : state)
        frame.Draw();
    state.counters["drawn"] = double(frame.Scene().ObjectsDrawn);
}
BENCHMARK(WorldFrame)->Unit(benchmark::kMicrosecond);

} // namespace
