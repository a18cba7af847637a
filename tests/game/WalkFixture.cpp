// Fixture of the walking tests.
#include "WalkFixture.h"

#include "config/ProfileManager.h"
#include "base/maps/TileDataLoader.h"
#include "game/Item.h"
#include "game/Land.h"
#include "game/Pathfinder.h"
#include "game/Static.h"

namespace WalkTest {

// The text is direction, pace, kind and an optional suffix: direction 2, walking, moving and on
// foot gives "2 walk move". std::to_string turns the byte into a number, where appending it
// directly would add a character. The answer is whatever the test has put in assistantTime.
std::int64_t WalkServices::WalkRequestSent(std::uint8_t direction, bool run, bool move, bool mounted) {
    walks.push_back(std::to_string(direction) + (run ? " run" : " walk") + (move ? " move" : " turn") +
                    (mounted ? " mounted" : ""));
    return assistantTime;
}

// Coordinates are joined by commas without spaces, and tests look up the exact text, such as
// "UpdatePlayerPosition 5,1,3".
void WalkServices::UpdatePlayerPosition(std::int32_t x, std::int32_t y, std::int32_t z) {
    calls.push_back("UpdatePlayerPosition " + std::to_string(x) + "," + std::to_string(y) + "," +
                    std::to_string(z));
}

// The row index becomes y and the column index x. Rows may differ in length. Drawing adds to what
// the tiles already hold, so a second plan over the same place stacks its objects behind the first
// ones.
void PlanTiles::Draw(const std::vector<std::string>& rows) {
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const auto tx = static_cast<std::int32_t>(x);
            const auto ty = static_cast<std::int32_t>(y);
            const char c = rows[y][x];
            // A blank creates no entry in tiles_, so GetTileHead answers null there.
            if (c == ' ')
                continue;
            // '7' - '0' gives Z 7. A digit places land and nothing else.
            if (c >= '0' && c <= '9') {
                AddLand(tx, ty, static_cast<std::int8_t>(c - '0'));
                continue;
            }
            // Land is linked before anything standing on it, which makes it the head of the tile's
            // list. A character without a meaning of its own ends up as plain grass.
            AddLand(tx, ty, 0, c == '~' ? Rock : Grass);
            // A door's serial comes from its place: column 3 of row 2 gives 0x40000000 + 2003.
            // Serials stay distinct while rows are shorter than 1000 characters.
            if (c == '#')
                AddStatic(tx, ty, 0, Wall);
            else if (c == 'S')
                AddStatic(tx, ty, 0, Stair);
            else if (c == 'T')
                AddStatic(tx, ty, 0, Table);
            else if (c == 'D')
                AddItem(0x40000000u + static_cast<std::uint32_t>(ty * 1000 + tx), tx, ty, 0, DoorGraphic);
        }
    }
}

// All three heights are equal, so the tile is flat. The reference is taken before the move,
// because the pointer is null afterwards; the object itself stays where it is on the heap when
// owned_ grows.
GameObject& PlanTiles::AddLand(std::int32_t x, std::int32_t y, std::int8_t z, std::uint16_t graphic) {
    auto land = Land::Create(world_, graphic);
    land->Z = land->MinZ = land->AvgZ = z;
    GameObject& object = *land;
    owned_.push_back(std::move(land));
    Link(x, y, object);
    return object;
}

GameObject& PlanTiles::AddStatic(std::int32_t x, std::int32_t y, std::int8_t z, std::uint16_t graphic) {
    auto item = Static::Create(world_, graphic, 0, 0);
    item->Z = z;
    GameObject& object = *item;
    owned_.push_back(std::move(item));
    Link(x, y, object);
    return object;
}

// Unlike land and statics, the item belongs to the world and not to owned_. The plan holds just a
// pointer, so the tile must not be walked after the world has freed the item.
Item& PlanTiles::AddItem(std::uint32_t serial, std::int32_t x, std::int32_t y, std::int8_t z,
                         std::uint16_t graphic) {
    Item& item = world_.GetOrCreateItem(serial);
    item.Graphic = graphic;
    item.X = static_cast<std::uint16_t>(x);
    item.Y = static_cast<std::uint16_t>(y);
    item.Z = z;
    item.Container = Item::NoContainer;
    Link(x, y, item);
    return item;
}

// Objects are chained in the order they were added, without sorting by Z. The vector and the
// TileNext and TilePrevious pointers describe the same order.
void PlanTiles::Link(std::int32_t x, std::int32_t y, GameObject& object) {
    std::vector<GameObject*>& list = tiles_[{x, y}];
    if (!list.empty()) {
        list.back()->TileNext = &object;
        object.TilePrevious = list.back();
    }
    list.push_back(&object);
}

GameObject* PlanTiles::GetTileHead(std::int32_t x, std::int32_t y) const {
    const auto it = tiles_.find({x, y});
    return it == tiles_.end() || it->second.empty() ? nullptr : it->second.front();
}

// The tile tables are global, so copies are kept for TearDown. The static table gets 0x10000
// entries, one for every 16-bit graphic.
void WalkFixture::SetUp() {
    land_ = TileDataLoader::LandData;
    statics_ = TileDataLoader::StaticData;
    TileDataLoader::LandData.assign(0x4000, {});
    TileDataLoader::StaticData.assign(0x10000, {});
    TileDataLoader::LandData[Rock].Flags = TileFlag::Impassable;
    TileDataLoader::LandData[Water].Flags = TileFlag::Wet | TileFlag::Impassable;
    const auto put = [](std::uint16_t graphic, TileFlag flags, std::uint8_t height, std::uint8_t weight) {
        StaticTiles& data = TileDataLoader::StaticData[graphic];
        data.Flags = flags;
        data.Height = height;
        data.Weight = weight;
    };
    put(Wall, TileFlag::Impassable, 20, 255);
    put(DoorGraphic, TileFlag::Impassable | TileFlag::Door, 20, 255);
    put(Stair, TileFlag::Surface | TileFlag::Bridge, 10, 255);
    put(Table, TileFlag::Surface, 10, 255);
    put(Floor, TileFlag::Surface, 1, 255);
    put(Crate, TileFlag::Impassable, 10, 20);

    profile = std::make_shared<Profile>();
    ProfileManager::Current = profile;
    world = std::make_unique<World>(services, sent.Client());
    // Before the plan's items: a facet change clears them.
    world->set_MapIndex(0);
    plan = std::make_unique<PlanTiles>(*world);
}

// The world goes first: its items may be chained to land and statics that the plan owns, and those
// must still exist while the items are destroyed.
void WalkFixture::TearDown() {
    world.reset();
    plan.reset();
    ProfileManager::Current.reset();
    TileDataLoader::LandData = land_;
    TileDataLoader::StaticData = statics_;
}

// Call it after SetUp, since it needs both world and plan. Packets and calls caused by entering
// are discarded at the end, so a test sees just its own. The walks list and the clock are left as
// they are.
PlayerMobile& WalkFixture::EnterWorld(std::int32_t x, std::int32_t y, std::int8_t z) {
    world->CreatePlayer(PlayerSerial);
    PlayerMobile& player = *world->Player;
    player.Graphic = 400;
    player.X = static_cast<std::uint16_t>(x);
    player.Y = static_cast<std::uint16_t>(y);
    player.Z = z;
    player.Stamina = player.StaminaMax = 100;
    world->RangeCenter = {x, y};
    player.Pathfinder->set_Tiles(plan.get());
    sent.Take();
    services.calls.clear();
    return player;
}

// Taking empties the capture, so packets with another id than 0x02 are lost to later checks.
std::vector<std::vector<std::uint8_t>> WalkFixture::TakeWalks() {
    std::vector<std::vector<std::uint8_t>> walks;
    for (auto& packet : sent.Take())
        if (!packet.empty() && packet[0] == 0x02)
            walks.push_back(std::move(packet));
    return walks;
}

} // namespace WalkTest
