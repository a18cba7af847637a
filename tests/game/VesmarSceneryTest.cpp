// Scenery: an item lying in the world that cannot be moved and is no container, corpse or multi;
// the cursor tooltip and the delayed name click pass it by.
#include "game/VesmarScenery.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/maps/StaticTiles.h"
#include "base/maps/TileDataLoader.h"
#include "game/Item.h"
#include "support/TestWorld.h"

namespace {

constexpr std::uint16_t Chest = 0x0E40;

// Tile data is shared by the whole process, so it is saved first and put back at the end. The
// checks are EXPECTs, which let a failing row still reach that restore. Blank tiles with one flag
// set leave Chest as the only container graphic.
TEST(VesmarSceneryTest, OnlyAFixedItemInTheWorldIsScenery) {
    const std::vector<StaticTiles> saved = TileDataLoader::StaticData;
    TileDataLoader::StaticData.assign(0x4000, StaticTiles{});
    TileDataLoader::StaticData[Chest].Flags = TileFlag::Container;
    TestSupport::TestWorld world;
    // Each row after the first changes one field. Bit 0x20 is what makes an item movable, as 0x80
    // alone leaves it scenery, and a container serial of 0 still counts as lying in the world.
    const struct {
        const char* what;
        std::function<void(Item&)> change;
        bool scenery;
    } cases[] = {
        {"a fixed item on the ground", [](Item&) {}, true},
        {"a stack of them", [](Item& i) { i.Amount = 5; }, true},
        {"with another flag", [](Item& i) { i.Flags = 0x80; }, true},
        {"with a container serial of 0", [](Item& i) { i.Container = 0; }, true},
        {"movable", [](Item& i) { i.Flags = 0x20 | 0x80; }, false},
        {"inside a container", [](Item& i) { i.Container = 0x40000001; }, false},
        {"worn", [](Item& i) { i.Container = TestSupport::TestWorld::PlayerSerial; }, false},
        {"a container", [](Item& i) { i.Graphic = Chest; }, false},
        {"a corpse", [](Item& i) { i.Graphic = Item::CorpseGraphic; }, false},
        {"a multi", [](Item& i) { i.IsMulti = true; }, false},
    };
    std::uint32_t serial = 0x40000100;
    for (const auto& c : cases) {
        Item& item = world->GetOrCreateItem(serial++);
        // Set before the change, because the container and corpse rows replace the graphic. Each
        // row has its own serial, so no change carries over to the next.
        item.Graphic = 0x0100;
        c.change(item);
        EXPECT_EQ(VesmarScenery::Is(item), c.scenery) << c.what;
    }
    TileDataLoader::StaticData = saved;
}

} // namespace
