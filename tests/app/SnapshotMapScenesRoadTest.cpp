// The road: the production program at its login screen with the snapshot harness on opens the world
// map and mini map scenes through the game's own map windows, with the sample markers and members
// around the player of the fake world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Client.h"
#include "app/ClientProductPacketServices.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/SnapshotRoad.h"
#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "features/VesmarFeatures.h"
#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/MiniMapGump.h"
#include "gumps/WorldMapGump.h"
#include "packets/PacketHandlers.h"
#include "snapshot/VesmarSnapshot.h"
#include "support/TestLoginShard.h"
#include "ui/UIManager.h"

namespace {

using TestSupport::TestLoginShard;

class SnapshotMapScenesRoadTest : public AppTest::SnapshotRoadTest {
protected:
    SnapshotMapScenesRoadTest()
        : SnapshotRoadTest("snapshot-map-scenes-road", Account(TestLoginShard::Dressed("Ardan", false))) {}

    void SetUp() override {
        SnapshotRoadTest::SetUp();
        // The frames alone hold the map scenes; the road checks them while they are open.
        ::setenv("VESMAR_SNAPSHOT_MAP_WAIT", "0", 1);
    }
    void TearDown() override {
        ::unsetenv("VESMAR_SNAPSHOT_MAP_WAIT");
        SnapshotRoadTest::TearDown();
    }

    // The sample markers around the player with the spread, and the members with theirs, as the
    // features hold them for the maps.
    static void ExpectSamplesAround(GameController& game, std::int32_t dx, std::int32_t dy, std::int32_t spread) {
        World* world = game.Context().CurrentWorld();
        ASSERT_TRUE(world && world->Player);
        VesmarFeatures& features = Features(game);
        EXPECT_EQ(features.MapMarkers.get_All(), VesmarSnapshot::FakeMarkers(world->Player->X, world->Player->Y, dx, dy));
        const std::int32_t facet = world->Map ? world->Map->Index : 255;
        const auto expected = VesmarSnapshot::FakeMemberList(world->Player->X, world->Player->Y, facet, spread);
        const std::vector<WMapEntity>& members = features.Members.At(FrameClock::Now);
        ASSERT_EQ(members.size(), expected.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            EXPECT_EQ(members[i].Serial, expected[i].Serial);
            EXPECT_EQ(members[i].X, expected[i].X) << i;
            EXPECT_EQ(members[i].Y, expected[i].Y) << i;
            EXPECT_EQ(members[i].Map, facet);
            EXPECT_EQ(members[i].IsGuild, i >= 2);
            EXPECT_TRUE(features.Members.Shown(*world, members[i])) << i;
        }
    }
};

TEST_F(SnapshotMapScenesRoadTest, TheWorldMapScenesShowTheSampleMarkersWithTheHiddenLayerAndTheMembers) {
    ::setenv("VESMAR_SNAPSHOT_GUMPS", "mapa-marcadores,mapa-marcadores-todos", 1);
    std::shared_ptr<WorldMapGump> first;
    road.Then("the world map at 520,120 with the scene's view and the third layer hidden", [&](GameController& game) {
        first = Open<WorldMapGump>();
        if (!first)
            return false;
        EXPECT_EQ(first->X, 520);
        EXPECT_EQ(first->Y, 120);
        EXPECT_EQ(first->Width, 720);
        EXPECT_EQ(first->Height, 520);
        EXPECT_EQ(first->ZoomIndex, 6);
        EXPECT_FALSE(first->FlipMap);
        EXPECT_FALSE(first->ShowCoordinates);
        EXPECT_FALSE(first->ShowMouseCoordinates);
        // The map's own layers are the features': every marker, layer 3 alone hidden.
        const auto& layers = first->Markers.Layers;
        EXPECT_TRUE(layers);
        if (layers) {
            EXPECT_EQ(layers->ServerMarkers().size(), 16u);
            for (std::int32_t layer = 1; layer <= 4; ++layer)
                EXPECT_EQ(layers->LayerVisible(layer), layer != 3) << layer;
        }
        const Profile* profile = ProfileManager::Current.get();
        EXPECT_TRUE(profile && profile->VesmarMapMarkerLayers == 15 - 4);
        ExpectSamplesAround(game, 100, 62, 40);
        return true;
    });
    road.Then("then a new one with every layer shown", [&](GameController& game) {
        const auto map = Open<WorldMapGump>();
        if (!map || map == first)
            return false;
        first.reset();
        EXPECT_EQ(map->X, 520);
        for (std::int32_t layer = 1; layer <= 4; ++layer)
            EXPECT_TRUE(Features(game).MapMarkers.LayerVisible(layer)) << layer;
        ExpectSamplesAround(game, 100, 62, 40);
        return true;
    });
    Saved("mapa-marcadores-todos.png");

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(std::filesystem::exists(folder / "out" / "mapa-marcadores.png"));
}

TEST_F(SnapshotMapScenesRoadTest, TheMiniMapScenesShowTheSamplesAtTheirSpreadAndSizeInsideTheScreen) {
    ::setenv("VESMAR_SNAPSHOT_GUMPS", "minimapa-marcadores,minimapa-marcadores-borda,minimapa-marcadores-pequeno-borda",
             1);
    // The mini map's whole frame lies in the client area, in its top right corner.
    const auto inside = [](const MiniMapGump& map) {
        const std::shared_ptr<UIManager> windows = Windows();
        const std::int32_t width = windows ? windows->get_ClientBounds().width : 0;
        EXPECT_EQ(map.X, width - map.Width - 20);
        EXPECT_EQ(map.Y, 20);
    };
    const auto scene = [&](std::int32_t spread, bool large) {
        return [inside, spread, large](GameController& game) {
            const auto map = Open<MiniMapGump>();
            World* world = game.Context().CurrentWorld();
            const auto& markers = Features(game).MapMarkers.get_All();
            // The scene's own markers: the first lies the spread west of the player.
            if (!map || map->get_IsLarge() != large || !world || !world->Player || markers.empty() ||
                markers.front().X != world->Player->X - spread)
                return false;
            EXPECT_EQ(map->Width, large ? 220 : 120);
            inside(*map);
            ExpectSamplesAround(game, spread, spread, spread / 2);
            return true;
        };
    };
    road.Then("large, the markers 18 around the player", scene(18, true));
    road.Then("large, 34 around", scene(34, true));
    road.Then("small, 24 around", scene(24, false));
    Saved("minimapa-marcadores-pequeno-borda.png");

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    for (const char* image : {"minimapa-marcadores.png", "minimapa-marcadores-borda.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / "out" / image)) << image;
}

} // namespace
