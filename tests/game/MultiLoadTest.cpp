// Multi loading: components on their tiles, bounds and the distance bonus, movable boats and their
// deck pieces, empty multis, reloading, the range gate, the player inside and the resync pacing.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "DrawingSupport.h"
#include "base/data/EOFileManager.h"
#include "base/files/EOFilesOverrideMap.h"
#include "base/maps/MultiLoader.h"
#include "game/Chunk.h"
#include "game/House.h"
#include "game/Land.h"
#include "game/Map.h"
#include "game/Multi.h"
#include "game/Static.h"
#include "game/managers/HouseManager.h"
#include "support/GameDataWriter.h"
#include "support/MapDataWriter.h"
#include "support/TestPaths.h"

using namespace WorldTest;
using TestSupport::GameDataWriter;
using MW = TestSupport::MapDataWriter;

namespace {

constexpr std::uint16_t HouseId = 120;
constexpr std::uint16_t BoatId = 3;
constexpr std::uint16_t EmptyId = 121;
constexpr std::uint16_t Foundation = 0x2000;
constexpr std::uint16_t Wall = 0x2001;
constexpr std::uint16_t Deck = 0x2002;
constexpr std::uint16_t Mast = 0x2003;

class MultiLoadTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        GlobalStateGuard::Tile(Deck).Flags = TileFlag::Surface;
        const auto folder = TestSupport::ScratchDir("multis");
        std::vector<GameDataWriter::MulItem> items(EmptyId + 1, GameDataWriter::MulItem{{}, 0, true});
        // A house whose pieces reach x -7..3 and y -2..9; its first piece is the invisible foundation.
        items[HouseId].data = MW::MultiRecords({{Foundation, 0, 0, 0, 0},
                                                {Wall, -7, 0, 0, 1},
                                                {Wall, 3, 9, 5, 1},
                                                {Deck, 1, -2, 0, 0},
                                                {Wall, 0, 0, 20, 1}},
                                               true);
        // A boat: a visible mast and two invisible deck pieces, one of them not a surface.
        items[BoatId].data = MW::MultiRecords(
            {{Foundation, 0, 0, 0, 0}, {Deck, 1, 0, 0, 0}, {Mast, 0, 0, 3, 1}, {Wall, 0, 1, 0, 0}}, true);
        for (std::uint16_t id : {HouseId, BoatId, EmptyId})
            items[id].missing = false;
        GameDataWriter::WriteMul(folder / "multi.mul", folder / "multi.idx", items);
        files_ = std::make_unique<EOFileManager>(0x07003200, folder, EOFilesOverrideMap(""));
        auto& loader = dynamic_cast<MultiLoader&>(*files_->GetLoader(EOFileManager::Slot::Multis));
        loader.Load();
        services.multis = &loader;
    }

    void TearDown() override {
        WorldFixture::TearDown();
        files_->Dispose();
    }

    Item& MultiItem(std::uint32_t serial, std::uint16_t graphic, std::uint16_t x, std::uint16_t y) {
        Item& item = GroundItem(serial, x, y);
        item.Graphic = graphic;
        item.IsMulti = true;
        item.Hue = 0x21;
        item.Z = 10;
        return item;
    }

    // The objects placed on a tile, without the map's own land and statics.
    std::vector<GameObject*> Cell(std::int32_t x, std::int32_t y) {
        std::vector<GameObject*> objects;
        Chunk* chunk = world->Map->PeekChunk(x, y);
        for (GameObject* o = chunk ? chunk->GetHeadObject(x % 8, y % 8) : nullptr; o; o = o->TileNext)
            if (typeid(*o) != typeid(Land) && typeid(*o) != typeid(Static))
                objects.push_back(o);
        return objects;
    }

    bool SentResync() {
        const auto packets = sink.Take();
        return std::any_of(packets.begin(), packets.end(),
                           [](const Bytes& p) { return !p.empty() && p[0] == 0x22; });
    }

    GlobalStateGuard globals;
    std::unique_ptr<EOFileManager> files_;
};

} // namespace

TEST_F(MultiLoadTest, VisiblePiecesBecomeComponentsOnTheirTiles) {
    EnterWorld(60, 60);
    Item& house = MultiItem(0x40000001, HouseId, 50, 60);
    house.CheckGraphicChange();

    EXPECT_FALSE(house.WantUpdateMulti);
    EXPECT_EQ(house.MultiGraphic, Foundation);
    EXPECT_TRUE(house.AllowedToDraw);
    EXPECT_EQ(house.MultiInfo, (Item::MultiBounds{-7, -2, 3, 9}));
    EXPECT_EQ(house.MultiDistanceBonus, 9);
    EXPECT_TRUE(services.Called("RefreshMiniMap"));

    House* record = world->HouseManager->TryGetHouse(0x40000001);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->Components.size(), 3u); // the invisible deck of a house is no piece
    const Multi& far = *record->Components[1];
    EXPECT_EQ(far.Graphic, Wall);
    EXPECT_EQ(far.X, 53);
    EXPECT_EQ(far.Y, 69);
    EXPECT_EQ(far.Z, 15);
    EXPECT_EQ(far.MultiOffsetX, 3);
    EXPECT_EQ(far.MultiOffsetY, 9);
    EXPECT_EQ(far.MultiOffsetZ, 5);
    EXPECT_EQ(far.Hue, 0x21);
    EXPECT_EQ(far.AlphaHue, 255);
    EXPECT_EQ(far.State, std::uint32_t(CHMOF_DONT_REMOVE));
    EXPECT_FALSE(far.IsCustom || far.IsMovable || far.IsDeckSurface);
    EXPECT_TRUE(far.IsPositionChanged);
    EXPECT_EQ(Cell(53, 69), (std::vector<GameObject*>{record->Components[1].get()}));
    EXPECT_EQ(Cell(43, 60).size(), 1u);

    // Reloading replaces the components, which leave their tiles, and is then done. The house
    // owns its pieces and frees the old ones, whose memory a new piece may take at once (Release
    // reuses it, ASan holds it back): an address says nothing, so the old pieces carry a mark that
    // no piece is made with, and no piece on the tiles or in the house may carry it afterwards.
    for (const std::unique_ptr<Multi>& piece : record->Components)
        piece->IsFlipped = true;
    house.WantUpdateMulti = true;
    house.CheckGraphicChange();
    ASSERT_EQ(record->Components.size(), 3u);
    for (const std::unique_ptr<Multi>& piece : record->Components) {
        EXPECT_FALSE(piece->IsFlipped);   // not an old piece kept as it was
        EXPECT_FALSE(piece->IsDestroyed); // nor one destroyed (which clears the mark) and kept
    }
    EXPECT_EQ(Cell(53, 69), (std::vector<GameObject*>{record->Components[1].get()}));
    EXPECT_FALSE(house.WantUpdateMulti);
    const Multi* rebuilt = record->Components[1].get();
    house.CheckGraphicChange();
    EXPECT_EQ(record->Components[1].get(), rebuilt);
}

TEST_F(MultiLoadTest, AMultiWithoutPiecesIsEmpty) {
    EnterWorld(200, 200);
    for (std::uint16_t graphic : {EmptyId, std::uint16_t(HouseId + 500)}) {
        Item& nothing = MultiItem(0x40000002, graphic, 50, 60);
        nothing.MultiGraphic = 0;
        nothing.WantUpdateMulti = true;
        nothing.CheckGraphicChange();
        EXPECT_FALSE(nothing.AllowedToDraw) << graphic;
        EXPECT_EQ(nothing.MultiInfo, (Item::MultiBounds{}));
        EXPECT_EQ(nothing.MultiDistanceBonus, 0);
        EXPECT_TRUE(world->HouseManager->TryGetHouse(0x40000002)->Components.empty());
    }
    // Without a multi loader at all.
    services.multis = nullptr;
    Item& again = MultiItem(0x40000003, HouseId, 50, 60);
    again.CheckGraphicChange();
    EXPECT_TRUE(world->HouseManager->TryGetHouse(0x40000003)->Components.empty());
}

TEST_F(MultiLoadTest, BoatsGetMovablePiecesAndTheirDeckSurfaces) {
    EnterWorld(80, 84);
    Item& boat = MultiItem(0x40000004, BoatId, 80, 80);
    boat.CheckGraphicChange();
    House* record = world->HouseManager->TryGetHouse(0x40000004);
    ASSERT_EQ(record->Components.size(), 2u);
    EXPECT_EQ(record->Components[0]->Graphic, Mast);
    EXPECT_FALSE(record->Components[0]->IsDeckSurface);
    EXPECT_EQ(record->Components[1]->Graphic, Deck);
    EXPECT_TRUE(record->Components[1]->IsDeckSurface);
    EXPECT_EQ(record->Components[1]->X, 81);
    EXPECT_FALSE(record->Components[0]->IsMovable);

    // A piece that moves makes every piece move; so does the multi's own tile.
    GlobalStateGuard::Tile(Mast).Flags = TileFlag::MultiMovable;
    boat.WantUpdateMulti = true;
    boat.CheckGraphicChange();
    EXPECT_TRUE(record->Components[0]->IsMovable);
    GlobalStateGuard::Tile(Mast).Flags = TileFlag::None;
    GlobalStateGuard::Tile(Foundation).Flags = TileFlag::MultiMovable;
    boat.WantUpdateMulti = true;
    boat.CheckGraphicChange();
    EXPECT_TRUE(record->Components[0]->IsMovable);
    EXPECT_TRUE(record->Components[1]->IsMovable);
}

TEST_F(MultiLoadTest, AHouseOutOfRangeStaysUnbuiltOnceItHasABonus) {
    EnterWorld(200, 200);
    Item& house = MultiItem(0x40000005, HouseId, 50, 60);
    house.CheckGraphicChange(); // the first load has no bonus yet
    ASSERT_EQ(house.MultiDistanceBonus, 9);
    house.WantUpdateMulti = true;
    house.CheckGraphicChange();
    EXPECT_TRUE(house.WantUpdateMulti);
    world->RangeCenter = {80, 90}; // 30 + 9 tiles: in range
    house.CheckGraphicChange();
    EXPECT_FALSE(house.WantUpdateMulti);
}

TEST_F(MultiLoadTest, APlayerInsideAsksForOneResyncEveryTwoSeconds) {
    PlayerMobile& player = EnterWorld(52, 65);
    Item& house = MultiItem(0x40000006, HouseId, 50, 60);
    sink.Take();
    world->PlayerWalked = true;
    services.now = 5000;
    house.CheckGraphicChange();
    EXPECT_TRUE(services.Called("UpdateMaxDrawZ force"));
    EXPECT_TRUE(SentResync());
    EXPECT_FALSE(world->PlayerWalked);

    world->PlayerWalked = true;
    services.now = 6999;
    house.WantUpdateMulti = true;
    house.CheckGraphicChange();
    EXPECT_FALSE(SentResync());
    EXPECT_TRUE(world->PlayerWalked);
    services.now = 7000;
    house.WantUpdateMulti = true;
    house.CheckGraphicChange();
    EXPECT_TRUE(SentResync());

    // Outside the footprint: no roof refresh and no resync.
    services.calls.clear();
    world->PlayerWalked = true;
    player.X = 54;
    services.now = 20000;
    house.WantUpdateMulti = true;
    house.CheckGraphicChange();
    EXPECT_FALSE(services.Called("UpdateMaxDrawZ force"));
    EXPECT_FALSE(SentResync());
}

TEST_F(MultiLoadTest, EntityIntoHouseTestsTheFootprintOnly) {
    EnterWorld(200, 200);
    Item& house = MultiItem(0x40000007, HouseId, 50, 60);
    HouseManager& houses = *world->HouseManager;
    Item& visitor = GroundItem(0x40000008, 43, 58);
    EXPECT_FALSE(houses.EntityIntoHouse(0x40000007, &visitor)); // no house yet
    house.CheckGraphicChange();
    EXPECT_TRUE(houses.EntityIntoHouse(0x40000007, &visitor));
    EXPECT_FALSE(houses.EntityIntoHouse(0x40000007, nullptr));
    visitor.Z = 100;
    for (const auto& [x, y, inside] :
         {std::tuple{42, 60, false}, std::tuple{53, 69, true}, std::tuple{54, 69, false},
          std::tuple{50, 57, false}, std::tuple{50, 70, false}}) {
        visitor.X = std::uint16_t(x);
        visitor.Y = std::uint16_t(y);
        EXPECT_EQ(houses.EntityIntoHouse(0x40000007, &visitor), inside) << x << "," << y;
    }
    // Without bounds, or without the foundation, anyone is inside.
    house.MultiInfo.reset();
    EXPECT_TRUE(houses.EntityIntoHouse(0x40000007, &visitor));
    world->RemoveItem(0x40000007, true);
    EXPECT_TRUE(houses.EntityIntoHouse(0x40000007, &visitor));
}

TEST_F(MultiLoadTest, ClearingComponentsMarksTheFoundationAndKeepsPiecesOfTheMultiOnRequest) {
    EnterWorld(200, 200);
    Item& house = MultiItem(0x40000009, HouseId, 50, 60);
    house.CheckGraphicChange();
    House& record = *world->HouseManager->TryGetHouse(0x40000009);
    record.Components[0]->IsCustom = true;
    Multi* kept = record.Components[1].get();
    record.ClearComponents(true);
    EXPECT_TRUE(house.WantUpdateMulti);
    ASSERT_EQ(record.Components.size(), 2u);
    EXPECT_EQ(record.Components[0].get(), kept);
    record.ClearComponents(false);
    EXPECT_TRUE(record.Components.empty());
    EXPECT_TRUE(Cell(53, 69).empty());
}
