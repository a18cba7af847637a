// The held item: what a lift copies, what Clear forgets, and piling by graphic or singular name.
#include <gtest/gtest.h>

#include "DrawingSupport.h"
#include "base/maps/TileDataLoader.h"
#include "game/ItemHold.h"

using namespace WorldTest;

namespace {

class ItemHoldTest : public WorldFixture {
protected:
    GlobalStateGuard globals;
};

StaticTiles Stackable(std::u16string name, TileFlag more = TileFlag::None) {
    StaticTiles tile;
    // Generic is the flag that makes an item stackable, so it is set here in every case; the
    // second argument adds further flags to it.
    tile.Flags = TileFlag::Generic | more;
    tile.Name = std::move(name);
    return tile;
}

} // namespace

TEST_F(ItemHoldTest, LiftingOneCoinShowsOneCoinAndKeepsTheWholeStack) {
    GlobalStateGuard::Tile(3821) = Stackable(u"gold coin%s%", TileFlag::PartialHue | TileFlag::Translucent);
    Item& gold = GroundItem(0x40000010, 30, 40);
    gold.Graphic = 3821;
    gold.Amount = 200;
    gold.Hue = 0x35;
    gold.Z = -4;
    gold.Layer = 0;
    gold.Flags = 0x20;

    ItemHold hold;
    hold.Clear();
    // Lifts 1 coin out of 200. The shown graphic follows the lifted amount, so it stays 3821,
    // while StackAmount keeps the 200 of the source.
    hold.Set(gold, 1, ItemHold::Point{3, -2});
    EXPECT_TRUE(hold.IsHeld);
    EXPECT_EQ(hold.Serial, 0x40000010u);
    EXPECT_EQ(hold.DisplayedGraphic, 3821);
    EXPECT_EQ(hold.Amount, 1);
    EXPECT_EQ(hold.StackAmount, 200);
    EXPECT_EQ(hold.X, 30);
    EXPECT_EQ(hold.Y, 40);
    EXPECT_EQ(hold.Z, -4);
    EXPECT_TRUE(hold.FromGround); // lying in the world: container 0xFFFFFFFF
    EXPECT_TRUE(hold.IsStackable);
    EXPECT_TRUE(hold.IsPartialHue);
    EXPECT_TRUE(hold.IsTranslucent);
    EXPECT_FALSE(hold.IsWearable);
    EXPECT_EQ(hold.Flags, 0x20);
    EXPECT_EQ(hold.GrabOffset, (ItemHold::Point{3, -2}));

    hold.Clear();
    hold.Set(gold, 200);
    // Now all 200 are lifted, which moves the picture two graphics on, 3821 + 2. Leaving out the
    // third argument grabs the item at 0, 0.
    EXPECT_EQ(hold.DisplayedGraphic, 3823); // the large pile
    EXPECT_EQ(hold.GrabOffset, (ItemHold::Point{0, 0}));
}

TEST_F(ItemHoldTest, ClearForgetsEverythingButTheLastStackAmount) {
    PlayerMobile& player = EnterWorld();
    Item& bag = ItemIn(0x40000001, player);
    Item& arrows = ItemIn(0x40000002, bag);
    arrows.Graphic = 3903;
    arrows.Amount = 50;
    ItemHold hold;
    hold.Set(arrows, 10);
    // The container is the bag that directly holds the arrows, not the player who carries the bag.
    EXPECT_EQ(hold.Container, 0x40000001u);
    EXPECT_FALSE(hold.FromGround);
    // Sets what Set does not, so that Clear has something to undo in each of them.
    hold.IsParked = hold.KeepParked = hold.DropSent = hold.SeenInWorld = hold.UsesGumpArt = true;
    hold.ParkedPosition = {5, 6};

    hold.Clear();
    EXPECT_FALSE(hold.IsHeld);
    EXPECT_EQ(hold.Serial, 0u);
    // Empty is not the same everywhere: graphic, hue and position go to 0xFFFF, as 0 could be a
    // real value there, while serial, container and amount go to 0.
    EXPECT_EQ(hold.Graphic, 0xFFFF);
    EXPECT_EQ(hold.DisplayedGraphic, 0xFFFF);
    EXPECT_EQ(hold.Hue, 0xFFFF);
    EXPECT_EQ(hold.X, 0xFFFF);
    EXPECT_EQ(hold.Y, 0xFFFF);
    EXPECT_EQ(hold.Container, 0u);
    EXPECT_EQ(hold.Amount, 0);
    // The amount of the source stack outlives Clear; the other fields checked here are back at
    // their empty values.
    EXPECT_EQ(hold.StackAmount, 50);
    EXPECT_FALSE(hold.IsParked || hold.KeepParked || hold.DropSent || hold.SeenInWorld || hold.UsesGumpArt);
    EXPECT_EQ(hold.ParkedPosition, (ItemHold::Point{0, 0}));

    // Set leaves the drop and seen flags as Clear made them.
    hold.DropSent = true;
    hold.Set(arrows, 1);
    EXPECT_TRUE(hold.DropSent);
}

TEST(ItemHoldSingular, DropsMarkersBlanksAndOnePluralEnding) {
    // Percent signs, outer blanks and capitals go first, then one ending, with "es" tried before
    // "s". "box%es%" becomes "boxes" and then "box", and "axes" gives "ax" rather than "axe".
    // Two-letter names such as "es" are left whole, so an ending alone does not vanish. The result
    // is a key for comparing names and not proper spelling.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"Arrows", u"arrow"}, {u"axes", u"ax"},     {u"glass", u"glas"},
        {u"es", u"es"},        {u"gs", u"gs"},       {u"  bolt%s%  ", u"bolt"},
        {u"%es%", u"es"},      {u"   ", u""},        {u"", u""},
        {u"Ores", u"or"},      {u"ingot", u"ingot"}, {u"box%es%", u"box"},
    };
    for (const auto& [name, singular] : cases)
        EXPECT_EQ(ItemHold::Singular(name), singular);
}

TEST_F(ItemHoldTest, PilesOntoTheSameGraphicOrTheSameSingularName) {
    GlobalStateGuard::Tile(100) = Stackable(u"arrow");
    GlobalStateGuard::Tile(101) = Stackable(u"Arrows");
    GlobalStateGuard::Tile(102) = Stackable(u"bolts");
    GlobalStateGuard::Tile(103) = Stackable(u"");
    GlobalStateGuard::Tile(104) = Stackable(u" ");
    GlobalStateGuard::Tile(105).Name = u"arrows"; // not stackable

    // Asking for a serial again gives back the same item, so the held item 0x40000001 can be used
    // once more further down.
    const auto item = [&](std::uint32_t serial, std::uint16_t graphic) -> Item& {
        Item& made = world->GetOrCreateItem(serial);
        made.Graphic = graphic;
        return made;
    };
    ItemHold hold;
    hold.Set(item(0x40000001, 100), 1);
    EXPECT_TRUE(hold.PilesOnto(&item(0x40000002, 100)));
    EXPECT_TRUE(hold.PilesOnto(&item(0x40000003, 101)));
    // Both tiles are stackable, but "arrow" and "bolt" differ. The next item has the right name
    // and fails because its tile lacks the Generic flag.
    EXPECT_FALSE(hold.PilesOnto(&item(0x40000004, 102)));
    EXPECT_FALSE(hold.PilesOnto(&item(0x40000005, 105)));
    EXPECT_FALSE(hold.PilesOnto(nullptr));

    hold.Set(item(0x40000006, 103), 1);
    // Both names come down to an empty singular, which must not count as a match, or unnamed items
    // would pile onto each other. The same graphic still piles, as the next line shows.
    EXPECT_FALSE(hold.PilesOnto(&item(0x40000007, 104)));
    EXPECT_TRUE(hold.PilesOnto(&item(0x40000008, 103)));

    GlobalStateGuard::Tile(100).Flags = TileFlag::None;
    hold.Set(item(0x40000001, 100), 1);
    // Equal graphics are not enough by themselves: once the tile is not stackable, the held item
    // piles onto nothing.
    EXPECT_FALSE(hold.PilesOnto(&item(0x40000002, 100)));
}
