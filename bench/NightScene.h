// NightScene: a game scene at night under a clear sky over a chunk-mesh world, with one lamp light
// shape and render targets of the view's size; the light-pass benchmarks build on it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "config/FrameClock.h"
#include "game/ItemHold.h"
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
#include "scenes/NullGameSceneHost.h"
#include "scenes/effects/VesmarSky.h"
#include "support/ChunkMeshWorld.h"
#include "support/NightSky.h"

class NightScene {
public:
    NightScene(const std::string& name, const TestSupport::ChunkMapFolder::Options& options,
               std::int32_t playerTile, std::int32_t width, std::int32_t height)
        : world_(name, options), device_(world_.Game().Device()),
          lamp_(std::make_unique<Platform::Texture2D>(device_, 128, 128)) {
        lamp_->SetData(std::vector<std::uint32_t>(128 * 128, 0xFF404040u));
        SolidColorTextureCache::Initialize(device_);
        VesmarSky::Bench = {};
        Sky().SetWorldSource(std::make_shared<TestSupport::NightSky>());
        World& world = world_.Get();
        world.CreatePlayer(1);
        world.Player->X = std::uint16_t(playerTile);
        world.Player->Y = std::uint16_t(playerTile);
        world.Player->AddToTile(playerTile, playerTile);
        scene_ = std::make_unique<GameScene>(world, host_, hold_);
        scene_->Camera.Bounds = {0, 0, width, height};
        scene_->Lights().LightTextures = [this](std::uint32_t) {
            return SpriteInfo{lamp_.get(), {0, 0, 128, 128}};
        };
        targets_.EnsureSizes(device_, {0, 0, width, height}, {0, 0, width, height}, 1);
    }
    ~NightScene() {
        scene_.reset();
        world_.Get().Player->RemoveFromTile();
        VesmarSky::Bench = {};
        SolidColorTextureCache::Reset();
    }

    // The host's sky, which the scene draws with.
    VesmarSky& Sky() { return host_.Sky(); }
    GameScene& Scene() { return *scene_; }
    World& GetWorld() { return world_.Get(); }

    // One frame's light pass after the frame's lights and glows are registered; true when it drew.
    bool Lights(const std::function<void(GameScene&)>& registerLights) {
        FrameClock::Now += 16;
        Sky().Update(world_.Get());
        registerLights(*scene_);
        scene_->Camera.UpdateMatrices();
        const bool drawn =
            scene_->Lights().PrepareLightsRendering(world_.Batcher(), scene_->Camera.ViewMatrix(), targets_);
        Sync(*targets_.LightTarget());
        return drawn;
    }

    // One world frame; composed also lays the targets over the back buffer.
    void Draw(bool composed) {
        FrameClock::Now += 16;
        scene_->Camera.MarkDirty();
        scene_->Draw(world_.Batcher(), targets_);
        if (composed)
            targets_.Draw(world_.Batcher());
        Sync(*targets_.WorldTarget());
    }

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
    NullGameSceneHost host_;
    ItemHold hold_;
    RenderTargets targets_;
    std::unique_ptr<GameScene> scene_;
};
