// The mini map in the running client: the game actions open it over the sample map around the
// player, painted from the map files into its frame and put on a texture; opening it again changes
// its size, the macros' size call and the world's repaint request reach it, and gumps.xml's kind 8
// makes it again.
#include <gtest/gtest.h>

#include <algorithm>

#include <pugixml.hpp>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "game/GameActions.h"
#include "game/IGameWindows.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/MiniMapGump.h"
#include "platform/Texture2D.h"
#include "support/SampleImages.h"
#include "ui/GumpKinds.h"

namespace {

class MiniMapRoadTest : public AppTest::ShardRoadTest {
protected:
    MiniMapRoadTest()
        : ShardRoadTest("minimap-road", Account(TestSupport::TestLoginShard::Dressed("Ardan", false))) {}
    static std::shared_ptr<MiniMapGump> MiniMap() {
        const auto windows = Windows();
        return windows ? windows->GetGump<MiniMapGump>() : nullptr;
    }
    static std::uint32_t Centre(const MiniMapGump& map) {
        return map
            .get_Pixels()[std::size_t(map.Height / 2) * std::size_t(map.Width) + std::size_t(map.Width / 2)];
    }
};

TEST_F(MiniMapRoadTest, TheActionsOpenThePaintedMapWhoseSizeAndRepaintsFollowTheGame) {
    constexpr std::uint32_t Scribble = 0xFF123456;
    road.Then("in the world, the actions open the mini map", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!world)
            return false;
        GameActions::OpenMiniMap(*world);
        return true;
    });
    road.Then("it is painted around the player and drawn from its texture", [&](GameController&) {
        const auto map = MiniMap();
        if (!map || !map->get_Texture())
            return false;
        EXPECT_EQ(map->Width, 120);
        // In the client area's top right corner, wherever the window stands on the desktop, and
        // below the top bar where the bar reaches over it.
        EXPECT_EQ(map->X, Windows()->get_ClientBounds().width - 120 - 20);
        EXPECT_EQ(map->Y, std::max(20, Windows()->get_TopStripBottom()));
        EXPECT_NE(Centre(*map), MiniMapGump::MapAreaColour) << "the player's tile is painted";
        EXPECT_EQ(map->get_Pixels()[0], 0u) << "the clear corner";
        return true;
    });
    road.Then("opening it again makes it large; the macros' call makes it small", [&](GameController& game) {
        GameActions::OpenMiniMap(*GameWorld(game));
        EXPECT_TRUE(MiniMap()->get_IsLarge());
        EXPECT_EQ(MiniMap()->Width, 220);
        game.Context().GameWindows().SetMiniMapSize(false);
        EXPECT_FALSE(MiniMap()->get_IsLarge());
        EXPECT_EQ(MiniMap()->Width, 120);
        return true;
    });
    road.Then("the world's repaint request reaches it at its next update", [&](GameController& game) {
        auto& pixels = const_cast<std::vector<std::uint32_t>&>(MiniMap()->get_Pixels());
        pixels[std::size_t(60) * 120 + 60] = Scribble;
        GameWorld(game)->Services().RefreshMiniMap();
        return true;
    });
    road.Then("repainted", [&](GameController&) { return Centre(*MiniMap()) != Scribble; });
    road.Then("gumps.xml's kind 8 makes it again, large", [&](GameController& game) {
        pugi::xml_document document;
        pugi::xml_node saved = document.append_child("gump");
        MiniMap()->ToggleSize(true);
        MiniMap()->Save(saved);
        const GumpKinds::Kind* kind = GumpKinds::Shared().Find(8);
        EXPECT_TRUE(kind && kind->Create);
        if (!kind || !kind->Create)
            return true;
        MiniMap()->Dispose();
        const auto restored = std::dynamic_pointer_cast<MiniMapGump>(kind->Create(*GameWorld(game)));
        EXPECT_TRUE(restored);
        if (restored) {
            restored->Restore(saved);
            EXPECT_TRUE(restored->get_IsLarge());
            EXPECT_EQ(restored->Width, 220);
            EXPECT_TRUE(game.Context().GameWindows().IsOpen(IGameWindows::Kind::MiniMap, 0))
                << "the registry finds the restored window";
            restored->Dispose();
        }
        return true;
    });

    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
}

} // namespace
