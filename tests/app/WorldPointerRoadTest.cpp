// The roads of the pointer over the world: the production program logs into the local test shard,
// which shows a neighbour, a coin and a brazier beside the character. The pointer is moved through
// the mouse device and the window's events only. A ground target answers the tile under the
// pointer, also through a zoomed camera; a house being placed shows its preview on the tile under
// the pointer; the camera, and the circle of transparency through it, follow the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "app/GameContext.h"
#include "app/WorldViewRoad.h"
#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/Chunk.h"
#include "game/House.h"
#include "game/ITextureCaches.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/TextContainer.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "game/WorldServices.h"
#include "game/managers/HouseManager.h"
#include "game/managers/TargetManager.h"
#include "platform/Event.h"
#include "platform/Game.h"
#include "platform/Matrix.h"
#include "platform/RenderTarget2D.h"
#include "render/RenderTargets.h"
#include "scenes/GameScene.h"
#include "support/PacketBuilder.h"
#include "support/SampleGameFolder.h"
#include "ui/Mouse.h"

namespace {

using TestSupport::PacketBuilder;
using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t Coin = 0x4F000C01;
constexpr std::uint32_t PointerBrazier = 0x4F000C02;
constexpr std::uint16_t PointerStartX = SampleGameFolder::StartX;
constexpr std::uint16_t PointerStartY = SampleGameFolder::StartY;
// Bare tiles near the start: no static, item or mobile on them.
constexpr Platform::Point FirstTile{PointerStartX - 2, PointerStartY};
constexpr Platform::Point SecondTile{PointerStartX, PointerStartY - 3};

TestLoginShard::Options PointerNeighbourhood() {
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    options.mobiles = {TestLoginShard::SampleMobile()};
    options.worldPackets = {
        TestLoginShard::GroundItem(Coin, SampleGameFolder::GoldCoin, PointerStartX, PointerStartY + 2, 0),
        TestLoginShard::GroundItem(PointerBrazier, SampleGameFolder::Brazier, PointerStartX - 2, PointerStartY - 3, 0)};
    return options;
}

// A target cursor of the shard (0x6C): kind 0 an object, 1 the ground.
Bytes TargetCursor(std::uint8_t kind, std::uint32_t id) {
    return PacketBuilder::Fixed(0x6C).U8(kind).U32(id).U8(0).Zero(12).Build();
}

// The shard's house placement (0x99) of the multi, without offsets.
Bytes PlaceHouse(std::uint32_t id, std::uint16_t multi) {
    return PacketBuilder::Fixed(0x99)
        .U8(1)
        .U32(id)
        .Zero(12)
        .U16(multi)
        .U16(0)
        .U16(0)
        .U16(0)
        .U16(0)
        .Zero(2)
        .Build();
}

std::uint16_t U16At(const Bytes& packet, std::size_t at) {
    return packet.size() < at + 2 ? 0 : std::uint16_t(packet[at] << 8 | packet[at + 1]);
}

class WorldPointerRoadTest : public AppTest::WorldViewRoadTest {
protected:
    WorldPointerRoadTest() : WorldViewRoadTest("world-pointer-road", PointerNeighbourhood()) {}
    // The land of a tile as the world drew it last.
    static Land* LandAt(GameController& game, Platform::Point tile) {
        World* world = GameWorld(game);
        if (!world || !world->Map)
            return nullptr;
        const Chunk* chunk = world->Map->PeekChunk(tile.x, tile.y);
        if (!chunk)
            return nullptr;
        for (GameObject* o = chunk->GetHeadObject(tile.x % 8, tile.y % 8); o; o = o->TileNext)
            if (auto* land = dynamic_cast<Land*>(o))
                return land;
        return nullptr;
    }
    // The pointer on the middle of the tile's diamond, as it is drawn.
    bool PointAtTile(GameController& game, Platform::Point tile) {
        const Land* land = LandAt(game, tile);
        if (!land)
            return false;
        const Platform::Point at = InWindow(game, {land->ScreenPosition.X + 22, land->ScreenPosition.Y + 22});
        PointAt(game, at.x, at.y);
        return true;
    }
    // A second of game time, so that the next press pairs with nothing before it.
    void Pause() { clock->now += 1000 * Platform::GameTime::TicksPerMillisecond; }
    void Click(GameController& game) {
        Button(game, Platform::EventType::MouseButtonDown);
        Button(game, Platform::EventType::MouseButtonUp);
    }
    // The target replies (0x6C) that named a tile: (x, y) of each.
    std::vector<Platform::Point> TargetedTiles() const {
        std::vector<Platform::Point> tiles;
        for (const Bytes& reply : Received(0x6C))
            if (reply.size() >= 19 && reply[1] == 1)
                tiles.push_back({U16At(reply, 11), U16At(reply, 13)});
        return tiles;
    }
    // The pointer on the middle of the object as the world drew it last: a mobile's frame, an item's
    // art.
    bool PointAtObject(GameController& game, GameObject& object) {
        const std::optional<Platform::Point> window = AppTest::ObjectInWindow(game, object);
        if (window)
            PointAt(game, window->x, window->y);
        return window.has_value();
    }
    // The pointer rests on the object until the world finds it under the pointer.
    bool Over(GameController& game, GameObject& object) {
        const bool pointed = PointAtObject(game, object);
        return pointed && SceneOf(game).Selected().MouseOverObject == &object;
    }
    static long Count(const std::vector<std::uint32_t>& serials, std::uint32_t serial) {
        return std::count(serials.begin(), serials.end(), serial);
    }
    bool Ready(GameController& game) const {
        World* world = GameWorld(game);
        return world && world->FindMobile(neighbour.serial) && world->FindItem(Coin) &&
               world->FindItem(PointerBrazier) && LandAt(game, FirstTile) && LandAt(game, SecondTile);
    }

    // The world with the neighbour, the coin and the brazier drawn, and a pause after the last press.
    void EnterWorld() {
        road.Then("the world with the neighbour, the coin and the brazier", [this](GameController& game) {
            if (!Ready(game) || game.FrameCount < 10)
                return false;
            Pause();
            return true;
        });
    }

    const TestLoginShard::Mobile neighbour = TestLoginShard::SampleMobile();
};

TEST_F(WorldPointerRoadTest, AGroundTargetAnswersTheTileUnderThePointerThroughTheCamera) {
    road.Then("the world with the neighbour, the coin and the brazier", [this](GameController& game) {
        if (!Ready(game))
            return false;
        Pause();
        shard.SendToGame(Connection(), TargetCursor(1, 0x51));
        return true;
    });
    // Two tiles apart: the pointer reaches the world through the camera.
    for (const auto& aim : {std::pair{FirstTile, 1.0f}, std::pair{SecondTile, 1.0f}}) {
        const Platform::Point tile = aim.first;
        const float zoom = aim.second;
        int frames = 0;
        road.Then("the pointer rests on a bare tile under the ground target",
                  [=, this](GameController& game) mutable {
                      World* world = GameWorld(game);
                      if (!world->TargetManager->IsTargeting)
                          return false;
                      SceneOf(game).Camera.set_Zoom(zoom);
                      // A few frames: the picking runs in the world's drawing.
                      return PointAtTile(game, tile) && ++frames > 3;
                  });
        road.Then("a click answers the target", [this](GameController& game) {
            Click(game);
            return true;
        });
        road.Then("the shard hears the tile", [this, tile](GameController& game) {
            const std::vector<Platform::Point> tiles = TargetedTiles();
            if (tiles.empty() || tiles.back() != tile)
                return false;
            SceneOf(game).Camera.set_Zoom(1.0f);
            Pause();
            shard.SendToGame(Connection(), TargetCursor(1, 0x52));
            return true;
        });
    }
    road.Then("the third cursor is put away", [](GameController& game) {
        if (!GameWorld(game)->TargetManager->IsTargeting)
            return false;
        GameWorld(game)->TargetManager->CancelTarget();
        return true;
    });

    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    // Two positions, two tiles: each the one the pointer was on (the cancel of the third follows).
    const std::vector<Platform::Point> tiles = TargetedTiles();
    ASSERT_GE(tiles.size(), 2u);
    EXPECT_EQ(tiles[0], FirstTile);
    EXPECT_EQ(tiles[1], SecondTile);
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(WorldPointerRoadTest, AMoveAndAPressInOneFrameAnswerTheTargetWithTheTileUnderTheNewPosition) {
    EnterWorld();
    road.Then("the shard asks for a ground target", [this](GameController&) {
        shard.SendToGame(Connection(), TargetCursor(1, 0x53));
        return true;
    });
    int frames = 0;
    road.Then("the pointer rests on the first tile", [&](GameController& game) {
        if (!GameWorld(game)->TargetManager->IsTargeting || !PointAtTile(game, FirstTile) || ++frames < 4)
            return false;
        return SceneOf(game).Selected().MouseOverObject == LandAt(game, FirstTile);
    });
    road.Then("a jump to the second tile and a click reach the window in one batch", [this](GameController&
                                                                                                game) {
        const Land* land = LandAt(game, SecondTile);
        if (!land)
            return false;
        Pause();
        // The device is at the new place before the next frame's events; the frame drawn in between
        // still picked under the old one.
        const Platform::Point at = InWindow(game, {land->ScreenPosition.X + 22, land->ScreenPosition.Y + 22});
        mouse->inWindow = mouse->onDesktop = {float(at.x), float(at.y)};
        for (const std::uint32_t type :
             {Platform::EventType::MouseMotion, Platform::EventType::MouseButtonDown,
              Platform::EventType::MouseButtonUp}) {
            Platform::Event event;
            event.type = type;
            event.button = type == Platform::EventType::MouseMotion ? 0 : 1;
            event.x = float(at.x);
            event.y = float(at.y);
            EXPECT_TRUE(Platform::Game::PushEvent(event));
        }
        return true;
    });
    road.Then("the shard hears a tile", [this](GameController&) { return !TargetedTiles().empty(); });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    const std::vector<Platform::Point> tiles = TargetedTiles();
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0], SecondTile) << "not the tile the pointer left, " << tiles[0].x << "," << tiles[0].y;
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(WorldPointerRoadTest, TheHousePreviewAndTheCameraFollowThePointer) {
    Platform::Rectangle view;
    int frames = 0;
    road.Then("the world with the neighbour, the coin and the brazier", [&, this](GameController& game) {
        if (!Ready(game) || game.FrameCount < 10)
            return false;
        view = SceneOf(game).Camera.Bounds;
        return true;
    });
    road.Then("the shard asks for a house to be placed", [this](GameController&) {
        shard.SendToGame(Connection(), PlaceHouse(0x53, SampleGameFolder::HouseMulti));
        return true;
    });
    road.Then("the placement cursor is up",
              [](GameController& game) { return GameWorld(game)->TargetManager->IsPlacingMulti(); });
    for (const Platform::Point tile : {FirstTile, SecondTile}) {
        road.Then("the house preview stands on the tile under the pointer", [=, this](GameController& game) {
            if (!PointAtTile(game, tile))
                return false;
            const std::shared_ptr<Item>& preview = SceneOf(game).MultiPreview;
            if (!preview || preview->X != tile.x || preview->Y != tile.y)
                return false;
            House* house = GameWorld(game)->HouseManager->TryGetHouse(0);
            EXPECT_TRUE(house && !house->Components.empty());
            return true;
        });
    }
    road.Then("the cursor is put away and the preview with it", [](GameController& game) {
        if (GameWorld(game)->TargetManager->IsTargeting)
            GameWorld(game)->TargetManager->CancelTarget();
        return !SceneOf(game).MultiPreview;
    });

    std::vector<std::pair<Platform::Point, Platform::Point>> followed;
    for (const Platform::Point into : {Platform::Point{40, 50}, Platform::Point{300, 200}}) {
        road.Then("the camera follows the pointer", [&, into](GameController& game) {
            const Platform::Point at{view.x + into.x, view.y + into.y};
            PointAt(game, at.x, at.y);
            if (++frames < 3)
                return false;
            EXPECT_EQ(SceneOf(game).Camera.Mouse, at);
            followed.push_back({at, SceneOf(game).Selected().TranslatedMousePosition});
            frames = 0;
            return true;
        });
    }
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    // The circle of transparency reads the pointer in the world view's pixels (without zoom, the
    // pointer less the view's corner).
    ASSERT_EQ(followed.size(), 2u);
    for (const auto& [at, world] : followed)
        EXPECT_EQ(world, (Platform::Point{at.x - view.x, at.y - view.y}));
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(WorldPointerRoadTest, TheHousePreviewStaysOnTheBareTileUnderThePointerAndAClickAnswersThatTile) {
    EnterWorld();
    road.Then("the shard asks for a house to be placed", [this](GameController&) {
        shard.SendToGame(Connection(), PlaceHouse(0x54, SampleGameFolder::HouseMulti));
        return true;
    });
    road.Then("the placement cursor is up",
              [](GameController& game) { return GameWorld(game)->TargetManager->IsPlacingMulti(); });
    // Where the preview stood in each frame while the pointer rested, once it first stood on the tile.
    std::vector<Platform::Point> stood;
    std::int32_t firstFrame = 0;
    road.Then("the pointer rests on a bare tile for many frames", [&, this](GameController& game) {
        if (!PointAtTile(game, FirstTile))
            return false;
        const std::shared_ptr<Item>& preview = SceneOf(game).MultiPreview;
        if (!preview || (stood.empty() && Platform::Point{preview->X, preview->Y} != FirstTile))
            return false;
        if (stood.empty())
            firstFrame = game.FrameCount;
        stood.push_back({preview->X, preview->Y});
        return game.FrameCount - firstFrame >= 30;
    });
    road.Then("a click answers the placement", [this](GameController& game) {
        Click(game);
        return true;
    });
    road.Then("the shard hears a tile", [this](GameController&) { return !Received(0x6C).empty(); });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    for (const Platform::Point at : stood)
        ASSERT_EQ(at, FirstTile) << "the preview left the tile under the pointer";
    const std::vector<Bytes> answers = Received(0x6C);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0][1], 1) << "a position";
    EXPECT_EQ((Platform::Point{U16At(answers[0], 11), U16At(answers[0], 13)}), FirstTile);
    EXPECT_EQ(U16At(answers[0], 17), 0) << "the land, not a piece of the preview";
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(WorldPointerRoadTest, AClickOnTheCoinAsksItsNameAfterTheDoubleClickTimeAndADoubleClickUsesIt) {
    EnterWorld();
    road.Then("the pointer rests on the coin",
              [this](GameController& game) { return Over(game, *GameWorld(game)->FindItem(Coin)); });
    road.Then("a click on it", [this](GameController& game) {
        Click(game);
        EXPECT_EQ(Count(SerialsIn(0x09), Coin), 0) << "the name waits for the double-click time";
        return true;
    });
    road.Then("the shard is asked the coin's name", [this](GameController&) {
        // The mobiles' names are asked as they come in view; the coin's only after the click.
        if (Count(SerialsIn(0x09), Coin) == 0)
            return false;
        EXPECT_EQ(Count(SerialsIn(0x06), Coin), 0) << "one click uses nothing";
        Pause();
        return true;
    });
    road.Then("the pointer still on the coin",
              [this](GameController& game) { return Over(game, *GameWorld(game)->FindItem(Coin)); });
    road.Then("a double click on it", [this](GameController& game) {
        Click(game);
        Click(game);
        return true;
    });
    road.Then("the shard hears the coin used",
              [this](GameController&) { return Count(SerialsIn(0x06), Coin) > 0; });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    // The double click asks no name, and uses the coin once.
    EXPECT_EQ(Count(SerialsIn(0x09), Coin), 1);
    EXPECT_EQ(Count(SerialsIn(0x06), Coin), 1);
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(WorldPointerRoadTest, AClickOnTheNeighbourAsksItsNameAfterTheDoubleClickTime) {
    long asked = 0;
    EnterWorld();
    road.Then("the pointer rests on the neighbour", [this](GameController& game) {
        return Over(game, *GameWorld(game)->FindMobile(neighbour.serial));
    });
    road.Then("a click on it", [&, this](GameController& game) {
        // Its name was asked as it came in view.
        asked = Count(SerialsIn(0x09), neighbour.serial);
        Click(game);
        EXPECT_EQ(Count(SerialsIn(0x09), neighbour.serial), asked)
            << "the name waits for the double-click time";
        return true;
    });
    road.Then("the shard is asked the neighbour's name",
              [&, this](GameController&) { return Count(SerialsIn(0x09), neighbour.serial) > asked; });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    EXPECT_EQ(Count(SerialsIn(0x09), neighbour.serial), asked + 1);
    EXPECT_EQ(Count(SerialsIn(0x06), neighbour.serial), 0) << "one click opens nothing";
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(WorldPointerRoadTest, TheButtonHeldOnTheCoinLiftsIt) {
    EnterWorld();
    road.Then("the pointer rests on the coin",
              [this](GameController& game) { return Over(game, *GameWorld(game)->FindItem(Coin)); });
    road.Then("the button goes down on it and stays", [](GameController& game) {
        Button(game, Platform::EventType::MouseButtonDown);
        return true;
    });
    road.Then("the shard hears the coin lifted", [this](GameController& game) {
        const std::vector<std::uint32_t> lifted = SerialsIn(0x07);
        if (lifted.empty())
            return false;
        EXPECT_EQ(lifted, std::vector<std::uint32_t>{Coin});
        EXPECT_EQ(Count(SerialsIn(0x06), Coin), 0) << "held, not used";
        Button(game, Platform::EventType::MouseButtonUp);
        return true;
    });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
