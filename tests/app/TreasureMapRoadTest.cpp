// The treasure map in the running client: the local test shard's 0x90 opens the real map window,
// its pin message (0x56) puts a pin there, and the plotting button and a short click on the map
// send their messages back to the shard; an insane picture size opens nothing.
#include <gtest/gtest.h>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/MapGump.h"
#include "scenes/GameScene.h"
#include "support/LogCapture.h"
#include "ui/controls/HitBox.h"

namespace {

// Plays a treasure map's exchange between the running client and a local test shard, in both
// directions. OpenMap builds the shard's message, the steps on road wait for the window and its
// pin, and the last ones use the window's controls and wait for the answers. The bytes are
// compared after the run, in the order the shard got them, so the plotting button has to come
// before the click.
constexpr std::uint32_t MapItem = 0x40000077;

// Gives 19 bytes: seven fixed ones holding the serial 0x40000077, then six 16-bit values, high
// byte first. A width of 200 goes out as 0x00 0xC8, and 60000 as 0xEA 0x60.
std::vector<std::uint8_t> OpenMap(std::uint16_t width, std::uint16_t height) {
    std::vector<std::uint8_t> packet{0x90, 0x40, 0x00, 0x00, 0x77, 0x13, 0x9D};
    for (const std::uint16_t v : {std::uint16_t(100), std::uint16_t(100), std::uint16_t(300), std::uint16_t(300),
                                  width, height}) {
        packet.push_back(std::uint8_t(v >> 8));
        packet.push_back(std::uint8_t(v));
    }
    return packet;
}

class TreasureMapRoadTest : public AppTest::ShardRoadTest {
protected:
    TreasureMapRoadTest()
        : ShardRoadTest("treasure-map-road", Account(TestSupport::TestLoginShard::Dressed("Ardan", false))) {}
    static std::shared_ptr<MapGump> Map() {
        const auto windows = Windows();
        return windows ? windows->GetGump<MapGump>() : nullptr;
    }
    TestSupport::LogCapture log;
};

TEST_F(TreasureMapRoadTest, TheShardsMapOpensWithItsPinsAndThePlayersPlotReachesTheShard) {
    road.Then("in the world, the shard sends an insane map and then a map", [&](GameController& game) {
        GameScene* scene = game.Context().CurrentGameScene();
        if (!scene || !scene->IsLoaded() || !scene->get_World().Player)
            return false;
        // The oversized map goes first, so the client has to refuse it and still open the 200 x
        // 150 one; the log checked at the end proves the refusal.
        shard.SendToGame(0, OpenMap(60000, 60000));
        shard.SendToGame(0, OpenMap(200, 150));
        return true;
    });
    road.Then("the real map window opens", [&](GameController&) { return Map() != nullptr; });
    road.Then("the shard's pin reaches it", [&](GameController&) {
        if (Map()->get_Pins().empty()) {
            // Sent again at each try until a pin shows, so the window may get it more than once.
            shard.SendToGame(0, {0x56, 0x40, 0x00, 0x00, 0x77, 1, 0, 0, 30, 0, 40});
            return false;
        }
        return true;
    });
    road.Then("plotting and a click on the map reach the shard", [&](GameController&) {
        const auto map = Map();
        map->OnButtonClick(0);
        // Press and release follow each other in the same pass, which makes the click a short one.
        map->OnMouseDown(50, 60, MouseButtonType::Left);
        MouseEventArgs args{50, 60, MouseButtonType::Left};
        map->get_MapArea()->MouseUp.Raise(map->get_MapArea().get(), args);
        return true;
    });
    road.Then("the shard has both messages", [&](GameController&) { return Received(0x56).size() >= 2; });

    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
    const auto messages = Received(0x56);
    // Guards the two indexed reads below.
    ASSERT_GE(messages.size(), 2u);
    // As signed 16-bit values, 0xFFE8 is -24 and 0xFFE1 is -31.
    EXPECT_EQ(messages[0], (std::vector<std::uint8_t>{0x56, 0x40, 0x00, 0x00, 0x77, 6, 0, 0xFF, 0xE8, 0xFF, 0xE1}));
    // The click at 50, 60 reaches the shard as 55, 60: x is five higher, y unchanged.
    EXPECT_EQ(messages[1], (std::vector<std::uint8_t>{0x56, 0x40, 0x00, 0x00, 0x77, 1, 0, 0, 55, 0, 60}));
    EXPECT_TRUE(log.Contains("Map: a picture of 60000 x 60000 is refused")) << log.Text();
}

} // namespace
