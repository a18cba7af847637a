// Fixture of the walking tests: a world with recording services, captured packets, a player, made-up
// tile data and maps drawn as ASCII plans.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/Profile.h"
#include "base/maps/LandTiles.h"
#include "base/maps/StaticTiles.h"
#include "game/PathTiles.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "support/RecordingWorldServices.h"
#include "support/SendCapture.h"

class GameObject;
class Item;
class UseItemQueue;

namespace WalkTest {

// Graphics of the made-up tile data.
enum Graphic : std::uint16_t {
    Grass = 3,
    Rock = 4, // impassable land
    Water = 5,
    Wall = 100,
    DoorGraphic = 101,
    Stair = 102,
    Table = 103,
    Floor = 104,
    Crate = 105, // light impassable item
};

class WalkServices : public TestSupport::RecordingWorldServices {
public:
    bool walkHeld = false;
    std::int64_t assistantTime = 0;
    std::vector<ObjectWindow> windows;
    std::vector<std::uint32_t> closed;
    UseItemQueue* useQueue = nullptr;
    std::vector<std::string> walks;

    bool WalkHeld() const override { return walkHeld; }
    std::int64_t WalkRequestSent(std::uint8_t direction, bool run, bool move, bool mounted) override;
    std::vector<ObjectWindow> ListObjectWindows() const override { return windows; }
    void CloseObjectWindow(std::uint32_t id) override { closed.push_back(id); }
    UseItemQueue* UseQueue() const override { return useQueue; }
    void UpdatePlayerPosition(std::int32_t x, std::int32_t y, std::int32_t z) override;
};

// Tiles drawn as rows of characters, (0, 0) the first character of the first row:
//   ' ' no tile (not loaded)   '.' grass at Z 0       '0'-'9' grass at that Z
//   '#' a wall on grass        '~' impassable rock    'S' a stair (height 10) on grass
//   'T' a table (height 10)    'D' a door on grass
class PlanTiles : public PathTiles {
public:
    explicit PlanTiles(World& world) : world_(world) {}

    void Draw(const std::vector<std::string>& rows);
    // A land tile of the graphic at z.
    GameObject& AddLand(std::int32_t x, std::int32_t y, std::int8_t z, std::uint16_t graphic = Grass);
    GameObject& AddStatic(std::int32_t x, std::int32_t y, std::int8_t z, std::uint16_t graphic);
    // A world item lying on the tile.
    Item& AddItem(std::uint32_t serial, std::int32_t x, std::int32_t y, std::int8_t z, std::uint16_t graphic);

    GameObject* GetTileHead(std::int32_t x, std::int32_t y) const override;

private:
    void Link(std::int32_t x, std::int32_t y, GameObject& object);

    World& world_;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<GameObject*>> tiles_;
};

class WalkFixture : public ::testing::Test {
public:
    static constexpr std::uint32_t PlayerSerial = 0x100;

    void SetUp() override;
    void TearDown() override;

    // The player at (x, y, z) with full stamina, the path finder on the plan.
    PlayerMobile& EnterWorld(std::int32_t x, std::int32_t y, std::int8_t z = 0);
    // The walk requests sent since the last call, as bytes.
    std::vector<std::vector<std::uint8_t>> TakeWalks();

    WalkServices services;
    TestSupport::SendCapture sent;
    std::unique_ptr<World> world;
    std::unique_ptr<PlanTiles> plan;
    std::shared_ptr<Profile> profile;

private:
    std::vector<LandTiles> land_;
    std::vector<StaticTiles> statics_;
};

} // namespace WalkTest
