// The container window: its art and scale, the items it shows and where, folding, drops by distance
// and onto piles, the delayed click, nested windows closing and the restore that only asks again.
#include "gumps/ContainerGump.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/UseItemQueue.h"
#include "game/managers/DelayedObjectClickManager.h"
#include "gumps/controls/ControlsFixture.h"
#include "gumps/controls/ItemGump.h"
#include "support/LogCapture.h"

namespace {

using ControlsTest::Backpack;
using ControlsTest::ControlsFixture;
using Game::UI::Controls::ItemGump;
using Game::UI::Gumps::ContainerGump;

// The nesting test puts InnerBag into Bag and Bag into the backpack. Chest is never put into a
// container; it is opened where it lies in the world.
constexpr std::uint32_t Bag = 0x40000002;
constexpr std::uint32_t InnerBag = 0x40000003;
constexpr std::uint32_t Chest = 0x40000004;
constexpr std::uint32_t Thing = 0x40000010;
constexpr std::uint16_t BagArt = 60; // layout 44, 65, 186, 159; icon 80; minimizer 105, 162
constexpr std::uint16_t BagIconArt = 80;
constexpr std::uint16_t ThingGraphic = 0x0F0E;
constexpr std::uint16_t BagGraphic = 0x0E76;
constexpr std::uint16_t CoinGraphic = 0x0EED;

class ContainerGumpTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        WearBackpack(Backpack);
        Gump(BagArt, 230, 204);
        Gump(BagIconArt, 40, 30);
        Static(ThingGraphic, 20, 10);
        Static(BagGraphic, 24, 24);
        Static(CoinGraphic, 12, 12);
        // The flags matter for drops onto items: a drop on the bag goes into the bag, and a drop
        // on a coin pile joins the pile.
        TileDataLoader::StaticData[BagGraphic].Flags = TileFlag::Container;
        TileDataLoader::StaticData[CoinGraphic].Flags = TileFlag::Generic;
        // A restored container asks for its contents through this queue, so the restore test can
        // count the requests.
        world.Services().useQueue = &queue;
        world.Sent().Take();
    }

    // The holder must already exist, because it is dereferenced unchecked. A serial used before
    // gives the same item again with its values overwritten, which lets the loops below move one
    // item around. EXPECT is used since ASSERT cannot leave a function that returns a value.
    Item& Put(std::uint32_t serial, std::uint32_t holder, std::uint16_t graphic, std::uint16_t x, std::uint16_t y,
              std::uint16_t amount = 1) {
        Item& item = world->GetOrCreateItem(serial);
        item.Graphic = graphic;
        item.Amount = amount;
        item.X = x;
        item.Y = y;
        EXPECT_TRUE(world->PutIntoContainer(item, *world->Get(holder)));
        return item;
    }
    // The place is set before the window joins the manager, and the sounds that it plays are
    // collected in the fixture.
    std::shared_ptr<ContainerGump> OpenWindow(std::uint32_t serial, std::uint16_t art = BagArt, int x = 0, int y = 0) {
        auto window = ContainerGump::Create(world.Get(), serial, art, true,
                                            [this](std::int32_t sound) { sounds.push_back(sound); });
        window->X = x;
        window->Y = y;
        // Marks the contents for a rebuild, so the Update below creates the item pictures and the
        // tests can look at them at once.
        window->ContentsStale = true;
        ui->Add(window);
        ui->Update();
        return window;
    }
    std::vector<std::shared_ptr<ItemGump>> Pictures(const ContainerGump& window) const {
        return window.FindControls<ItemGump>();
    }
    void Hold(std::uint32_t serial, std::uint16_t graphic, bool stackable = false) {
        ItemHold& hold = windows.hold;
        // Clearing first keeps values of an earlier case out of the next one.
        hold.Clear();
        hold.IsHeld = true;
        hold.Serial = serial;
        hold.Graphic = graphic;
        hold.DisplayedGraphic = graphic;
        hold.Amount = 1;
        hold.IsStackable = stackable;
    }
    // A left click released at (x, y) of the screen over whatever is there.
    void ReleaseAt(int x, int y) {
        // The press position equals the current one, so the release counts as a click and not as
        // the end of a drag.
        Mouse::Current().Position = {x, y};
        Mouse::Current().LClickPosition = {x, y};
        // The manager has to see the new mouse position before the button goes down, so that the
        // press reaches the control that is there.
        ui->Update();
        ui->OnMouseButtonDown(int(MouseButtonType::Left));
        ui->OnMouseButtonUp(int(MouseButtonType::Left));
    }

    UseItemQueue queue{world.Get()};
    std::vector<std::int32_t> sounds;
};

// The item lies inside the bounds of the bag layout, as 60 + 20 is below 186 and 80 + 10 below
// 159, so its picture keeps exactly the place of the item.
TEST_F(ContainerGumpTest, TheWindowTakesTheArtSizeAndShowsItemsAtTheirPlacesWithTheOpenSound) {
    Put(Thing, Backpack, ThingGraphic, 60, 80);
    const auto window = OpenWindow(Backpack);
    EXPECT_EQ(window->Width, 230);
    EXPECT_EQ(window->Height, 204);
    const auto pictures = Pictures(*window);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ((Platform::Point{pictures[0]->X, pictures[0]->Y}), (Platform::Point{60, 80}));
    EXPECT_EQ(sounds, (std::vector<std::int32_t>{72}));
    EXPECT_EQ(window->get_GumpType(), GumpType::Container);
}

// Pulling a window into a smaller area changes only where it is shown. The place it had before is
// kept apart, and that is the one saved on closing; saving the shown place would lose 1500, 800
// for good.
TEST_F(ContainerGumpTest, AWindowClosedWhileTheAreaIsSmallReopensAtItsOwnPlaceOnceTheAreaHasGrownBack) {
    ProfileManager::Current->OverrideContainerLocationSetting = 3; // each container where it was left
    client = {0, 0, 1920, 1080};
    const auto window = OpenWindow(Backpack, BagArt, 1500, 800);
    ASSERT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{1500, 800}));
    client = {0, 0, 1024, 768};
    ui->Update();
    // The whole window has to fit: 1024 - 230 = 794 and 768 - 204 = 564.
    EXPECT_EQ((Platform::Point{window->X, window->Y}), (Platform::Point{1024 - 230, 768 - 204}))
        << "pulled in";
    window->Dispose();
    ui->Update();
    // The entry is counted first because operator[] would insert an empty one if nothing had been
    // saved.
    ASSERT_EQ(ui->SavedPositions.count(Backpack), 1u);
    EXPECT_EQ(ui->SavedPositions[Backpack], (Platform::Point{1500, 800})) << "its own place is remembered";

    client = {0, 0, 1920, 1080};
    ui->Update();
    const Platform::Point saved = ui->SavedPositions[Backpack];
    const auto reopened = OpenWindow(Backpack, BagArt, saved.x, saved.y);
    EXPECT_EQ((Platform::Point{reopened->X, reopened->Y}), (Platform::Point{1500, 800}));
}

// No item has this serial. Create disposes the window itself, so it is closed before any Update
// and is never added to the manager.
TEST_F(ContainerGumpTest, AWindowOfAnItemNotInTheWorldClosesAtOnce) {
    const auto window = ContainerGump::Create(world.Get(), 0x40000999, BagArt, true);
    EXPECT_TRUE(window->get_IsDisposed());
}

// At scale 0.5 the art of 230 x 204 becomes 115 x 102, and the item at 60, 80 is shown at 30, 40.
TEST_F(ContainerGumpTest, TheScaleShrinksArtAndPlacesButBookLikeBoxesKeepTheirSizeAndShiftItemsUp) {
    Put(Thing, Backpack, ThingGraphic, 60, 80);
    ui->ContainerScale = 0.5f;
    const auto bag = OpenWindow(Backpack);
    EXPECT_EQ(bag->GetScale(), 0.5f);
    EXPECT_EQ(bag->Width, 115);
    EXPECT_EQ(bag->Height, 102);
    ASSERT_EQ(Pictures(*bag).size(), 1u);
    EXPECT_EQ((Platform::Point{Pictures(*bag)[0]->X, Pictures(*bag)[0]->Y}), (Platform::Point{30, 40}));
    bag->Dispose();

    // Items of the book-like boxes are drawn from gump art.
    Gump(ContainerGump::BookGraphic, 300, 250);
    // A picture in a book-like box uses the gump whose id is the item's graphic less
    // BookArtOffset, so that art is needed besides the static one.
    Gump(std::uint16_t(ThingGraphic - ContainerGump::BookArtOffset), 20, 10);
    Item& book = Put(Bag, Backpack, BagGraphic, 50, 50);
    Put(Thing + 1, Bag, ThingGraphic, 60, 80);
    (void)book;
    // The art passed here makes the box book-like, not the item, which is an ordinary bag.
    const auto box = OpenWindow(Bag, ContainerGump::BookGraphic);
    // ContainerScale is still 0.5; this kind of box ignores it.
    EXPECT_EQ(box->GetScale(), 1.0f);
    EXPECT_EQ(box->Width, 300);
    const auto pictures = Pictures(*box);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(pictures[0]->IsGumpArt);
    // The item is at Y 80 and is drawn 20 pixels higher.
    EXPECT_EQ(pictures[0]->Y, 60);
}

// The limit for the top left corner is the bound less the art size: 186 - 20 = 166 and 159 - 10 =
// 149. So 167, 150, one pixel too far each way, becomes 166, 149, and 0, 0 is raised to 44, 65.
TEST_F(ContainerGumpTest, ItemsLeavingTheBoundsAreMovedBackSoTheirWholeArtFits) {
    struct Case {
        std::uint16_t x, y, wantX, wantY;
    };
    // Bounds 44..186 x 65..159, the art 20 x 10.
    for (const Case c : {Case{500, 500, 166, 149}, Case{0, 0, 44, 65}, Case{100, 100, 100, 100},
                         Case{167, 150, 166, 149}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Item& item = Put(Thing, Backpack, ThingGraphic, c.x, c.y);
        const auto window = OpenWindow(Backpack);
        // The item itself is moved and not only its picture, so the corrected place is what later
        // code reads from it.
        EXPECT_EQ(item.X, c.wantX);
        EXPECT_EQ(item.Y, c.wantY);
        // Closing the window and updating clears it away, so the next case opens a new one and its
        // contents are placed afresh.
        window->Dispose();
        ui->Update();
    }
}

// Three rules hide an item: an amount of 0, a wearable tile on layer 11, 15 or 16, and, in a
// corpse, being worn on a layer that ShownInCorpse refuses.
TEST_F(ContainerGumpTest, HiddenLayersEmptyStacksAndCorpseLayersAreLeftOut) {
    struct Case {
        const char* name;
        bool corpse;
        // The layer of the item itself is 0 unless it is worn. The layer in the tile data belongs
        // to the graphic and is set even for a loose item, so the two can differ.
        std::uint8_t itemLayer;
        std::uint8_t tileLayer;
        bool wearable;
        std::uint16_t amount;
        bool shown;
    };
    // The last two groups show why both layers are needed: tile layer 21 hides an item worn in a
    // corpse, but the same graphic lying loose in it, with item layer 0, is shown.
    const Case cases[] = {
        {"plain", false, 0, 0, false, 1, true},
        {"amount 0", false, 0, 0, false, 0, false},
        {"wearable layer 11", false, 0, 11, true, 1, false},
        {"wearable layer 15", false, 0, 15, true, 1, false},
        {"wearable layer 16", false, 0, 16, true, 1, false},
        {"not wearable, layer 11", false, 0, 11, false, 1, true},
        {"corpse, worn on layer 2", true, 2, 2, true, 1, true},
        {"corpse, worn, backpack layer 21", true, 21, 21, false, 1, false},
        {"corpse, worn, layer 25", true, 25, 25, false, 1, false},
        {"corpse, loose, layer 21", true, 0, 21, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Item& chest = world->GetOrCreateItem(Chest);
        // The graphic alone decides whether the container is treated as a corpse.
        chest.Graphic = c.corpse ? ContainerGump::CorpseItemGraphic : BagGraphic;
        chest.X = 100;
        chest.Y = 101;
        Item& item = Put(Thing, Chest, ThingGraphic, 60, 80, c.amount);
        // The layers and flags are set before the window opens, because the contents are chosen
        // while it is built.
        item.Layer = c.itemLayer;
        TileDataLoader::StaticData[ThingGraphic].Layer = c.tileLayer;
        TileDataLoader::StaticData[ThingGraphic].Flags = c.wearable ? TileFlag::Wearable : TileFlag::None;
        const auto window = OpenWindow(Chest);
        EXPECT_EQ(Pictures(*window).size(), c.shown ? 1u : 0u);
        window->Dispose();
        ui->Update();
        // Removing the item lets the next case start from a new one, without the layer or amount
        // of this one.
        world->RemoveItem(Thing, true);
    }
    // Of the layers 0 to 29 this leaves 0, 11, 15, 16, 21 and everything from 25 up as hidden.
    for (int layer = 0; layer < 30; ++layer) {
        const bool shown = (layer >= 1 && layer <= 10) || (layer >= 12 && layer <= 14) ||
                           (layer >= 17 && layer <= 20) || (layer >= 22 && layer <= 24);
        EXPECT_EQ(ContainerGump::ShownInCorpse(std::uint8_t(layer)), shown) << layer;
    }
}

// Folding swaps the window to the icon's art and size and hides the item pictures; unfolding
// brings back both.
TEST_F(ContainerGumpTest, TheMinimizerFoldsToTheIconAndADoubleClickOnTheIconUnfolds) {
    Put(Thing, Backpack, ThingGraphic, 60, 80);
    const auto window = OpenWindow(Backpack, BagArt, 100, 100);
    // The window is at 100, 100 and its minimizer starts at 105, 162, so this release lands 5
    // pixels right of and 6 below the minimizer's corner.
    ReleaseAt(100 + 110, 100 + 168);
    ASSERT_TRUE(window->get_IsMinimized());
    EXPECT_EQ(window->Width, 40);
    EXPECT_EQ(window->Height, 30);
    for (const auto& picture : Pictures(*window))
        EXPECT_FALSE(picture->IsVisible);

    // A rebuild keeps it folded.
    window->ContentsStale = true;
    ui->Update();
    EXPECT_TRUE(window->get_IsMinimized());
    EXPECT_EQ(window->Width, 40);

    // The folded window covers 40 x 30 pixels from 100, 100, so this point is on the icon.
    Mouse::Current().Position = {110, 110};
    ui->Update();
    EXPECT_TRUE(ui->OnMouseDoubleClick(int(MouseButtonType::Left)));
    EXPECT_FALSE(window->get_IsMinimized());
    EXPECT_EQ(window->Width, 230);
    ASSERT_EQ(Pictures(*window).size(), 1u);
    EXPECT_TRUE(Pictures(*window)[0]->IsVisible);
}

// The drop point is the mouse less half the art, then held between the low bound and the high
// bound less the art size. For 185, 100 that gives 179, 94, and the limit 186 - 12 = 174 makes it
// 174, 94. For 10, 10 it gives 4, 4, which is raised to 44, 65.
TEST_F(ContainerGumpTest, ADropInReachIsSentAtTheMouseCentredOnTheArtAndKeptInsideTheBounds) {
    const auto window = OpenWindow(Backpack, BagArt, 100, 100);
    struct Case {
        int x, y;
        std::uint16_t wantX, wantY;
    };
    // The coin's art is 12 x 12: the drop is centred; the bounds' edges hold it in.
    for (const Case c : {Case{100, 100, 94, 94}, Case{185, 100, 174, 94}, Case{50, 160, 44, 147},
                         Case{10, 10, 44, 65}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // The hand is filled again for each case, so no case depends on what the drop before it
        // left there.
        Hold(0x40000020, CoinGraphic);
        // With no object under the mouse the drop goes to the window's own container.
        SelectedObject::Of(world.Get()).MouseOverObject = nullptr;
        // The coordinates are relative to the window, so its place at 100, 100 does not enter the
        // result.
        window->OnMouseUp(c.x, c.y, MouseButtonType::Left);
        const auto sent = world.Sent().Take();
        ASSERT_EQ(sent.size(), 1u);
        const std::vector<std::uint8_t>& drop = sent[0];
        ASSERT_EQ(drop[0], 0x08);
        // In the drop packet bytes 5 and 6 are X, 7 and 8 are Y, and 11 to 14 the container, all
        // with the high byte first.
        EXPECT_EQ(drop[5] << 8 | drop[6], c.wantX);
        EXPECT_EQ(drop[7] << 8 | drop[8], c.wantY);
        EXPECT_EQ(std::uint32_t(drop[11] << 24 | drop[12] << 16 | drop[13] << 8 | drop[14]), Backpack);
    }
    // The one sound is that of opening the window; an accepted drop adds none.
    EXPECT_TRUE(sounds.size() == 1);
}

TEST_F(ContainerGumpTest, AFarContainerRefusesTheDropWithTheSoundAndAPileOrABagTakesItAtItsPlace) {
    Item& chest = world->GetOrCreateItem(Chest);
    chest.Graphic = BagGraphic;
    // Four tiles from the player is already out of reach.
    chest.X = world->Player->X + 4;
    chest.Y = world->Player->Y;
    const auto far = OpenWindow(Chest);
    // Forgets the opening sound, so only the refusal is left to compare.
    sounds.clear();
    Hold(0x40000020, CoinGraphic);
    far->OnMouseUp(80, 80, MouseButtonType::Left);
    EXPECT_TRUE(world.Sent().Take().empty());
    EXPECT_EQ(sounds, (std::vector<std::int32_t>{ContainerGump::OutOfReachSound}));

    Item& pile = Put(Thing, Backpack, CoinGraphic, 70, 90, 5);
    Item& bag = Put(Bag, Backpack, BagGraphic, 120, 100);
    const auto window = OpenWindow(Backpack);
    // Both cases release over the backpack's window, yet the packet names the item under the mouse
    // as the container. A pile is given its own place, and a bag gets 0xFFFF for both coordinates
    // because no place in it was chosen.
    struct Case {
        Item* onto;
        std::uint32_t into;
        std::uint16_t x, y;
    };
    for (const Case c : {Case{&pile, Thing, 70, 90}, Case{&bag, Bag, 0xFFFF, 0xFFFF}}) {
        // The held coin is stackable and has the graphic of the pile, as joining the pile needs.
        Hold(0x40000020, CoinGraphic, true);
        SelectedObject::Of(world.Get()).MouseOverObject = c.onto;
        window->OnMouseUp(c.onto->X + 2, c.onto->Y + 2, MouseButtonType::Left);
        const auto sent = world.Sent().Take();
        ASSERT_EQ(sent.size(), 1u);
        const std::vector<std::uint8_t>& drop = sent[0];
        EXPECT_EQ(drop[5] << 8 | drop[6], c.x);
        EXPECT_EQ(drop[7] << 8 | drop[8], c.y);
        EXPECT_EQ(std::uint32_t(drop[11] << 24 | drop[12] << 16 | drop[13] << 8 | drop[14]), c.into);
    }
}

// With an empty hand a release on an item is a click on it. It is only armed here with a due time,
// and no packet leaves yet.
TEST_F(ContainerGumpTest, AReleaseOnAnItemWithNothingHeldArmsTheDelayedClickOnce) {
    Item& thing = Put(Thing, Backpack, ThingGraphic, 60, 80);
    const auto window = OpenWindow(Backpack, BagArt, 100, 100);
    world.Services().now = 5000;
    SelectedObject::Of(world.Get()).MouseOverObject = &thing;
    // The mouse is given in screen coordinates. Less the window's 100, 100 this is 70, 90, the
    // place that the delayed click must store.
    Mouse::Current().Position = {170, 190};
    window->OnMouseUp(70, 90, MouseButtonType::Left);
    const DelayedObjectClickManager& click = *world->DelayedObjectClickManager;
    EXPECT_TRUE(click.Enabled);
    EXPECT_EQ(click.Serial, Thing);
    EXPECT_EQ(click.DueTime, 5000u + ContainerGump::DelayedClickTime);
    EXPECT_EQ(click.X, 70);
    EXPECT_EQ(click.Y, 90);
    EXPECT_TRUE(world.Sent().Take().empty());
}

// Closing works downwards only: disposing the middle window takes the inner one with it and leaves
// the outer one open.
TEST_F(ContainerGumpTest, ClosingABagClosesTheWindowsOfTheBagsInsideItAndOfTheirBags) {
    Put(Bag, Backpack, BagGraphic, 50, 50);
    Put(InnerBag, Bag, BagGraphic, 50, 50);
    const auto outer = OpenWindow(Backpack);
    const auto middle = OpenWindow(Bag);
    const auto inner = OpenWindow(InnerBag);
    middle->Dispose();
    EXPECT_TRUE(inner->get_IsDisposed());
    EXPECT_FALSE(outer->get_IsDisposed());
    outer->Dispose();
    EXPECT_TRUE(outer->get_IsDisposed());
}

// Restoring does not bring a window back by itself. It queues a request to use the container and
// disposes the restored object, so a window can only come from a later answer.
TEST_F(ContainerGumpTest, ARestoredEntryQueuesOneUseRequestAndOpensNothing) {
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("gump");
    for (const std::uint32_t serial : {Backpack, 0x40000999u}) {
        SCOPED_TRACE(serial);
        // A new capture for each pass keeps the message of one serial out of the check of the
        // other.
        TestSupport::LogCapture log;
        auto window = std::make_shared<ContainerGump>(world.Get());
        // The serial has to be set before Restore, which looks the container up by it; the element
        // carries no attributes here.
        window->LocalSerial = serial;
        window->Restore(element);
        EXPECT_TRUE(window->get_IsDisposed());
        if (serial == Backpack)
            EXPECT_TRUE(log.Text().empty()) << log.Text();
        else
            EXPECT_NE(log.Text().find("not in the world"), std::string::npos) << log.Text();
    }
    // Only the backpack was queued. The serial that is not in the world gives a log entry instead
    // of a request.
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_TRUE(ui->get_Gumps().empty());

    // Saved with its art and fold.
    const auto window = OpenWindow(Backpack);
    window->set_IsMinimized(true);
    pugi::xml_node saved = document.append_child("saved");
    window->Save(saved);
    // Type 2 is the number under which container windows are registered for loading.
    EXPECT_EQ(saved.attribute("type").as_int(), 2);
    EXPECT_EQ(saved.attribute("graphic").as_uint(), BagArt);
    EXPECT_STREQ(saved.attribute("isminimized").value(), "True");
}

} // namespace

namespace {

// The art is solid only in columns 20 to 29 and rows 0 to 9. A point is divided by the scale
// before it is tested: 30 / 1.5 is column 20, 29 / 1.5 falls in column 19 and 45 / 1.5 is column
// 30, so only the first hits.
TEST_F(ContainerGumpTest, TheBackgroundIsHitWhereItsArtIsAtTheContainerScale) {
    Gump(BagArt, 230, 204, Platform::Rectangle{20, 0, 10, 10});
    // The scale is set before opening, since the window is built with it.
    ui->ContainerScale = 1.5f;
    const auto bag = OpenWindow(Backpack);
    ASSERT_EQ(bag->GetScale(), 1.5f);
    const auto pictures = bag->FindControls<ContainerGump::GumpPicContainer>();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(pictures[0]->Contains(30, 5)) << "30 pixels in is pixel 20 of the art";
    EXPECT_FALSE(pictures[0]->Contains(29, 5)) << "pixel 19";
    EXPECT_FALSE(pictures[0]->Contains(45, 5)) << "pixel 30";
}

} // namespace
