// The world map's members in the running client: the open map asks the local test shard for the
// guild's positions, the shard's answers (0xF0) put a member's dot on the drawn map, and the next
// answer moves it.
#include <gtest/gtest.h>

#include <span>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "app/WorldMapPixels.h"
#include "game/GameActions.h"
#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/WorldMapEntityManager.h"
#include "gumps/LocationGoGump.h"
#include "gumps/MarkersManagerGump.h"
#include "gumps/controls/ContextMenuItemEntry.h"
#include "gumps/WorldMapGump.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/StbTextBox.h"
#include "platform/Texture2D.h"
#include "render/RenderTargets.h"
#include "scenes/GameScene.h"

namespace {

// One long scripted run of the client against the local shard. The first steps open the map and
// note the player's place, and the later ones send positions relative to it and read the drawn
// pixel back until the dot shows. Steps are retried while they return false, so every wait is a
// condition and not a fixed delay. The locals of the test carry the place and the resend counter
// from step to step.
constexpr std::uint32_t Member = 0x00000777;
// Red and blue are both 0x32, so the value compares the same whichever of the two comes first in a
// pixel.
constexpr std::uint32_t Lime = 0xFF32CD32;

// The shard's guild positions: one member at (x, y) of the facet with its hits.
std::vector<std::uint8_t> GuildPositions(std::uint16_t x, std::uint16_t y, std::uint8_t facet) {
    // Bytes 1 and 2 hold the place of the packet's length, which is known only once the rest is
    // written.
    std::vector<std::uint8_t> packet{0xF0, 0, 0, 0x02, 0x01};
    const auto u32 = [&packet](std::uint32_t v) {
        // Highest byte first: 0x00000777 is written as 00 00 07 77.
        for (int shift = 24; shift >= 0; shift -= 8)
            packet.push_back(std::uint8_t(v >> shift));
    };
    u32(Member);
    packet.insert(packet.end(), {std::uint8_t(x >> 8), std::uint8_t(x), std::uint8_t(y >> 8), std::uint8_t(y), facet, 90});
    u32(0);
    // The length counts the whole packet: 5 + 4 + 6 + 4 = 19 bytes, written as 00 13.
    packet[1] = std::uint8_t(packet.size() >> 8);
    packet[2] = std::uint8_t(packet.size());
    return packet;
}

class WorldMapMembersRoadTest : public AppTest::ShardRoadTest {
protected:
    WorldMapMembersRoadTest()
        : ShardRoadTest("worldmap-members-road", Account(TestSupport::TestLoginShard::Dressed("Ardan", false))) {}

    static World* GameWorld(GameController& game) {
        GameScene* scene = game.Context().CurrentGameScene();
        // Null until the scene is loaded and has a player. The first step waits on this, and the
        // later ones use the result without a check.
        return scene && scene->IsLoaded() && scene->get_World().Player ? &scene->get_World() : nullptr;
    }
    static std::shared_ptr<WorldMapGump> Map() {
        const auto windows = Windows();
        return windows ? windows->GetGump<WorldMapGump>() : nullptr;
    }
};

TEST_F(WorldMapMembersRoadTest, AGuildMembersPositionAnswerPutsItsDotOnTheOpenMapAndTheNextMovesIt) {
    std::uint16_t px = 0, py = 0;
    std::uint8_t facet = 0;
    int sent = 0;
    road.Then("in the world with the map open", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!world)
            return false;
        // A retry of this step runs the open action again, and the place is taken afresh each
        // time.
        GameActions::OpenWorldMap(*world);
        px = world->Player->X;
        py = world->Player->Y;
        facet = std::uint8_t(world->Map ? world->Map->Index : 0);
        return Map() != nullptr;
    });
    // Nothing is sent to the client before it has asked by itself, which proves that the open map
    // makes the request.
    road.Then("the map asks for the positions", [&](GameController&) { return !Received(0xF0).empty(); });
    road.Then("the shard's answer puts the member on the map", [&](GameController& game) {
        World* world = GameWorld(game);
        if (!world->WorldMapEntityManager->Entities.contains(Member)) {
            // The counter rises once per try, so the answer goes out on tries 1, 31, 61 and so on,
            // not in every frame.
            if (sent++ % 30 == 0) {
                shard.SendToGame(0, {0xF0, 0x00, 0x04, 0x00});
                shard.SendToGame(0, GuildPositions(px + 12, py, facet));
            }
            return false;
        }
        // The entity can be known before a frame with its dot is drawn, so a wrong pixel means
        // another try, not a failure.
        if (AppTest::MemberPixel(game, *Map(), *world, px + 12, py) != Lime)
            return false;
        // The next step shares this counter; from 0 its first try sends the new position at once.
        sent = 0;
        return true;
    });
    road.Then("the next answer moves the dot", [&](GameController& game) {
        World* world = GameWorld(game);
        // A member not heard of for a while leaves the map; a slow run may get there first.
        const auto& entities = world->WorldMapEntityManager->Entities;
        const auto entity = entities.find(Member);
        // A missing entity and one still at the old row are handled alike: the position is sent
        // again, which both restores and moves the member.
        if (entity == entities.end() || entity->second.Y != py + 12) {
            if (sent++ % 30 == 0)
                shard.SendToGame(0, GuildPositions(px, py + 12, facet));
            return false;
        }
        // Both places are read: the dot must be at the new one and gone from the old one, so a
        // second dot left behind would not pass.
        return AppTest::MemberPixel(game, *Map(), *world, px, py + 12) == Lime &&
               AppTest::MemberPixel(game, *Map(), *world, px + 12, py) != Lime;
    });

    road.Then("the menu opens the markers manager and the go-to dialog, which moves the map", [&](GameController&) {
        const auto map = Map();
        // The menu entries are run through their actions, without a click; at() throws if an entry
        // is not in the menu.
        map->Options.at("markers_manager")->Action();
        map->Options.at("goto_location")->Action();
        const auto manager = Windows()->GetGump<MarkersManagerGump>();
        const auto dialog = Windows()->GetGump<LocationGoGump>();
        EXPECT_TRUE(manager && dialog);
        // The expectation above has already recorded the failure; returning true ends the step
        // without touching a null window or trying again.
        if (!manager || !dialog)
            return true;
        EXPECT_EQ(manager->FindControls<Game::UI::Controls::NiceButton>().size(), 1u) << "the user markers file";
        dialog->TextBox->set_Text(u"1600, 1250");
        dialog->OnKeyboardReturn(0, u"");
        // The typed "1600, 1250" must become the centre x = 1600, y = 1250.
        EXPECT_EQ(map->Center, (Platform::Point{1600, 1250}));
        EXPECT_TRUE(map->get_FreeView());
        return true;
    });

    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
}

} // namespace
