// SceneFrameFixture: a game scene over a 4 x 4 chunk map of grass with the player at (16, 16), the
// headless batcher, sized render targets and a light shape texture of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ChunkFixture.h"
#include "config/FrameClock.h"
#include "game/ItemHold.h"
#include "game/LightColors.h"
#include "game/SelectedObject.h"
#include "render/BatcherFixture.h"
#include "render/RenderTargets.h"
#include "render/SolidColorTextureCache.h"
#include "scenes/GameScene.h"
#include "scenes/IWorldCollectors.h"
#include "scenes/NullGameSceneHost.h"
#include "scenes/effects/VesmarSky.h"

namespace SceneFrameTest {

using namespace ChunkTest;

// Builds a drawable GameScene from its dependencies upwards: global tables and textures, then the
// map folder, the world with its player, and last the scene with its camera and render targets.
// Services holds raw pointers into the fixture, so TearDown frees the scene and world before the
// folder and textures. Map statics come from MapStatics during SetUp, while PutStatic adds live
// objects afterwards. Several settings are process-wide, such as the light colours and the sky's
// bench switches, and TearDown puts those two back.
constexpr std::int32_t View = 176;
// The light shape the tests' lit tiles use (their tile layer).
constexpr std::uint8_t LampShape = 5;
constexpr std::int32_t LampSize = 32;
constexpr std::uint8_t LampValue = 100;

class SceneFrameFixture : public BatcherFixture {
protected:
    void SetUp() override {
        BatcherFixture::SetUp();
        tables = std::make_unique<GlobalTables>();
        ProfileManager::Current = std::make_shared<Profile>();
        // The light colour table is static, so it is copied before being emptied and TearDown
        // restores it; a test starts with no entries.
        savedLights = LightColors::Lights;
        LightColors::Lights.clear();
        VesmarSky::Bench.off = true;
        SolidColorTextureCache::Initialize(Device());
        FrameClock::Now = 1000;
        grass = Texture(44, 44, std::vector<Platform::Color>(44 * 44, Platform::Color(60, 140, 60, 255)));
        textures.art[Grass] = {grass.get(), {0, 0, 44, 44}};
        lamp = Texture(LampSize, LampSize,
                       std::vector<Platform::Color>(LampSize * LampSize,
                                                    Platform::Color(LampValue, LampValue, LampValue, 255)));

        TestSupport::ChunkMapFolder::Options options;
        options.blocks = 4;
        options.land = [](std::size_t) { return MW::LandBlock(Grass, 0); };
        options.statics = MapStatics();
        folder = std::make_unique<TestSupport::ChunkMapFolder>("scenes-frame", std::move(options));
        // The services are filled in before the World is constructed from them; the folder must
        // outlive that world.
        services.maps = &folder->Maps();
        services.textures = &textures;
        w = std::make_unique<World>(services, sent.Client());
        w->set_MapIndex(0);
        w->CreatePlayer(1);
        w->Player->X = 16;
        w->Player->Y = 16;
        w->Player->AddToTile(16, 16);
        scene = std::make_unique<GameScene>(*w, host, hold);
        scene->Camera.Bounds = {0, 0, View, View};
        // The callback reads the lamp member through this, so the scene has to be released before
        // the lamp. Any id other than 5 yields an empty SpriteInfo.
        scene->Lights().LightTextures = [this](std::uint32_t id) {
            return id == LampShape ? SpriteInfo{lamp.get(), {0, 0, LampSize, LampSize}} : SpriteInfo{};
        };
        targets.EnsureSizes(Device(), {0, 0, View, View}, {0, 0, View, View}, 1);
        SelectedObject::Of(*w).MouseOverObject = nullptr;
        SelectedObject::Of(*w).HighlightedObject = nullptr;
    }

    void TearDown() override {
        // The selection is looked up through the world and may point at one of the objects, so it
        // is cleared while both still exist.
        SelectedObject::Of(*w).MouseOverObject = nullptr;
        SelectedObject::Of(*w).HighlightedObject = nullptr;
        scene.reset();
        // Objects leave their tiles before they are freed, so no tile is left holding a pointer to
        // a dead static.
        for (auto& o : objects)
            o->RemoveFromTile();
        objects.clear();
        w->Map->Destroy();
        w.reset();
        folder.reset();
        LightColors::Lights = savedLights;
        VesmarSky::Bench = {};
        SolidColorTextureCache::Reset();
        tables.reset();
        grass.reset();
        lamp.reset();
        BatcherFixture::TearDown();
    }

    // The statics of the map file, built into the chunk meshes.
    virtual std::vector<MW::StaticsOfBlock> MapStatics() const { return {}; }

    // Lights are in use: the night is darker than the player's own light.
    void Night() {
        IsometricLight& light = w->IsometricLight;
        light.Personal = light.RealPersonal = 0;
        light.Overall = light.RealOverall = 20;
        // The ease is computed from the same 20 as the overall level, so the two agree from the
        // first frame.
        light.OverallEase = VesmarLightEase(20);
    }

    // The fixture owns the static and the returned reference stays valid until TearDown: growing
    // the vector moves the unique_ptr, not the object it points to.
    Static& PutStatic(std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int8_t z) {
        auto object = Static::Create(*w, graphic, 0, 0);
        Static& ref = *object;
        ref.X = std::uint16_t(x);
        ref.Y = std::uint16_t(y);
        ref.Z = ref.PriorityZ = z;
        ref.AddToTile(x, y);
        objects.push_back(std::move(object));
        return ref;
    }

    // A lit static tile whose light takes the test's lamp shape.
    static void LitTile(std::uint16_t graphic) {
        StaticTiles& data = TileDataLoader::StaticData[graphic];
        // Assignment replaces whatever flags the tile had. The layer doubles as the light id,
        // which is how the scene's texture callback gets 5 and answers with the lamp.
        data.Flags = TileFlag::LightSource;
        data.Layer = LampShape;
    }

    std::unique_ptr<GlobalTables> tables;
    std::map<std::uint16_t, LightColors::LightEntry> savedLights;
    TableTextures textures;
    std::unique_ptr<Platform::Texture2D> grass;
    std::unique_ptr<Platform::Texture2D> lamp;
    Services services;
    TestSupport::SendCapture sent;
    std::unique_ptr<TestSupport::ChunkMapFolder> folder;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::unique_ptr<World> w;
    NullGameSceneHost host;
    ItemHold hold;
    std::unique_ptr<GameScene> scene;
    RenderTargets targets;

    // The sky the scene draws with: its host's.
    VesmarSky& Sky() { return host.Sky(); }
};

} // namespace SceneFrameTest
