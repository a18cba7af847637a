// The loot grid: pages of sixteen cells with the things that do not stack first, the buttons by page,
// the empty message, the place every grid of the run shares, closing out of reach, and the cells'
// amount sliders and clicks.
#include "gumps/GridLootGump.h"

#include <gtest/gtest.h>

#include "game/GameActions.h"
#include "game/Item.h"
#include "gumps/controls/ControlsFixture.h"
#include "ui/controls/HSliderBar.h"
#include "ui/controls/HitBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/NiceButton.h"

namespace {

using ControlsTest::Backpack;
using ControlsTest::ControlsFixture;
using Game::UI::Gumps::GridLootGump;

// Each test fills a corpse through Loot, opens a grid with OpenGrid and reads the cells, buttons
// and position that one frame built. Later changes to the world or the mouse take effect either at
// the next ui->Update or at once through a raised event. Two channels show what the grid did: the
// packets captured by the world fixture and the texts collected in printed. The corpse must exist
// before any loot goes in, which SetUp guarantees.
constexpr std::uint32_t Corpse = 0x40000050;
constexpr std::uint32_t FirstLoot = 0x40001000;
constexpr std::uint16_t Sword = 0x0F5E;
constexpr std::uint16_t Coins = 0x0EED;

class GridLootGumpTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        WearBackpack(Backpack);
        const PlayerMobile& player = *world->Player;
        Item& corpse = world->GetOrCreateItem(Corpse);
        corpse.Graphic = 0x2006;
        // One tile beside the player, so the grid is within reach until a test moves the corpse.
        corpse.X = player.X + 1;
        corpse.Y = player.Y;
        // This flag is what sets coins apart from swords here: the sorting and slider tests rely
        // on coins stacking and swords not.
        TileDataLoader::StaticData[Coins].Flags = TileFlag::Generic;
        // The sink captures this fixture, so TearDown has to clear it before the fixture is
        // destroyed.
        GameActions::MessageSink = [this](World&, const GameActions::Message& message) {
            printed.push_back(message.text);
        };
        // Drops whatever the setup sent, so a test sees only its own packets.
        world.Sent().Take();
    }
    void TearDown() override {
        GameActions::MessageSink = nullptr;
        ControlsFixture::TearDown();
    }

    // Creates the item, or reuses the one with that serial, and puts it into the corpse. The
    // reference returned lets a test change it further, as the hue test does.
    Item& Loot(std::uint32_t serial, std::uint16_t graphic, std::uint16_t amount = 1) {
        Item& item = world->GetOrCreateItem(serial);
        item.Graphic = graphic;
        item.Amount = amount;
        EXPECT_TRUE(world->PutIntoContainer(item, *world->Get(Corpse)));
        return item;
    }
    // Marks the contents stale before the first frame, so the cells exist when this returns. All
    // grids opened here share place, and the returned pointer keeps a closed grid readable.
    std::shared_ptr<GridLootGump> OpenGrid() {
        auto grid = GridLootGump::Create(world.Get(), Corpse, place);
        grid->ContentsStale = true;
        ui->Add(grid);
        ui->Update();
        return grid;
    }

    // Made anew for each test, so a test's first grid finds no remembered position.
    std::shared_ptr<GridLootGump::RememberedPosition> place =
        std::make_shared<GridLootGump::RememberedPosition>();
    std::vector<std::u16string> printed;
};

TEST_F(GridLootGumpTest, SeventeenItemsMakeTwoPagesWithTheButtonsOfEachPage) {
    // One more than the sixteen cells of a page, which forces a second page holding a single cell.
    for (std::uint32_t i = 0; i < 17; ++i)
        Loot(FirstLoot + i, Sword);
    const auto grid = OpenGrid();
    EXPECT_EQ(grid->PageCount, 2);
    const auto cells = grid->get_Cells();
    ASSERT_EQ(cells.size(), 17u);
    EXPECT_EQ(cells.back()->Page, 2);
    EXPECT_EQ(cells[15]->Page, 1);
    // Four a row, 70 apart.
    EXPECT_EQ((Platform::Point{cells[0]->X, cells[0]->Y}), (Platform::Point{20, 40}));
    // Cell 5 is the second of the second row: 20 + 70 = 90 across, and 40 + 85 = 125 down.
    EXPECT_EQ((Platform::Point{cells[5]->X, cells[5]->Y}), (Platform::Point{90, 125}));
    EXPECT_TRUE(grid->get_NextButton()->IsVisible);
    EXPECT_FALSE(grid->get_PreviousButton()->IsVisible);
    EXPECT_EQ(grid->Height, 420);

    // Button 1 turns forward and button 0 back. CurrentPage and ActivePage have to change
    // together, since one counts the grid's pages and the other selects the controls shown.
    grid->OnButtonClick(1);
    EXPECT_EQ(grid->CurrentPage, 2);
    EXPECT_EQ(grid->ActivePage, 2);
    EXPECT_FALSE(grid->get_NextButton()->IsVisible);
    EXPECT_TRUE(grid->get_PreviousButton()->IsVisible);
    EXPECT_EQ(grid->get_PageLabel()->get_Text(), u"2");
    // Past the last page it stays there.
    grid->OnButtonClick(1);
    EXPECT_EQ(grid->CurrentPage, 2);
    grid->OnButtonClick(0);
    EXPECT_EQ(grid->CurrentPage, 1);
    EXPECT_FALSE(grid->get_PreviousButton()->IsVisible);
}

TEST_F(GridLootGumpTest, ThingsThatDoNotStackComeFirstWhateverTheCorpsesOrder) {
    Loot(FirstLoot, Coins, 250);
    Loot(FirstLoot + 1, Sword);
    Loot(FirstLoot + 2, Coins, 3);
    Loot(FirstLoot + 3, Sword);
    const auto grid = OpenGrid();
    std::vector<std::uint16_t> graphics;
    // Looks each cell's item up by serial, so the order is read from the cells and not from the
    // corpse. Two swords or two stacks of coins count as equal here.
    for (const auto& cell : grid->get_Cells())
        graphics.push_back(world->FindItem(cell->LocalSerial)->Graphic);
    EXPECT_EQ(graphics, (std::vector<std::uint16_t>{Sword, Sword, Coins, Coins}));
    EXPECT_EQ(grid->PageCount, 1);
    EXPECT_FALSE(grid->get_NextButton()->IsVisible);
    EXPECT_EQ(grid->Height, 170);
}

TEST_F(GridLootGumpTest, AnEmptiedCorpsePrintsTheEmptyMessageAndClosesAtTheNextRebuild) {
    Loot(FirstLoot, Sword);
    const auto grid = OpenGrid();
    EXPECT_FALSE(grid->get_IsDisposed());
    world->RemoveItem(FirstLoot, true);
    // Set by hand so that the coming frame surely rebuilds; the rebuild is where the empty corpse
    // is noticed.
    grid->ContentsStale = true;
    ui->Update();
    EXPECT_TRUE(grid->get_IsDisposed());
    // Comparing the whole list also proves that the message came once and that the first, filled
    // build printed nothing.
    EXPECT_EQ(printed, (std::vector<std::u16string>{u"[GridLoot]: Corpse is empty!"}));
}

TEST_F(GridLootGumpTest, ACorpseOnTheGroundOutOfReachClosesItsGridButOneInABagDoesNot) {
    Loot(FirstLoot, Sword);
    Item& corpse = *world->FindItem(Corpse);
    auto grid = OpenGrid();
    // Three tiles is the last distance in reach and four the first beyond it. Y stays the
    // player's, so X alone decides.
    corpse.X = world->Player->X + 3;
    ui->Update();
    EXPECT_FALSE(grid->get_IsDisposed());
    corpse.X = world->Player->X + 4;
    ui->Update();
    EXPECT_TRUE(grid->get_IsDisposed());
    ui->Update();

    ASSERT_TRUE(world->PutIntoContainer(corpse, *world->Get(Backpack)));
    // Forty tiles would be far out of reach on the ground, but inside the backpack the corpse's
    // own coordinates no longer count.
    corpse.X = world->Player->X + 40;
    grid = OpenGrid();
    ui->Update();
    EXPECT_FALSE(grid->get_IsDisposed());
}

TEST_F(GridLootGumpTest, EveryGridOfTheRunOpensWhereTheLastOneClosed) {
    Loot(FirstLoot, Sword);
    auto grid = OpenGrid();
    EXPECT_EQ((Platform::Point{grid->X, grid->Y}), (Platform::Point{100, 100}));
    // The grid hands its place on when it closes: {250, 130} goes into the shared position, where
    // the next grid finds it.
    grid->set_OwnPlace({250, 130});
    grid->Dispose();
    ui->Update();
    grid = OpenGrid();
    EXPECT_EQ((Platform::Point{grid->X, grid->Y}), (Platform::Point{250, 130}));

    // Beside the container window, the first grid opens further right.
    ProfileManager::Current->GridLootType = 2;
    // A fresh position stands in for the first grid of a run; with the shared one this grid would
    // open at {250, 130}. It is never added to the manager, as Create already places it.
    auto other =
        GridLootGump::Create(world.Get(), Corpse, std::make_shared<GridLootGump::RememberedPosition>());
    EXPECT_EQ((Platform::Point{other->X, other->Y}), (Platform::Point{200, 100}));
}

TEST_F(GridLootGumpTest, AStackShowsItsSliderAndALeftClickTakesTheChosenAmount) {
    Loot(FirstLoot, Coins, 250);
    Loot(FirstLoot + 1, Sword);
    const auto grid = OpenGrid();
    const auto cells = grid->get_Cells();
    ASSERT_EQ(cells.size(), 2u);
    // The sword comes first although the coins were put in first, because things that do not stack
    // lead.
    const auto& sword = cells[0];
    const auto& coins = cells[1];
    EXPECT_FALSE(sword->get_Slider()->IsVisible);
    ASSERT_TRUE(coins->get_Slider()->IsVisible);
    // The slider starts at the full stack, so a click without touching it takes everything.
    EXPECT_EQ(coins->get_Slider()->get_Value(), 250);
    EXPECT_EQ(coins->Width, 50);
    EXPECT_EQ(coins->Height, 65);

    // Raises the release directly on the cell's hit area and returns the amounts asked for in the
    // 0x07 packets it caused. The amount sits in bytes 5 and 6, high byte first: 00 FA gives 250.
    // Taking the packets empties the capture, so each call reports its own click only.
    const auto click = [&](const std::shared_ptr<GridLootGump::GridLootItem>& cell, MouseButtonType button) {
        MouseEventArgs args{5, 5, button, ButtonState::Released};
        cell->get_HitArea()->MouseUp.Raise(cell->get_HitArea().get(), args);
        std::vector<std::uint16_t> amounts;
        for (const auto& packet : world.Sent().Take())
            if (packet[0] == 0x07)
                amounts.push_back(std::uint16_t(packet[5] << 8 | packet[6]));
        return amounts;
    };
    EXPECT_TRUE(click(coins, MouseButtonType::Right).empty());
    EXPECT_EQ(click(coins, MouseButtonType::Left), (std::vector<std::uint16_t>{250}));
    // The first click picked the coins up; clearing the hold lets the second click start with
    // nothing held.
    windows.hold.Clear();
    coins->get_Slider()->set_Value(40);
    EXPECT_EQ(click(coins, MouseButtonType::Left), (std::vector<std::uint16_t>{40}));

    // A cell of an item the world does not have is disposed and draws nothing.
    EXPECT_TRUE(GridLootGump::GridLootItem::Create(*grid, 0x40009999, 50)->get_IsDisposed());
}

} // namespace

namespace {

TEST_F(GridLootGumpTest, ACellFramesItsPictureInTheItemsHueAndAnItemGoneDrawsAPlainFrameOnly) {
    Static(Sword, 20, 30);
    Item& sword = Loot(FirstLoot, Sword);
    sword.Hue = 0x21;
    const auto grid = OpenGrid();
    const auto cell = grid->get_Cells().at(0);
    // Draws the cell anew at every call, so the same lambda shows it before and after the item is
    // gone.
    const auto hues = [&] {
        std::vector<Platform::Vector3> seen;
        // Past the translucent square under the picture.
        for (const auto& drawn : DrawControl(*cell, 0, 0))
            if (drawn.hue != Platform::Vector3{0, 0, 0.5f})
                seen.push_back(drawn.hue);
        return seen;
    };
    // The drawn hue is one below the item's: 0x21 becomes 0x20.
    const Platform::Vector3 tinted{0x20, 1, 1};
    // The picture, then the four edges of the frame, all in the item's hue.
    EXPECT_EQ(hues(), std::vector<Platform::Vector3>(5, tinted));
    // No frame runs after the removal, so the old cell is still there and has to cope with a
    // serial that finds nothing: four edges without a tint and no picture.
    world->RemoveItem(FirstLoot, true);
    EXPECT_EQ(hues(), std::vector<Platform::Vector3>(4, (Platform::Vector3{0, 0, 1})));
}

} // namespace
