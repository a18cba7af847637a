// The house designer's palette against the real designer state: its life with the world's designer
// and the other houses, page wrap and page buttons, category pages, stories, the roof level, the
// commit rule, empty slots and stairs, the counters, and the design packets (0xD7) it sends.
#include "gumps/HouseCustomizationGump.h"

#include <gtest/gtest.h>

#include "base/text/ResGumps.h"
#include "game/GameActions.h"
#include "game/House.h"
#include "game/Multi.h"
#include "game/managers/HouseCustomizationManager.h"
#include "game/managers/HouseManager.h"
#include "gumps/controls/ControlsFixture.h"
#include "ui/controls/Button.h"
#include "ui/controls/Label.h"
#include "ui/controls/StaticPic.h"

namespace {

using ControlsTest::Control;
using ControlsTest::ControlsFixture;
using Game::UI::Gumps::HouseCustomizationGump;
using Bytes = TestSupport::SendCapture::Bytes;
using Id = HouseCustomizationGump::ButtonId;

// Only HouseSerial gets an item in the world; OtherHouse exists just as an entry in the house
// manager, which is enough for hiding and showing its parts.
constexpr std::uint32_t HouseSerial = 0x40000050;
constexpr std::uint32_t OtherHouse = 0x40000060;

class HouseCustomizationGumpTest : public ControlsFixture {
protected:
    // The order matters: the player enters first, then the foundation item and both houses are
    // registered, and last the packets of all this are thrown away so that a test starts with an
    // empty capture.
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld();
        // The page, category, window and menu buttons' art.
        for (const std::uint32_t art : {0x5625u, 0x5628u, 0x5622u, 0x562Bu, 0x562Eu, 0x098Du})
            Gump(art, 20, 20);
        world->GetOrCreateItem(HouseSerial);
        world->HouseManager->Houses[HouseSerial] = std::make_unique<House>(world.Get(), HouseSerial, 1, true);
        // This house gets one part because the hide flag is set on parts, not on the house. The
        // raw pointer is taken before the move, since `other` is empty afterwards.
        auto other = std::make_unique<House>(world.Get(), OtherHouse);
        other->Components.push_back(Multi::Create(world.Get(), 0x0064));
        otherHouse = other.get();
        world->HouseManager->Houses[OtherHouse] = std::move(other);
        // The sink is shared by all tests and captures this fixture, so TearDown has to reset it;
        // left in place it would write into a destroyed `printed`.
        GameActions::MessageSink = [this](World&, const GameActions::Message& message) {
            printed.push_back(message.text);
        };
        world.Sent().Take();
    }
    void TearDown() override {
        GameActions::MessageSink = nullptr;
        ControlsFixture::TearDown();
    }
    // Opens the window the way the client does, with one Update, and then drops whatever opening
    // sent. A later Commands() therefore holds only what the test's own clicks caused.
    std::shared_ptr<HouseCustomizationGump> Open() {
        auto window = HouseCustomizationGump::Create(world.Get(), HouseSerial, 50, 50);
        ui->Add(window);
        ui->Update();
        world.Sent().Take();
        return window;
    }
    // The sub-commands of the design packets sent since the last look.
    std::vector<int> Commands() {
        // Take() empties the capture, so two calls never report the same packet. The sub-command
        // is the big-endian pair at bytes 7 and 8: 0x00 and 0x12 give 0x12. The size check comes
        // first and keeps shorter packets from being read past their end.
        std::vector<int> commands;
        for (const Bytes& p : world.Sent().Take())
            if (p.size() > 8 && p[0] == 0xD7)
                commands.push_back(p[7] << 8 | p[8]);
        return commands;
    }
    template <typename T>
    static std::vector<std::shared_ptr<T>> In(const std::shared_ptr<Control>& box) {
        return box->FindControls<T>();
    }
    // Looks under the tool box only, and at its present contents, so ask again after each click.
    static bool HasButton(const HouseCustomizationGump& window, std::int32_t id) {
        for (const auto& button : In<Game::UI::Controls::Button>(window.get_ToolBox()))
            if (button->ButtonID == id)
                return true;
        return false;
    }

    // Not owned: the house manager's map holds the house.
    House* otherHouse = nullptr;
    std::vector<std::u16string> printed;
};

// The designer lives on the world but belongs to the window: opening creates it, closing clears
// it. The hide flag has to go the same way, or the other houses would stay invisible after the
// designer is left.
TEST_F(HouseCustomizationGumpTest, TheWindowHoldsTheDesignerHidesOtherHousesAndAlwaysSendsTheExitOnClose) {
    auto window = Open();
    ASSERT_NE(world->HouseCustomizationManager, nullptr);
    EXPECT_EQ(world->HouseCustomizationManager->Serial, HouseSerial);
    EXPECT_NE(world->HouseCustomizationManager->Window, nullptr);
    // The test masks the single bit, so other state flags on the part do not matter.
    EXPECT_NE(otherHouse->Components[0]->State & CHMOF_IGNORE_IN_RENDER, 0u);
    EXPECT_EQ(world->HouseCustomizationManager->ActiveTab, TAB_WALL);
    // -1 stands for no category chosen, which is the state in which a tab lists its categories.
    EXPECT_EQ(world->HouseCustomizationManager->SelectedCategory, -1);

    window->CloseWithRightClick();
    EXPECT_TRUE(window->get_IsDisposed());
    EXPECT_EQ(world->HouseCustomizationManager, nullptr);
    EXPECT_EQ(otherHouse->Components[0]->State & CHMOF_IGNORE_IN_RENDER, 0u);
    // Nothing was changed in the design, and the exit command 0x0C is still sent, exactly once.
    EXPECT_EQ(Commands(), std::vector<int>{0x0C});
}

TEST_F(HouseCustomizationGumpTest, PagesWrapBothWaysAndOneSetShowsNoPageButtons) {
    auto window = Open();
    HouseCustomizationManager& designer = *window->get_Designer();
    // Each door set is one page. Only the last set gets a graphic, so finding exactly one picture
    // proves that page 2 is really the one drawn.
    designer.Doors.resize(3);
    designer.Doors[2].Graphics[0] = 0x0675;
    Static(0x0675, 30, 60);
    window->OnButtonClick(Id::Doors);
    EXPECT_EQ(designer.PageCount, 3);
    EXPECT_TRUE(HasButton(*window, Id::NextPage));
    window->OnButtonClick(Id::PreviousPage);
    EXPECT_EQ(window->get_Page(), 2) << "previous on page 0 goes to the last page";
    ASSERT_EQ(In<Game::UI::Controls::StaticPic>(window->get_ComponentBox()).size(), 1u);
    window->OnButtonClick(Id::NextPage);
    EXPECT_EQ(window->get_Page(), 0) << "next on the last page goes to page 0";

    designer.Doors.resize(1);
    // The tab is clicked again after the resize so that the checks see a tool box built for the
    // single set.
    window->OnButtonClick(Id::Doors);
    EXPECT_FALSE(HasButton(*window, Id::NextPage));
    EXPECT_FALSE(HasButton(*window, Id::PreviousPage));
}

TEST_F(HouseCustomizationGumpTest, ACategoryPageHoldsSixteenCategoriesAndEmptyOnesLeaveNoGap) {
    auto window = Open();
    HouseCustomizationManager& designer = *window->get_Designer();
    // Twenty categories at sixteen to a page make two pages. Category 1 stays empty to test the
    // gap rule, and category 3 gets two entries to test paging inside a category.
    designer.Walls.resize(20);
    for (std::size_t i = 0; i < designer.Walls.size(); ++i) {
        designer.Walls[i].Index = std::int32_t(i);
        if (i == 1)
            continue; // no entries
        designer.Walls[i].Items.resize(i == 3 ? 2 : 1);
        // The list icon comes from graphic 4 of the category's first entry, so this is the only
        // slot that needs a value and art here.
        designer.Walls[i].Items[0].Graphics[4] = std::uint16_t(0x0100 + i);
        Static(std::uint16_t(0x0100 + i), 40, 40);
    }
    window->OnButtonClick(Id::Walls);
    EXPECT_EQ(designer.PageCount, 2);
    const auto icons = In<Game::UI::Controls::StaticPic>(window->get_ComponentBox());
    ASSERT_EQ(icons.size(), 15u) << "16 positions, one of them empty";
    // The serial follows the category's position, not the slot it is drawn in: category 2 has 33 +
    // 2 = 35 although it is the second icon. This keeps a click tied to the right category when
    // empty ones are skipped.
    EXPECT_EQ(icons[1]->LocalSerial, 33u + 2);
    // Slots are 48 wide and start at 121; the 40 wide icon is centred with (48 - 40) / 2 = 4, so
    // slot 1 gives 173.
    EXPECT_EQ(icons[1]->X, 121 + 48 + 4) << "the third category takes the second slot";
    // Eight icons fill a row, so icon 7 ends the first one and icon 8 starts the second, 60 lower.
    EXPECT_EQ(icons[7]->Y, 36);
    EXPECT_EQ(icons[8]->Y, 96);

    window->OnButtonClick(Id::FirstComponent + 3);
    EXPECT_EQ(designer.SelectedCategory, 3);
    EXPECT_EQ(designer.PageCount, 2) << "the category's entries are its pages";
    EXPECT_TRUE(HasButton(*window, Id::CategoryList));
    EXPECT_TRUE(HasButton(*window, Id::WindowToggle));
    window->OnButtonClick(Id::CategoryList);
    EXPECT_EQ(designer.SelectedCategory, -1);
    // Position 25 is past the twenty categories whichever page is showing, so the click must be
    // ignored instead of indexing beyond the list.
    window->OnButtonClick(Id::FirstComponent + 25);
    EXPECT_EQ(designer.SelectedCategory, -1) << "no category at that position";
}

TEST_F(HouseCustomizationGumpTest, StoriesCycleTheirVisibilityAndGoingToOneResetsThemAll) {
    auto window = Open();
    HouseCustomizationManager& designer = *window->get_Designer();
    // Visibility buttons count stories from 0, so this one changes FloorViews[1].
    window->OnButtonClick(Id::FirstStoryVisibility + 1);
    EXPECT_EQ(designer.FloorViews[1], 1);
    // Six more presses after the first make seven, a full cycle back to 0.
    for (int i = 0; i < 6; ++i)
        window->OnButtonClick(Id::FirstStoryVisibility + 1);
    EXPECT_EQ(designer.FloorViews[1], 0) << "seven presses return it to its first state";
    // Story 2 is moved off its first state so that the reset below has something to undo.
    window->OnButtonClick(Id::FirstStoryVisibility + 2);
    // The button offset counts from 0 but floors count from 1: offset 1 goes to floor 2.
    window->OnButtonClick(Id::FirstGoToStory + 1);
    EXPECT_EQ(designer.CurrentFloor, 2);
    EXPECT_EQ(designer.FloorViews, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    const std::vector<Bytes> sent = world.Sent().Take();
    // One packet in total shows that the eight visibility presses stayed local and only the change
    // of floor was sent.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][8], 0x12);
    EXPECT_EQ(sent[0][13], 2) << "the floor's number";
}

TEST_F(HouseCustomizationGumpTest, TheRoofLevelStaysBetweenOneAndSixAndTheMenuSendsItsCommands) {
    auto window = Open();
    HouseCustomizationManager& designer = *window->get_Designer();
    // Eight clicks are more than the five steps between the limits, so the level has to stop at
    // the bound from any starting level.
    for (int i = 0; i < 8; ++i)
        window->OnButtonClick(Id::RaiseRoof);
    EXPECT_EQ(designer.RoofLevel, 6);
    for (int i = 0; i < 8; ++i)
        window->OnButtonClick(Id::LowerRoof);
    EXPECT_EQ(designer.RoofLevel, 1);

    window->OnButtonClick(Id::SystemMenu);
    EXPECT_EQ(designer.ActiveTab, TAB_MENU);
    EXPECT_EQ(In<Game::UI::Controls::Button>(window->get_ComponentBox()).size(), 6u);
    for (const std::int32_t id : {Id::Backup, Id::Restore, Id::Sync, Id::Clear, Id::Revert})
        window->OnButtonClick(id);
    // The list also proves that the roof clicks and opening the menu sent no design packet, as
    // they came before this first look.
    EXPECT_EQ(Commands(), (std::vector<int>{0x02, 0x03, 0x0E, 0x10, 0x1A}));
}

TEST_F(HouseCustomizationGumpTest, AnIllegalDesignIsNotCommittedAndSaysSo) {
    auto window = Open();
    // The foundation left the world: the design cannot be validated.
    world->RemoveItem(HouseSerial, true);
    // A refused commit has two visible effects: no packet goes out, and exactly one message
    // reaches the sink.
    window->OnButtonClick(Id::Commit);
    EXPECT_TRUE(Commands().empty());
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], ResGumps::get_HouseNotLegal());
}

TEST_F(HouseCustomizationGumpTest, EmptySlotsAndStairsPastTheirLastIndexSelectNothing) {
    auto window = Open();
    HouseCustomizationManager& designer = *window->get_Designer();
    designer.Stairs.resize(1);
    // The graphics run from 0x0200 to 0x0208, so the low digit of a selected graphic tells which
    // index was picked.
    for (std::size_t i = 0; i < 9; ++i)
        designer.Stairs[0].Graphics[i] = std::uint16_t(0x0200 + i);
    designer.Floors.resize(1);
    designer.Floors[0].Graphics[0] = 0x0300;
    window->OnButtonClick(Id::Floors);
    // The empty slot is clicked before the filled one, so no earlier selection is there to be
    // mistaken for its result.
    window->OnButtonClick(Id::FirstComponent + 1);
    EXPECT_EQ(designer.SelectedGraphic, 0) << "graphic 0 is an empty slot";
    window->OnButtonClick(Id::FirstComponent);
    EXPECT_EQ(designer.SelectedGraphic, 0x0300);

    window->OnButtonClick(Id::Stairs);
    // Stair positions from 10 on mean whole staircases, with the index found by subtracting 10: 19
    // gives 9, past the last index 8, while 15 gives 5 and so 0x0205.
    window->OnButtonClick(Id::FirstComponent + 19);
    EXPECT_EQ(designer.SelectedGraphic, 0) << "a combined stair past index 8";
    window->OnButtonClick(Id::FirstComponent + 15);
    EXPECT_EQ(designer.SelectedGraphic, 0x0205);
    EXPECT_TRUE(designer.StaircaseMode);
    // Below 10 the position is the index itself and picks a single piece, which must also switch
    // staircase mode off again.
    window->OnButtonClick(Id::FirstComponent + 2);
    EXPECT_EQ(designer.SelectedGraphic, 0x0202);
    EXPECT_FALSE(designer.StaircaseMode);
}

TEST_F(HouseCustomizationGumpTest, TheCountersCountComponentsAndFixturesAndThePriceOfBoth) {
    auto window = Open();
    HouseCustomizationManager& designer = *window->get_Designer();
    designer.Floors.resize(1);
    designer.Floors[0].Graphics[0] = 0x0300;
    designer.Doors.resize(1);
    designer.Doors[0].Graphics[0] = 0x0675;
    // The component limit equals the count expected below, and the fixture limit lies well above
    // its count, so both counter hues are covered.
    designer.ComponentLimit = 2;
    designer.FixtureLimit = 5;
    House& house = *world->HouseManager->TryGetHouse(HouseSerial);
    // Two floor pieces count as components and the door as a fixture. The fourth part, in no list
    // and marked internal below, must count as neither.
    for (const std::uint16_t graphic : {0x0300, 0x0300, 0x0675, 0x0999}) {
        house.Components.push_back(Multi::Create(world.Get(), graphic));
        house.Components.back()->IsCustom = true;
    }
    house.Components.back()->State = CHMOF_GENERIC_INTERNAL;
    // The parts were added behind the window's back, so the counters are stale until this call.
    window->Refresh();
    EXPECT_EQ(designer.ComponentCount, 2);
    EXPECT_EQ(designer.FixtureCount, 1);
    EXPECT_EQ(window->get_ComponentsLabel()->get_Text(), u"2");
    EXPECT_EQ(window->get_ComponentsLabel()->get_Hue(), 38) << "at the limit";
    EXPECT_EQ(window->get_FixturesLabel()->get_Hue(), 1153);
    // Three counted parts at 500 each: (2 + 1) * 500 = 1500.
    EXPECT_EQ(window->get_CostLabel()->get_Text(), u"1500");
}

} // namespace
