// Walking routes on the road: in the production program logged into the local test shard, a script
// records a route along a walled lane of the sample map by walking it, the character's profile
// keeps it, and a later script walks it back with the path finder; the lane's door, closed in the
// meantime, is opened with one double click on the way and the walk goes on to the start.
#include <gtest/gtest.h>

#include "app/ClientAssistant.h"
#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "assistant/macros/AssistantRoutes.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Utf.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"

namespace {

using TestSupport::TestLoginShard;
using TestSupport::SampleGameFolder;

// A lane one tile wide along the water's edge at the bottom of the walkable land: walls to the north
// and at both ends, the water to the south, and a door in its middle.
constexpr std::uint16_t LaneY = SampleGameFolder::WalkableBottom - 1;
constexpr std::uint16_t LaneStart = 99;
constexpr std::uint16_t LaneEnd = 107;
constexpr std::uint16_t DoorX = 103;
constexpr std::uint32_t DoorSerial = 0x4F0000F0;

TestLoginShard::Options Lane() {
    TestLoginShard::Character character = TestLoginShard::Dressed("Ardan", false);
    character.x = LaneStart;
    character.y = LaneY;
    TestLoginShard::Options options = AppTest::ShardRoadTest::Account(std::move(character));
    options.assistantRules = TestLoginShard::AssistantRules();
    std::uint32_t serial = 0x4F000100;
    for (std::uint16_t x = LaneStart - 3; x <= LaneEnd + 3; ++x)
        options.worldPackets.push_back(
            TestLoginShard::GroundItem(serial++, SampleGameFolder::Wall, x, std::uint16_t(LaneY - 1), 0));
    for (const std::uint16_t x : {std::uint16_t(LaneStart - 3), std::uint16_t(LaneEnd + 3)})
        options.worldPackets.push_back(TestLoginShard::GroundItem(serial++, SampleGameFolder::Wall, x, LaneY, 0));
    TestLoginShard::Door door;
    door.serial = DoorSerial;
    door.x = DoorX;
    door.y = LaneY;
    door.isOpen = true;
    options.doors = {door};
    return options;
}

class AssistantRoutesRoadTest : public AppTest::ShardRoadTest {
protected:
    AssistantRoutesRoadTest() : ShardRoadTest("assistant-routes-road", Lane()) {}
    static VesmarAssistant& Assistant(GameController& game) { return game.Context().Assistant()->Get(); }
    static bool Start(GameController& game, const std::u16string& name, const std::u16string& text) {
        std::u16string error;
        EXPECT_TRUE(Assistant(game).StartScript(GameWorld(game), name, text, error)) << Utf::ToUtf8(error);
        return true;
    }
    static bool Finished(GameController& game) {
        return Assistant(game).get_Running() == 0 && Assistant(game).Runner().Reason == AssistantStop::Finished;
    }
    static bool At(GameController& game, std::uint16_t x) {
        const PlayerMobile& me = *GameWorld(game)->Player;
        return me.X == x && me.Y == LaneY && me.PendingSteps.IsEmpty();
    }
    std::size_t DoorUses() const {
        std::size_t uses = 0;
        for (const Bytes& packet : Received(0x06))
            if (packet == Bytes{0x06, 0x4F, 0x00, 0x00, 0xF0})
                ++uses;
        return uses;
    }
    static std::uint16_t DoorGraphic(GameController& game) {
        const Item* door = GameWorld(game)->FindItem(DoorSerial);
        return door ? door->Graphic : 0;
    }
};

TEST_F(AssistantRoutesRoadTest, ARecordedRouteIsWalkedBackAndTheClosedDoorOnTheWayIsOpenedOnce) {
    road.Then("the game scene in the lane, the door open", [](GameController& game) {
        return GameWorld(game) && game.Context().Assistant() && DoorGraphic(game) == 0x0676 &&
               At(game, LaneStart);
    });
    road.Then("a script walks the lane while it records", [](GameController& game) {
        return Start(game, u"Record",
                     u"recordroute lane\nwalkto " + Utf::ToUtf16(std::to_string(LaneEnd)) + u" " +
                         Utf::ToUtf16(std::to_string(LaneY)) + u"\nwhile walking\n  pause 50\nendwhile\nendroute");
    });
    road.Then("the route is kept in the character's profile", [](GameController& game) {
        if (!Finished(game))
            return false;
        EXPECT_TRUE(At(game, LaneEnd));
        // One point a tile, heights as the land gives them beside the water.
        const AssistantRoutes kept = AssistantRoutes::Load(Utf::ToUtf16(ProfileManager::Current->VesmarAssistantRoutes));
        EXPECT_EQ(kept.get_List().size(), 1u);
        if (kept.get_List().size() == 1) {
            const AssistantRoute& lane = kept.get_List()[0];
            EXPECT_EQ(lane.Name, u"lane");
            EXPECT_EQ(lane.Points.size(), std::size_t(LaneEnd - LaneStart + 1));
            EXPECT_EQ(lane.Points.front().X, LaneStart);
            EXPECT_EQ(lane.get_End().X, LaneEnd);
            EXPECT_EQ(lane.get_End().Y, LaneY);
        }
        return true;
    });
    road.Then("a script closes the door", [](GameController& game) { return Start(game, u"Close", u"useobject 0x4F0000F0"); });
    road.Then("the client sees the door closed", [](GameController& game) {
        return Finished(game) && DoorGraphic(game) == SampleGameFolder::Door;
    });
    road.Then("a script walks the route back", [](GameController& game) {
        return Start(game, u"Back", u"walkroute lane back");
    });
    road.Then("the walk ends at the route's start", [](GameController& game) {
        return Finished(game) && At(game, LaneStart);
    });
    road.Then("the door was opened with one double click on the way", [this](GameController& game) {
        EXPECT_EQ(DoorUses(), 2u) << "the script's and the walk's";
        EXPECT_TRUE(shard.Doors().at(0).isOpen);
        EXPECT_EQ(DoorGraphic(game), 0x0676);
        return true;
    });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
