// One frame of the world map's drawing at its busiest: about ten thousand markers of the marker
// files and two hundred mobiles around the player, queued and flushed through the batcher.
#include <benchmark/benchmark.h>

#include <memory>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "gumps/WorldMapGump.h"
#include "platform/Game.h"
#include "platform/GraphicsDevice.h"
#include "platform/GraphicsDeviceManager.h"
#include "platform/RenderTarget2D.h"
#include "render/EldmoorBatcher2D.h"
#include "render/Fonts.h"
#include "render/SolidColorTextureCache.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

namespace {

// Times the queueing and flushing of a crowded world map. Screen does the set-up in its
// constructor: an off-screen target, the batcher, the process-wide fonts, settings and profile,
// then a player, mobiles and markers. BM_DrawAll repeats just Begin, DrawAll and End on it, so
// none of the set-up is timed. The destructor takes the map down before the shared state.
constexpr int Markers = 10000;
constexpr int Mobiles = 200;

struct Screen {
    Screen() {
        game.Graphics().preferredBackBufferWidth = 800;
        game.Graphics().preferredBackBufferHeight = 600;
        game.Graphics().synchronizeWithVerticalRetrace = false;
        game.Graphics().ApplyChanges();
        Platform::GraphicsDevice& device = game.Device();
        target = std::make_unique<Platform::RenderTarget2D>(device, 800, 600);
        // Drawing goes to this 800 x 600 target from here on, not to the window.
        device.SetRenderTarget(target.get());
        batcher = std::make_unique<EldmoorBatcher2D>(device);
        SolidColorTextureCache::Initialize(device);
        Fonts::Initialize(device);
        Settings::Current = std::make_shared<Settings>();
        ProfileManager::Current = std::make_shared<Profile>();
        PlayerMobile& player = world.EnterWorld(1500, 1200);
        for (int i = 0; i < Mobiles; ++i) {
            Mobile& mobile = world->GetOrCreateMobile(0x1000u + std::uint32_t(i));
            // Rows of 40, eight tiles apart: i = 85 gives column 5 and row 2, so X - 15 and Y - 4
            // from the player.
            mobile.X = std::uint16_t(player.X - 20 + i % 40);
            mobile.Y = std::uint16_t(player.Y - 20 + i / 40 * 8);
            mobile.Notoriety = std::uint8_t(1 + i % 6);
            mobile.Name = u"Mobile";
            mobile.Hits = 50;
            mobile.HitsMax = 100;
        }
        map = WorldMapGump::Create(world.Get(), tables, nullptr, nullptr);
        map->Width = map->Height = 600;
        // Set by hand, as the markers come from the loop below and not from files on disk.
        map->MarkersLoaded = true;
        WMapMarkerFile file;
        file.Name = u"towns";
        for (int i = 0; i < Markers; ++i) {
            WMapMarker marker;
            marker.Name = u"Marker";
            // 37 and 91 share no factor with 500, so positions repeat after 500 markers: 10,000
            // markers stand on 500 spots, 20 on each. For i = 14 the spot is 1268, 1224.
            marker.X = 1500 - 250 + (i * 37) % 500;
            marker.Y = 1200 - 250 + (i * 91) % 500;
            marker.FacetIndex = world->Map->Index;
            marker.Color = 0xFF0000FF;
            file.Markers.push_back(marker);
        }
        tables.MarkerFiles->push_back(std::move(file));
        map->Center = {1500, 1200};
        map->ZoomIndex = 6;
    }
    ~Screen() {
        map->Dispose();
        map.reset();
        Fonts::Dispose();
        SolidColorTextureCache::Reset();
        ProfileManager::Current.reset();
    }

    // Members are destroyed in reverse order, so the game, which owns the device, outlives the
    // target and the batcher.
    Platform::Game game;
    std::unique_ptr<Platform::RenderTarget2D> target;
    std::unique_ptr<EldmoorBatcher2D> batcher;
    TestSupport::TestWorld world;
    WorldMapGump::MarkerTables tables{TestSupport::ScratchDir("bench-worldmap-frame")};
    std::shared_ptr<WorldMapGump> map;
};

void BM_DrawAll(benchmark::State& state) {
    Screen screen;
    const WorldMapGump::Frame frame = screen.map->FrameAt(0, 0, 1);
    for (auto _ : state) {
        screen.batcher->Begin();
        screen.map->DrawAll(*screen.batcher, frame);
        // End belongs inside the loop so that the flush is timed along with the queueing.
        screen.batcher->End();
    }
    state.SetItemsProcessed(state.iterations() * (Markers + Mobiles));
}
BENCHMARK(BM_DrawAll)->Unit(benchmark::kMillisecond);

} // namespace


