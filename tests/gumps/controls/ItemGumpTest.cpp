// Item pictures: lifting by hold time or drag distance, the split window following the press,
// looting versus using on a double click, and stacks drawn and hit twice.
#include "gumps/controls/ItemGump.h"

#include <gtest/gtest.h>

#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/managers/TargetManager.h"
#include "gumps/controls/ControlsFixture.h"

namespace {

using ControlsTest::Backpack;
using ControlsTest::Control;
using ControlsTest::ControlsFixture;
using Game::UI::Controls::ItemGump;

// Serials of the one corpse and the one item in these tests, then the art numbers they use. Both
// item graphics get the same art size and flag, so any difference between them comes from the coin
// graphic itself.
constexpr std::uint32_t Corpse = 0x40000050;
constexpr std::uint32_t Thing = 0x40000010;
constexpr std::uint16_t ThingGraphic = 0x0F0E;
constexpr std::uint16_t CoinGraphic = 3821;
constexpr std::uint16_t CorpseGraphic = 0x2006;

// Puts one item in the backpack or a corpse, shows its picture in a window and plays the mouse by
// hand. Results are read from the recorded hold and from the ids of the packets sent.
class ItemGumpTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        PlayerMobile& player = world.EnterWorld();
        Item& backpack = world->GetOrCreateItem(Backpack);
        ASSERT_TRUE(world->PutIntoContainer(backpack, player));
        backpack.Layer = 21;
        Item& corpse = world->GetOrCreateItem(Corpse);
        corpse.Graphic = CorpseGraphic;
        // The corpse lies in no container, unlike the backpack, which the player wears.
        corpse.Container = 0;
        Static(ThingGraphic, 20, 20);
        Static(CoinGraphic, 20, 20);
        // The flag lets an amount above one draw as a stack. The base fixture restores the tile
        // table afterwards.
        TileDataLoader::StaticData[ThingGraphic].Flags = TileFlag::Generic;
        TileDataLoader::StaticData[CoinGraphic].Flags = TileFlag::Generic;
        // Discards what the preparation sent, so that SentIds reports only what the test itself
        // causes.
        world.Sent().Take();
    }

    // The serial is always the same, so a second call does not add an item but changes the
    // existing one and moves it to the new holder.
    Item& Put(std::uint32_t holder, std::uint16_t graphic = ThingGraphic, std::uint16_t amount = 1) {
        Item& item = world->GetOrCreateItem(Thing);
        item.Graphic = graphic;
        item.Amount = amount;
        EXPECT_TRUE(world->PutIntoContainer(item, *world->Get(holder)));
        return item;
    }
    // The picture at (10, 10) of a window at the origin.
    std::shared_ptr<ItemGump> Picture(std::uint16_t graphic = ThingGraphic) {
        // Window puts the new window in front, and the next line relies on that to find it again.
        // Each call therefore opens a window of its own.
        auto picture = std::make_shared<ItemGump>(*Window(), Thing, graphic, 0, 10, 10);
        ui->get_Gumps().front()->Add(picture);
        return picture;
    }
    // The left button goes down on the picture at time 1000.
    void PressOn(Platform::Point at) {
        Mouse::Current().Position = at;
        Mouse::Current().LClickPosition = at;
        ui->OnMouseButtonDown(int(MouseButtonType::Left));
        Mouse::Current().LButtonPressed = true;
        Mouse::Current().LastLeftButtonClickTime = 1000;
    }
    // Taking the ids also removes them, so in a loop each case sees only its own packets.
    std::vector<std::uint8_t> SentIds() { return world.Sent().TakeIds(); }
};

TEST_F(ItemGumpTest, APressLiftsAfterTheHoldTimeOrAFivePixelDrag) {
    struct Case {
        std::uint32_t elapsed;
        int dx, dy;
        bool lifts;
    };
    // Holding still lifts at 400 ms but not yet at 350. A drag is measured on each axis by itself:
    // 4 and -4 together are not enough, while 5 on one axis in either direction is.
    for (const Case c : {Case{400, 0, 0, true}, Case{350, 0, 0, false}, Case{300, 4, -4, false},
                         Case{300, 5, 0, true}, Case{300, 0, -5, true}}) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " ms, " << c.dx << "," << c.dy);
        Put(Backpack);
        auto picture = Picture();
        PressOn({15, 15});
        // Makes sure that the press reached the picture; otherwise the cases that expect no lift
        // would pass for the wrong reason.
        ASSERT_EQ(ui->get_PressedControl(std::size_t(MouseButtonType::Left)), picture);
        world.Services().now = 1000 + c.elapsed;
        Mouse::Current().Position = {15 + c.dx, 15 + c.dy};
        picture->Update();
        EXPECT_EQ(windows.hold.IsHeld, c.lifts);
        EXPECT_EQ(SentIds(), c.lifts ? std::vector<std::uint8_t>{0x07} : std::vector<std::uint8_t>{});
        // Empties the hold and closes the windows, so that the next case begins with nothing held
        // and no older picture under the mouse.
        windows.hold.Clear();
        ui->Clear();
        ui->Update();
    }
}

TEST_F(ItemGumpTest, APressThatWasNeverTimedLiftsOnlyByDragging) {
    Put(Backpack);
    auto picture = Picture();
    PressOn({15, 15});
    // This value stands for no recorded press. In 32-bit unsigned arithmetic 5000 - 0xFFFFFFFF
    // wraps round to 5001, which would look like a long hold, so it has to be recognised before
    // the times are compared.
    Mouse::Current().LastLeftButtonClickTime = 0xFFFFFFFF;
    world.Services().now = 5000;
    picture->Update();
    EXPECT_FALSE(windows.hold.IsHeld);
}

TEST_F(ItemGumpTest, DraggingAnItemWhoseSplitWindowIsOpenMovesThatWindowInstead) {
    Put(Backpack, ThingGraphic, 10);
    auto picture = Picture();
    auto split = Window(300, 300);
    // The manager learns of the split window through this lookup, which knows only the one serial.
    ui->set_FindSplitMenu([&split](std::uint32_t serial) {
        return serial == Thing ? std::static_pointer_cast<Control>(split) : nullptr;
    });
    PressOn({15, 15});
    // 100 ms is too short for a hold, so the move of ten pixels alone triggers the drag.
    world.Services().now = 1100;
    Mouse::Current().Position = {25, 15};
    picture->Update();
    EXPECT_FALSE(windows.hold.IsHeld);
    // The window is placed from the point of the press, 15, and not from the mouse's present 25,
    // which gives (-65, -25).
    EXPECT_EQ(split->X, 15 - 80);
    EXPECT_EQ(split->Y, 15 - 40);
    EXPECT_EQ(ui->get_Gumps().front(), split);
}

TEST_F(ItemGumpTest, ADoubleClickLootsFromACorpseAndUsesEverywhereElse) {
    struct Case {
        const char* name;
        std::uint32_t holder;
        bool loot, ctrl;
        std::uint8_t first;
    };
    // Looting needs all three: the item in a corpse, Ctrl up and the option on. Each later case
    // breaks one of them and must fall back to using the item, seen as 0x06 instead of the lift's
    // 0x07.
    for (const Case c :
         {Case{"corpse", Corpse, true, false, 0x07}, Case{"ctrl held", Corpse, true, true, 0x06},
          Case{"backpack", Backpack, true, false, 0x06}, Case{"looting off", Corpse, false, false, 0x06}}) {
        SCOPED_TRACE(c.name);
        Put(c.holder);
        ProfileManager::Current->DoubleClickToLootInsideContainers = c.loot;
        Input::Keyboard::Current().Ctrl = c.ctrl;
        auto picture = Picture();
        EXPECT_TRUE(picture->OnMouseDoubleClick(5, 5, MouseButtonType::Left));
        const auto ids = SentIds();
        ASSERT_FALSE(ids.empty());
        // Only the first packet tells looting from using, so any that follow are left open.
        EXPECT_EQ(ids.front(), c.first);
        windows.hold.Clear();
        ui->Clear();
        ui->Update();
    }
}

TEST_F(ItemGumpTest, ADoubleClickDoesNothingWithTheRightButtonOrWhileTargeting) {
    Put(Backpack);
    auto picture = Picture();
    EXPECT_FALSE(picture->OnMouseDoubleClick(5, 5, MouseButtonType::Right));
    // The click is refused while a target is being chosen, so nothing may be sent. The world
    // belongs to this one test, and the flag needs no reset.
    world->TargetManager->IsTargeting = true;
    EXPECT_FALSE(picture->OnMouseDoubleClick(5, 5, MouseButtonType::Left));
    EXPECT_TRUE(SentIds().empty());
}

TEST_F(ItemGumpTest, AStackDrawsAndHitsTwiceButCoinsOnce) {
    struct Case {
        std::uint16_t graphic, amount;
        bool twice;
    };
    // Fifty coins still draw once: for them the amount does not bring a second copy.
    for (const Case c :
         {Case{ThingGraphic, 2, true}, Case{ThingGraphic, 1, false}, Case{CoinGraphic, 50, false}}) {
        SCOPED_TRACE(c.graphic);
        Put(Backpack, c.graphic, c.amount);
        auto picture = Picture(c.graphic);
        const auto drawn = DrawControl(*picture, 40, 50);
        ASSERT_EQ(drawn.size(), c.twice ? 2u : 1u);
        EXPECT_FLOAT_EQ(drawn[0].x, 40);
        EXPECT_FLOAT_EQ(drawn[0].w, 20);
        if (c.twice) {
            // The second copy is shifted by 5 pixels both ways, from (40, 50) to (45, 55).
            EXPECT_FLOAT_EQ(drawn[1].x, 45);
            EXPECT_FLOAT_EQ(drawn[1].y, 55);
        }
        EXPECT_TRUE(picture->Contains(2, 2));
        // (22, 22) lies outside the 20 x 20 art but inside the shifted copy, which reaches to 25.
        // The hit test must agree with what is drawn.
        EXPECT_EQ(picture->Contains(22, 22), c.twice);
        ui->Clear();
        ui->Update();
    }
}

TEST_F(ItemGumpTest, TheHoveredPictureDrawsInTheHighlightHue) {
    Put(Backpack);
    auto picture = Picture();
    picture->Hue = 0x0021;
    // The drawn hue is one below the item's: 0x21 becomes 0x20.
    EXPECT_FLOAT_EQ(DrawControl(*picture, 0, 0).at(0).hue.x, 0x20);
    ui->MouseOverControl = picture;
    const auto hovered = DrawControl(*picture, 0, 0).at(0).hue;
    EXPECT_FLOAT_EQ(hovered.x, 52);
    EXPECT_FLOAT_EQ(hovered.y, 1);
    // The mouse is still over the picture, so only this switch can bring back the item's own hue.
    picture->HighlightOnMouseOver = false;
    EXPECT_FLOAT_EQ(DrawControl(*picture, 0, 0).at(0).hue.x, 0x20);
}

TEST_F(ItemGumpTest, TheGrabPointIsTheArtsCentreScaledWithTheContainer) {
    // The offset is the art's centre minus the mouse's place in the picture, which is 15 - 10 = 5.
    // Unscaled that is 10 - 5 = 5; at twice the size the centre moves to 20, and 20 - 5 = 15. With
    // the relative option off the offset stays zero, whatever the scale.
    struct Case {
        bool relative, scaled;
        ItemHold::Point grab;
    };
    // Art 20 x 20 at (10, 10), the mouse at (15, 15), containers drawn at twice the size.
    for (const Case c : {Case{true, false, {5, 5}}, Case{true, true, {15, 15}}, Case{false, true, {0, 0}}}) {
        Put(Backpack);
        ProfileManager::Current->RelativeDragAndDropItems = c.relative;
        ProfileManager::Current->ScaleItemsInsideContainers = c.scaled;
        ui->ContainerScale = 2.0f;
        auto picture = Picture();
        Mouse::Current().Position = {15, 15};
        picture->AttemptPickUp();
        ASSERT_TRUE(windows.hold.IsHeld);
        EXPECT_EQ(windows.hold.GrabOffset, c.grab) << c.relative << c.scaled;
        windows.hold.Clear();
        ui->Clear();
        ui->Update();
    }
}

TEST_F(ItemGumpTest, TheMouseOverThePictureSelectsItsItem) {
    Item& item = Put(Backpack);
    auto picture = Picture();
    picture->OnMouseOver(1, 1);
    // Compares addresses: the selection must point at the world's own item, not at a copy.
    EXPECT_EQ(SelectedObject::Of(world.Get()).MouseOverObject, &item);
}

TEST_F(ItemGumpTest, MissingArtDisposesThePicture) {
    // No art was registered for this graphic and no item put in the world, so the constructor
    // itself has to dispose the picture.
    auto picture = std::make_shared<ItemGump>(*Window(), Thing, 0x1234, 0, 0, 0);
    EXPECT_TRUE(picture->get_IsDisposed());
    auto gumpArt = std::make_shared<ItemGump>(*Window(), Thing, 0x1234, 0, -70000, 0, true);
    EXPECT_TRUE(gumpArt->get_IsDisposed());
    // The position is cut to 16 bits: -70000 + 65536 = -4464.
    EXPECT_EQ(gumpArt->X, std::int16_t(-70000));
}

} // namespace
