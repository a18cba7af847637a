// The roads of the pointer over the world: the production program logs into the local test shard,
// which shows a neighbour, a coin and a brazier beside the character. The pointer is moved through
// the mouse device and the window's events only; what the program picks under it is its own. A
// ground target answers the tile under the pointer, a click on the neighbour asks its name once the
// double-click time is over, a double click uses the coin and holding the button on it lifts it.
// The second road looks at what is drawn: the neighbour's speech over its head, its health line,
// the brazier's flames, the preview of a house being placed and the camera's pointer.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/House.h"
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
#include "game/managers/HouseManager.h"
#include "game/managers/TargetManager.h"
#include "platform/Event.h"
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
constexpr std::uint32_t Brazier = 0x4F000C02;
constexpr std::uint16_t StartX = SampleGameFolder::StartX;
constexpr std::uint16_t StartY = SampleGameFolder::StartY;
// Bare tiles near the start: no static, item or mobile on them.
constexpr Platform::Point FirstTile{StartX - 2, StartY};
constexpr Platform::Point SecondTile{StartX, StartY - 3};

TestLoginShard::Options Neighbourhood() {
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    options.mobiles = {TestLoginShard::SampleMobile()};
    options.worldPackets = {
        TestLoginShard::GroundItem(Coin, SampleGameFolder::GoldCoin, StartX, StartY + 2, 0),
        TestLoginShard::GroundItem(Brazier, SampleGameFolder::Brazier, StartX - 2, StartY - 3, 0)};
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

// The mobile's hits (0xA1).
Bytes Hits(std::uint32_t serial, std::uint16_t max, std::uint16_t now) {
    return PacketBuilder::Fixed(0xA1).U32(serial).U16(max).U16(now).Build();
}

std::uint32_t U32At(const Bytes& packet, std::size_t at) {
    return packet.size() < at + 4 ? 0
                                  : std::uint32_t(packet[at]) << 24 | std::uint32_t(packet[at + 1]) << 16 |
                                        std::uint32_t(packet[at + 2]) << 8 | packet[at + 3];
}
std::uint16_t U16At(const Bytes& packet, std::size_t at) {
    return packet.size() < at + 2 ? 0 : std::uint16_t(packet[at] << 8 | packet[at + 1]);
}

class WorldPointerRoadTest : public AppTest::ShardRoadTest {
protected:
    WorldPointerRoadTest() : ShardRoadTest("world-pointer-road", Neighbourhood()) {}
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ShardRoadTest::SetUp();
    }

    // The game connection the shard plays to.
    std::size_t Connection() const {
        std::size_t connection = 0;
        for (const TestLoginShard::Packet& p : shard.Packets())
            if (p.server == TestLoginShard::Server::Game)
                connection = p.connection;
        return connection;
    }
    static GameScene& SceneOf(GameController& game) { return *game.Context().CurrentGameScene(); }
    // Where a point of the world view's pixels lies in the window, through the camera.
    static Platform::Point InWindow(GameController& game, Platform::Point world) {
        ::Camera& camera = SceneOf(game).Camera;
        const Platform::Vector2 at = Platform::Matrix::Transform(
            Platform::Vector2{float(world.x), float(world.y)}, camera.ViewMatrix());
        return {camera.Bounds.x + int(at.x), camera.Bounds.y + int(at.y)};
    }
    // The land of a tile as the world drew it last.
    static Land* LandAt(GameController& game, Platform::Point tile) {
        World* world = GameWorld(game);
        if (!world || !world->Map)
            return nullptr;
        for (GameObject* o = world->Map->GetHeadObject(tile.x, tile.y); o; o = o->TileNext)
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
    // Moves the pointer a point a frame over the area where the object is drawn until the program
    // picks it; true once it stays under the resting pointer (the pick trails the pointer a frame).
    bool HoverOver(GameController& game, const GameObject& object, int& tried) {
        if (SelectedObject::MouseOverObject == &object)
            return ++still_ >= 2;
        still_ = 0;
        const int dx = -18 + (tried % 13) * 3;
        const int dy = 10 - (tried / 13) * 3;
        ++tried;
        if (tried > 13 * 20)
            tried = 0;
        const Platform::Point at =
            InWindow(game, {object.ScreenPosition.X + 22 + dx, object.ScreenPosition.Y + 22 + dy});
        PointAt(game, at.x, at.y);
        return false;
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
    // The serials of the packets of that id (the single click 0x09, the use 0x06, the lift 0x07).
    std::vector<std::uint32_t> Serials(std::uint8_t id) const {
        std::vector<std::uint32_t> serials;
        for (const Bytes& packet : Received(id))
            serials.push_back(U32At(packet, 1) & 0x7FFFFFFF);
        return serials;
    }
    static std::vector<std::uint32_t> Pixels(Platform::RenderTarget2D* target, Platform::Rectangle area) {
        std::vector<std::uint32_t> pixels(std::size_t(area.width * area.height));
        target->GetData(area, std::span(pixels));
        return pixels;
    }
    static std::size_t Changed(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        std::size_t changed = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            changed += a[i] != b[i];
        return changed;
    }
    bool Ready(GameController& game) const {
        World* world = GameWorld(game);
        return world && world->FindMobile(neighbour.serial) && world->FindItem(Coin) &&
               world->FindItem(Brazier) && LandAt(game, FirstTile) && LandAt(game, SecondTile);
    }

    const TestLoginShard::Mobile neighbour = TestLoginShard::SampleMobile();
    int still_ = 0;
};

TEST_F(WorldPointerRoadTest, TheGroundTargetClicksAndTheHeldButtonActOnWhatIsUnderThePointer) {
    road.Then("the world with the neighbour, the coin and the brazier", [this](GameController& game) {
        if (!Ready(game))
            return false;
        Pause();
        shard.SendToGame(Connection(), TargetCursor(1, 0x51));
        return true;
    });
    // The second time through a zoomed-out camera: the pointer reaches the world through it.
    for (const auto& aim : {std::pair{FirstTile, 1.0f}, std::pair{SecondTile, 1.5f}}) {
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
    road.Then("the third cursor is put away", [this](GameController& game) {
        if (!GameWorld(game)->TargetManager->IsTargeting)
            return false;
        GameWorld(game)->TargetManager->CancelTarget();
        return true;
    });

    int tried = 0;
    std::uint32_t clickedAt = 0;
    road.Then("the pointer finds the neighbour", [&, this](GameController& game) {
        return HoverOver(game, *GameWorld(game)->FindMobile(neighbour.serial), tried);
    });
    road.Then("a single click on it", [&, this](GameController& game) {
        Pause();
        Click(game);
        clickedAt = FrameClock::Now;
        return true;
    });
    std::uint32_t namedAt = 0;
    road.Then("the neighbour's name is asked", [&, this](GameController&) {
        for (const std::uint32_t serial : Serials(0x09))
            if (serial == neighbour.serial) {
                namedAt = FrameClock::Now;
                return true;
            }
        return false;
    });

    tried = 0;
    road.Then("the pointer finds the coin", [&, this](GameController& game) {
        return HoverOver(game, *GameWorld(game)->FindItem(Coin), tried);
    });
    road.Then("a double click on the coin", [&, this](GameController& game) {
        Pause();
        Click(game);
        Click(game);
        return true;
    });
    road.Then("the shard is asked to use the coin", [this](GameController&) {
        for (const std::uint32_t serial : Serials(0x06))
            if (serial == Coin)
                return true;
        return false;
    });
    std::uint32_t pressedAt = 0;
    road.Then("the button goes down on the coin and stays", [&, this](GameController& game) {
        Pause();
        if (SelectedObject::MouseOverObject != GameWorld(game)->FindItem(Coin))
            return false;
        Button(game, Platform::EventType::MouseButtonDown);
        pressedAt = FrameClock::Now;
        return true;
    });
    std::uint32_t liftedAt = 0;
    road.Then("holding it lifts the coin", [&, this](GameController& game) {
        for (const std::uint32_t serial : Serials(0x07))
            if (serial == Coin) {
                liftedAt = FrameClock::Now;
                EXPECT_TRUE(game.Context().Hold().IsHeld);
                EXPECT_EQ(game.Context().Hold().Serial, Coin);
                return true;
            }
        return false;
    });
    road.Then("the button comes up", [this](GameController& game) {
        Button(game, Platform::EventType::MouseButtonUp);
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
    EXPECT_GE(namedAt - clickedAt, GameScene::DelayedClickTime) << "the name waits for the double-click time";
    for (const std::uint32_t serial : Serials(0x09))
        EXPECT_NE(serial, Coin) << "a double click asks no name";
    EXPECT_GE(liftedAt - pressedAt, GameScene::PickUpHoldTime);
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(WorldPointerRoadTest, SpeechHealthLinesFlamesAndTheHousePreviewAreDrawnWhereTheyBelong) {
    std::vector<std::uint32_t> quiet;
    Platform::Rectangle view;
    road.Then("the world with the neighbour, the coin and the brazier", [&, this](GameController& game) {
        if (!Ready(game) || game.FrameCount < 10)
            return false;
        view = SceneOf(game).Camera.Bounds;
        quiet = Pixels(game.get_RenderTargets().InterfaceTarget(), view);
        shard.SendToGame(Connection(),
                         TestLoginShard::Talk(neighbour.serial, 0, neighbour.name, "Well met, traveller"));
        return true;
    });
    Platform::Rectangle said;
    Platform::Point head;
    road.Then("the speech is placed over the neighbour's head", [&, this](GameController& game) {
        Mobile* speaker = GameWorld(game)->FindMobile(neighbour.serial);
        if (!speaker->TextContainer || !speaker->TextContainer->FirstChild)
            return false;
        const auto* text = static_cast<const TextObject*>(speaker->TextContainer->FirstChild);
        if (text->Width == 0 || text->ScreenPosition.Y == 0)
            return false;
        said = {text->ScreenPosition.X, text->ScreenPosition.Y, text->Width, text->Height};
        head = InWindow(game, {speaker->ScreenPosition.X + 22, speaker->ScreenPosition.Y + 22});
        return true;
    });
    int frames = 0;
    road.Then("its letters are drawn there", [&, this](GameController& game) {
        if (++frames < 3)
            return false;
        const std::vector<std::uint32_t> now = Pixels(game.get_RenderTargets().InterfaceTarget(), view);
        std::size_t changed = 0;
        for (int y = said.y; y < said.y + said.height; ++y)
            for (int x = said.x; x < said.x + said.width; ++x) {
                const std::size_t at = std::size_t((y - view.y) * view.width + (x - view.x));
                changed += at < now.size() && now[at] != quiet[at];
            }
        EXPECT_GT(changed, std::size_t(said.width * said.height / 20)) << "the speech's pixels";
        frames = 0;
        return true;
    });

    std::vector<std::uint32_t> bare;
    Platform::Rectangle under;
    road.Then("the health lines are off, then the shard says the neighbour is hurt",
              [&, this](GameController& game) {
                  Profile& profile = *ProfileManager::Current;
                  profile.ShowMobilesHP = false;
                  profile.MobileHPType = 1;
                  profile.MobileHPShowWhen = 0;
                  const Mobile* hurt = GameWorld(game)->FindMobile(neighbour.serial);
                  under = {hurt->ScreenPosition.X, hurt->ScreenPosition.Y + 14, 44, 24};
                  bare = Pixels(game.get_RenderTargets().WorldTarget(), under);
                  shard.SendToGame(Connection(), Hits(neighbour.serial, 50, 20));
                  frames = 0;
                  return true;
              });
    road.Then("turned on, a health line is drawn under the hurt neighbour", [&, this](GameController& game) {
        const Mobile* hurt = GameWorld(game)->FindMobile(neighbour.serial);
        if (hurt->HitsMax != 50 || hurt->Hits != 20)
            return false;
        ProfileManager::Current->ShowMobilesHP = true;
        if (++frames < 3)
            return false;
        EXPECT_GT(Changed(bare, Pixels(game.get_RenderTargets().WorldTarget(), under)), std::size_t(40))
            << "the bar's pixels";
        frames = 0;
        return true;
    });

    std::set<std::vector<std::uint32_t>> flames;
    road.Then("the brazier's flame changes its frame", [&, this](GameController& game) {
        const Item* brazier = GameWorld(game)->FindItem(Brazier);
        const Platform::Rectangle area{brazier->ScreenPosition.X, brazier->ScreenPosition.Y - 20, 44, 64};
        flames.insert(Pixels(game.get_RenderTargets().WorldTarget(), area));
        return flames.size() >= SampleGameFolder::BrazierFrames || ++frames > 200;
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
            followed.push_back({at, SelectedObject::TranslatedMousePosition});
            frames = 0;
            return true;
        });
    }
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    // Over the head: centred on the speaker and above its feet, inside the world view.
    EXPECT_NEAR(said.x + said.width / 2, head.x, 24);
    EXPECT_LT(said.y + said.height, head.y);
    EXPECT_GE(said.x, view.x);
    EXPECT_LE(said.x + said.width, view.x + view.width);
    EXPECT_GE(flames.size(), std::size_t(SampleGameFolder::BrazierFrames))
        << "every frame of the flame was drawn";
    // The circle of transparency reads the pointer in the world view's pixels (without zoom, the
    // pointer less the view's corner).
    ASSERT_EQ(followed.size(), 2u);
    for (const auto& [at, world] : followed)
        EXPECT_EQ(world, (Platform::Point{at.x - view.x, at.y - view.y}));
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
