// The shard's live map in the running client over the local test shard: its identifier and map
// definition move the world onto copies of the map in the user's data folder, and a block of land it
// sends later changes the ground under the player, on the map and in the drawn world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "game/Chunk.h"
#include "game/EldmoorLive.h"
#include "game/GameObject.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "platform/RenderTarget2D.h"
#include "render/RenderTargets.h"
#include "support/SampleGameFolder.h"
#include "support/ScopedVariable.h"

namespace {

using TestSupport::SampleGameFolder;
using Bytes = std::vector<std::uint8_t>;

void PutU16(Bytes& out, std::uint16_t value) {
    out.push_back(std::uint8_t(value >> 8));
    out.push_back(std::uint8_t(value));
}
void PutU32(Bytes& out, std::uint32_t value) {
    PutU16(out, std::uint16_t(value >> 16));
    PutU16(out, std::uint16_t(value));
}

// 0x3F: the 15-byte head (its length field the message's size) and the body.
Bytes LiveMessage(std::uint8_t command, std::uint32_t count, const Bytes& body) {
    Bytes out = {0x3F, 0, 0};
    PutU32(out, 0);
    PutU32(out, count);
    PutU16(out, 0);
    out.push_back(command);
    out.push_back(0);
    out.insert(out.end(), body.begin(), body.end());
    out[1] = std::uint8_t(out.size() >> 8);
    out[2] = std::uint8_t(out.size());
    return out;
}
// Command 2: the shard's folder name, padded to the shortest message.
Bytes Identifier(const std::string& name) {
    Bytes body(name.begin(), name.end());
    body.resize(28, 0);
    return LiveMessage(0x02, 0, body);
}
// Command 1: one definition, map 0 at its full size (9 bytes, announced as two 7-byte records).
Bytes MapZeroDefinition() {
    Bytes body = {0};
    for (std::uint16_t side : {7168, 4096, 7168, 4096})
        PutU16(body, side);
    return LiveMessage(0x01, 2, body);
}
// 0x40: the 64 cells of a block of map 0, each the graphic (as the map file stores it) and height 0.
Bytes Terrain(std::uint32_t block, std::uint16_t graphic) {
    Bytes out = {0x40};
    PutU32(out, block);
    for (int cell = 0; cell < 64; ++cell) {
        out.push_back(std::uint8_t(graphic));
        out.push_back(std::uint8_t(graphic >> 8));
        out.push_back(0);
    }
    out.resize(200, 0);
    out.push_back(0);
    return out;
}

class LiveMapRoadTest : public AppTest::ShardRoadTest {
protected:
    LiveMapRoadTest()
        : ShardRoadTest("live-map-road", Account(TestSupport::TestLoginShard::Dressed("Ardan", false))) {}

    // The land of the tile under the player.
    static const Land* LandUnderPlayer(World& world) {
        const std::int32_t x = world.Player->X, y = world.Player->Y;
        Chunk* chunk = world.Map ? world.Map->GetChunk((x / 8) * 512 + y / 8) : nullptr;
        for (GameObject* o = chunk ? chunk->GetHeadObject(x % 8, y % 8) : nullptr; o; o = o->TileNext)
            if (const auto* land = dynamic_cast<const Land*>(o))
                return land;
        return nullptr;
    }
    static std::vector<std::uint32_t> WorldPixels(GameController& game) {
        Platform::RenderTarget2D* target = game.get_RenderTargets().WorldTarget();
        if (!target)
            return {};
        std::vector<std::uint32_t> pixels(std::size_t(target->Width() * target->Height()));
        target->GetData(std::span(pixels));
        return pixels;
    }
};

TEST_F(LiveMapRoadTest, TheShardsMapDefinitionAndLandBlockChangeTheDrawnGround) {
    TestSupport::ScopedVariable data("XDG_DATA_HOME", (folder / "data").string());
    const std::uint32_t block = (SampleGameFolder::StartX / 8) * 512 + SampleGameFolder::StartY / 8;
    std::vector<std::uint32_t> before;
    int frames = 0;
    road.Then("in the world on the sample ground, drawn", [&](GameController& game) {
        World* world = GameWorld(game);
        const Land* land = world ? LandUnderPlayer(*world) : nullptr;
        if (!land || ++frames < 30)
            return false;
        EXPECT_NE(land->BaseGraphic, SampleGameFolder::Water);
        before = WorldPixels(game);
        EXPECT_FALSE(before.empty());
        shard.SendToGame(0, Identifier("roadshard"));
        shard.SendToGame(0, MapZeroDefinition());
        return true;
    });
    road.Then("the world is on the shard's copies; its land block follows", [&](GameController&) {
        const EldmoorLive* live = EldmoorLive::get_Current();
        if (!live || !live->HasFiles(0))
            return false;
        EXPECT_EQ(live->get_ShardPath(), folder / "data" / "roadshard");
        shard.SendToGame(0, Terrain(block, SampleGameFolder::Water));
        return true;
    });
    road.Then("the ground under the player is water", [&](GameController& game) {
        const Land* land = LandUnderPlayer(*GameWorld(game));
        return land && land->BaseGraphic == SampleGameFolder::Water;
    });
    int settled = 0;
    road.Then("and the drawn world has changed", [&](GameController& game) {
        if (++settled < 30)
            return false;
        const std::vector<std::uint32_t> after = WorldPixels(game);
        EXPECT_EQ(after.size(), before.size());
        std::size_t changed = 0;
        for (std::size_t i = 0; i < std::min(after.size(), before.size()); ++i)
            changed += after[i] != before[i];
        // A whole block of 8 x 8 tiles, 44 pixels each way.
        EXPECT_GT(changed, 2000u);
        return true;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
    // The copy holds the block's new land, in the file's own byte order.
    std::ifstream copy(folder / "data" / "roadshard" / "map0.mul", std::ios::binary);
    ASSERT_TRUE(copy);
    copy.seekg(std::streamoff(block) * 196 + 4);
    char cell[3] = {};
    copy.read(cell, 3);
    EXPECT_EQ(std::uint8_t(cell[0]) | std::uint8_t(cell[1]) << 8, SampleGameFolder::Water);
}

} // namespace
