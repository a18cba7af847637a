// The road of a press between two drawings: the production program logs into the local test shard,
// which asks for a ground target. The pointer rests on one bare tile until the world picks it, then
// moves to another right after a drawing; the updates run at the program's own pace (a frame's wait
// is a millisecond), several of them before the next drawing, and a press among them answers the
// target with the tile under the pointer at the press.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "app/GameContext.h"
#include "app/WorldViewRoad.h"
#include "game/Chunk.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/SelectedObject.h"
#include "game/World.h"
#include "game/managers/TargetManager.h"
#include "platform/Event.h"
#include "scenes/GameScene.h"
#include "support/PacketBuilder.h"
#include "support/SampleGameFolder.h"

namespace {

using TestSupport::PacketBuilder;
using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;
using Bytes = std::vector<std::uint8_t>;

// Bare tiles near the start, apart from each other and from the character.
constexpr Platform::Point LeftTile{SampleGameFolder::StartX - 2, SampleGameFolder::StartY};
constexpr Platform::Point UpperTile{SampleGameFolder::StartX, SampleGameFolder::StartY - 3};
constexpr std::uint32_t GroundCursor = 0x71;
// Updates the press waits after the move, none of them followed by a drawing.
constexpr int UpdatesBeforePress = 3;

std::uint16_t PressU16At(const Bytes& packet, std::size_t at) {
    return packet.size() < at + 2 ? 0 : std::uint16_t(packet[at] << 8 | packet[at + 1]);
}

class PressBetweenDrawsRoadTest : public AppTest::WorldViewRoadTest {
protected:
    PressBetweenDrawsRoadTest()
        : WorldViewRoadTest("press-between-draws-road", Account(TestLoginShard::Dressed("Ardan", false))) {}

    static Land* LandOf(GameController& game, Platform::Point tile) {
        World* world = GameWorld(game);
        const Chunk* chunk = world && world->Map ? world->Map->PeekChunk(tile.x, tile.y) : nullptr;
        for (GameObject* o = chunk ? chunk->GetHeadObject(tile.x % 8, tile.y % 8) : nullptr; o;
             o = o->TileNext)
            if (auto* land = dynamic_cast<Land*>(o))
                return land;
        return nullptr;
    }
    // The pointer on the middle of the tile's diamond, as it is drawn.
    bool PointAtTile(GameController& game, Platform::Point tile) {
        const Land* land = LandOf(game, tile);
        if (!land)
            return false;
        const Platform::Point at = InWindow(game, {land->ScreenPosition.X + 22, land->ScreenPosition.Y + 22});
        PointAt(game, at.x, at.y);
        return true;
    }
    // The ground tiles the shard heard in target answers.
    std::vector<Platform::Point> AnsweredTiles() const {
        std::vector<Platform::Point> tiles;
        for (const Bytes& reply : Received(0x6C))
            if (reply.size() >= 19 && reply[1] == 1)
                tiles.push_back({PressU16At(reply, 11), PressU16At(reply, 13)});
        return tiles;
    }
};

TEST_F(PressBetweenDrawsRoadTest, APressUpdatesAfterAMoveAnswersTheTileUnderTheNewPosition) {
    road.Then("the world is drawn", [this](GameController& game) {
        if (!LandOf(game, LeftTile) || !LandOf(game, UpperTile) || game.FrameCount < 10)
            return false;
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        shard.SendToGame(Connection(),
                         PacketBuilder::Fixed(0x6C).U8(1).U32(GroundCursor).U8(0).Zero(12).Build());
        return true;
    });
    int frames = 0;
    road.Then(
        "the pointer rests on the first tile until the world picks it", [&, this](GameController& game) {
            if (!GameWorld(game)->TargetManager->IsTargeting || !PointAtTile(game, LeftTile) || ++frames < 4)
                return false;
            return SceneOf(game).Selected().MouseOverObject == LandOf(game, LeftTile);
        });
    road.Then("the frames wait a millisecond, as the program's do", [this](GameController& game) {
        clock->stepPerRead = Platform::GameTime::TicksPerMillisecond / 10;
        game.Sleep = [this](int ms) {
            clock->now += std::int64_t(ms) * Platform::GameTime::TicksPerMillisecond;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        };
        return true;
    });
    // Each look runs inside an update; the drawing follows that update unless it was held back.
    road.Then("an update that a drawing follows", [](GameController& game) { return !game.SuppressedDraw; });
    int held = 0;
    bool drawnBetween = false;
    road.Then("the pointer moves to the second tile after the drawing", [&, this](GameController& game) {
        if (!game.SuppressedDraw)
            return false;
        held = 0;
        return PointAtTile(game, UpperTile);
    });
    road.Then("updates follow the pointer without a drawing", [&](GameController& game) {
        drawnBetween = drawnBetween || !game.SuppressedDraw;
        return ++held >= UpdatesBeforePress;
    });
    road.Then("a press answers the target", [&](GameController& game) {
        drawnBetween = drawnBetween || !game.SuppressedDraw;
        EXPECT_EQ(SceneOf(game).Selected().MousePosition, Mouse::Current().Position)
            << "the updates have followed the pointer";
        EXPECT_EQ(SceneOf(game).Selected().MouseOverObject, LandOf(game, LeftTile))
            << "the last drawing picked under the old position";
        Button(game, Platform::EventType::MouseButtonDown);
        Button(game, Platform::EventType::MouseButtonUp);
        return true;
    });
    road.Then("the shard hears a tile", [this](GameController&) { return !AnsweredTiles().empty(); });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    EXPECT_FALSE(drawnBetween) << "no drawing came between the move and the press";
    const std::vector<Platform::Point> tiles = AnsweredTiles();
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0], UpperTile) << "not the tile the pointer left, " << tiles[0].x << "," << tiles[0].y;
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
