// Custom components of a house: clearing by mask, regenerating after the foundation moved, the
// tile look-up, and the preview house of a multi placement.
#include <gtest/gtest.h>

#include <algorithm>

#include "WorldFixture.h"
#include "game/Chunk.h"
#include "game/House.h"
#include "game/Map.h"
#include "game/Multi.h"
#include "game/managers/HouseManager.h"

using namespace WorldTest;

namespace {

// The same number is the key of the foundation item in Items and of the house in Houses. The house
// finds its foundation by it, so the two must agree.
constexpr std::uint32_t Serial = 0x40000020;

class HouseTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        EnterWorld(200, 200);
        Item& item = GroundItem(Serial, 50, 60);
        item.IsMulti = true;
        item.Z = 10;
        item.Hue = 0x44;
        foundation = &item;
        auto made = std::make_unique<House>(*world, Serial, 3, true);
        // Taken before the move, since made is empty afterwards. From then on the house manager
        // owns the house and this pointer merely borrows it.
        house = made.get();
        world->HouseManager->Houses[Serial] = std::move(made);
    }

    // A piece at the foundation plus the offsets, on its tile.
    Multi& Piece(bool custom, std::int32_t dx, std::int32_t dy, std::int32_t dz, std::uint32_t state = 0) {
        // Offsets and world position are set together, as the house code works from the offsets
        // and the tile lists from the position. The piece must have its X and Y before AddToTile.
        auto piece = Multi::Create(*world, 0x100);
        piece->IsCustom = custom;
        piece->State = state;
        piece->MultiOffsetX = dx;
        piece->MultiOffsetY = dy;
        piece->MultiOffsetZ = dz;
        piece->X = std::uint16_t(foundation->X + dx);
        piece->Y = std::uint16_t(foundation->Y + dy);
        piece->Z = std::int8_t(foundation->Z + dz);
        piece->AddToTile(piece->X, piece->Y);
        house->Components.push_back(std::move(piece));
        // The list holds pointers, so the returned reference stays good while further pieces are
        // added. It ends when the house drops the piece.
        return *house->Components.back();
    }

    bool OnTile(const Multi& piece) {
        // Walks the linked list of the tile. A chunk covers 8 by 8 tiles, so x 78 is column 6 of
        // its chunk; a chunk that is not loaded counts as "not on the tile".
        Chunk* chunk = world->Map->PeekChunk(piece.X, piece.Y);
        for (GameObject* o = chunk ? chunk->GetHeadObject(piece.X % 8, piece.Y % 8) : nullptr; o;
             o = o->TileNext)
            if (o == &piece)
                return true;
        return false;
    }

    // Compares addresses and reads nothing through the reference, because it is also asked about
    // pieces the house has already dropped.
    bool Kept(const Multi& piece) const {
        return std::any_of(house->Components.begin(), house->Components.end(),
                           [&](const auto& c) { return c.get() == &piece; });
    }

    Item* foundation = nullptr;
    House* house = nullptr;
};

TEST_F(HouseTest, ANewDesignDestroysEveryCustomPieceAndHidesTheFloorOfTheMulti) {
    Multi& floor = Piece(false, 1, 1, 7, CHMOF_DONT_REMOVE | CHMOF_TRANSPARENT | CHMOF_INCORRECT_PLACE);
    Multi& roof = Piece(false, 1, 1, 8, CHMOF_DONT_REMOVE | CHMOF_VALIDATED_PLACE);
    Multi& wall = Piece(true, 2, 2, 20);
    Multi& preview = Piece(true, 3, 3, 0, CHMOF_PREVIEW);
    Piece(true, 0, 0, 0, CHMOF_GENERIC_INTERNAL);

    // Mask 0 stands for a whole new design: custom pieces go whatever their state, the preview
    // included, and the pieces of the multi itself stay.
    house->ClearCustomHouseComponents(0);

    ASSERT_EQ(house->Components.size(), 2u);
    // The two multi pieces differ by one step in height: offset 7 still counts as floor and gets
    // hidden, offset 8 does not. Both lose their old marks for transparency and placement and keep
    // CHMOF_DONT_REMOVE.
    EXPECT_EQ(floor.State, CHMOF_DONT_REMOVE | CHMOF_FLOOR | CHMOF_IGNORE_IN_RENDER);
    EXPECT_EQ(roof.State, CHMOF_DONT_REMOVE);
    EXPECT_FALSE(Kept(wall));
    EXPECT_FALSE(Kept(preview));
}

TEST_F(HouseTest, APreviewRebuildDropsOnlyGeneratedPiecesAndProtectsLowWalls) {
    // Height decides what happens to the kept pieces: this one sits at offset 0, below the limit
    // that separates low pieces from upper ones such as those at 20.
    Multi& lowWall = Piece(true, 1, 0, 0, CHMOF_INCORRECT_PLACE);
    Multi& stair = Piece(true, 2, 0, -2, CHMOF_STAIR);
    Multi& upper = Piece(true, 3, 0, 20);
    Multi& generated = Piece(true, 4, 0, 20, CHMOF_GENERIC_INTERNAL | CHMOF_TRANSPARENT);
    Multi& generatedLow = Piece(true, 5, 0, 0, CHMOF_GENERIC_INTERNAL);

    house->ClearCustomHouseComponents(CHMOF_GENERIC_INTERNAL);

    EXPECT_TRUE(Kept(lowWall));
    // The state is rebuilt, not added to: CHMOF_INCORRECT_PLACE is gone and the protecting bit is
    // the sole one left.
    EXPECT_EQ(lowWall.State, CHMOF_DONT_REMOVE);
    EXPECT_TRUE(Kept(stair));
    // A stair is exempt from the protection although its offset of -2 is low as well.
    EXPECT_EQ(stair.State, CHMOF_STAIR);
    EXPECT_TRUE(Kept(upper));
    EXPECT_EQ(upper.State, 0u);
    EXPECT_FALSE(Kept(generated));
    // The mask is tested before the height: a generated piece at offset 0 is dropped and not
    // turned into a protected one.
    EXPECT_FALSE(Kept(generatedLow));
    EXPECT_EQ(house->Components.size(), 3u);
    // The low wall now survives a later build mask too.
    house->ClearCustomHouseComponents(CHMOF_DONT_REMOVE);
    // A custom piece goes when its state shares a bit with the mask. The first call gave lowWall
    // CHMOF_DONT_REMOVE, so a mask of that very bit takes it out.
    EXPECT_FALSE(Kept(lowWall));
}

TEST_F(HouseTest, WithoutTheFoundationNothingIsCleared) {
    Multi& wall = Piece(true, 1, 0, 20, CHMOF_TRANSPARENT);
    // With the item gone there is no height to measure the pieces against, so the call returns
    // before touching anything: the wall stays even under mask 0, and its old state is not reset.
    world->Items.erase(Serial);
    house->ClearCustomHouseComponents(0);
    EXPECT_TRUE(Kept(wall));
    EXPECT_EQ(wall.State, CHMOF_TRANSPARENT);
}

TEST_F(HouseTest, GenerateFollowsTheFoundationAndKeepsPiecesOnTilesOnlyWhenAsked) {
    Multi& a = Piece(false, -2, 3, 5, CHMOF_DONT_REMOVE | CHMOF_PREVIEW);
    Multi& b = Piece(true, 1, 0, 120);
    a.Offset = {3, 4, 5};
    // The foundation is moved by hand, so the pieces still have their old place and hue until
    // Generate works them out again from the stored offsets.
    foundation->X = 80;
    foundation->Y = 90;
    foundation->Z = 20;
    foundation->Hue = 0x55;

    house->Generate(true, true, false);
    EXPECT_EQ(a.X, 78);
    EXPECT_EQ(a.Y, 93);
    EXPECT_EQ(a.Z, 25);
    // 20 + 120 is 140, which does not fit in a signed byte and becomes 140 - 256 = -116.
    EXPECT_EQ(b.Z, std::int8_t(20 + 120)); // 8-bit wrap
    // A leftover drawing offset would shift the piece away from its new tile, so it is zeroed
    // along with the move.
    EXPECT_EQ(a.Offset, Platform::Vector3{});
    EXPECT_TRUE(a.IsPositionChanged);
    EXPECT_EQ(a.Hue, 0x55);
    EXPECT_EQ(b.Hue, 0x55);
    EXPECT_TRUE(OnTile(a));
    EXPECT_TRUE(a.State & CHMOF_PREVIEW);

    // The opposite flags: pieces are taken off their tiles and lose the preview mark, but keep
    // their coordinates and stay in Components.
    house->Generate(false, false, true);
    EXPECT_FALSE(a.State & CHMOF_PREVIEW);
    EXPECT_FALSE(OnTile(a));
    EXPECT_FALSE(OnTile(b));
    EXPECT_EQ(a.X, 78);
}

TEST_F(HouseTest, GetMultiAtGivesTheLivePiecesOfATileInOrder) {
    Multi& first = Piece(false, 1, 1, 0);
    Piece(false, 2, 1, 0);
    Multi& gone = Piece(true, 1, 1, 5);
    Multi& last = Piece(true, 1, 1, 10);
    gone.Destroy();
    // The foundation is at 50, 60, so offset 1, 1 is tile 51, 61. The destroyed piece is still in
    // Components and has to be skipped; the others come in the order they were added.
    EXPECT_EQ(house->GetMultiAt(51, 61), (std::vector<Multi*>{&first, &last}));
    EXPECT_TRUE(house->GetMultiAt(40, 40).empty());
}

TEST_F(HouseTest, ThePlacementPreviewHouseIsRemovedAloneAndUnknownHousesAreRemovable) {
    HouseManager& houses = *world->HouseManager;
    // The key 0 is reserved for the house shown while a multi is being placed, so removing it must
    // leave the house under a real serial alone.
    houses.Houses[0] = std::make_unique<House>(*world, 0);
    houses.RemoveMultiTargetHouse();
    EXPECT_EQ(houses.TryGetHouse(0), nullptr);
    EXPECT_NE(houses.TryGetHouse(Serial), nullptr);
    houses.RemoveMultiTargetHouse(); // none left: nothing happens
    // An unknown serial answers true, the same as a house that may go, so callers need not check
    // first whether the house exists.
    EXPECT_TRUE(houses.TryToRemove(0x40000999, 18));
}

} // namespace
