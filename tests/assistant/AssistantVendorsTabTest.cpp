// The assistant window's Buy and sell tab over a controller with a profile and a world holding
// candles, a bell and a neighbour: the two columns and their widths, a few pixels of the rows,
// Add through the world's target cursor (a new row's amount, the twin, the full list, another
// cursor, not an item, a window closed meanwhile), Remove, Clear on the second click, the amount
// field and the list switch, each written back into the profile.
#include <gtest/gtest.h>

#include "assistant/windows/VesmarAgentRow.h"
#include "features/widgets/VesmarShopBar.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/managers/TargetManager.h"
#include "tests/assistant/AssistantWindowFixture.h"
#include "ui/controls/VesmarPalette.h"

namespace {

using AssistantWindowTestSupport::AssistantWindow;
using Game::UI::Controls::Label;
using Game::UI::Controls::ScrollArea;
using Game::UI::Controls::VesmarCheckbox;

// Works the tab as a player would: a button's id goes to the gump, a serial answers the target
// cursor, and a frame lets the window catch up. The results are then read in three places: the
// list in the controller, the notice and selection in the gump, and the stored text in the
// profile. Controls are looked up afresh when needed, because the window rebuilds them. Where a
// call takes a flag for the list, false means the buy list.
constexpr std::uint32_t Candle = 0x40000101;
constexpr std::uint32_t RedCandle = 0x40000102;
constexpr std::uint32_t Bell = 0x40000103;
constexpr std::uint32_t Neighbour = 0x00000B01;
// The sell list's Add lies three above the buy list's.
constexpr std::int32_t BuyAdd = 33, BuyRemove = 34, BuyClear = 35, SellAdd = 36;

class AssistantVendorsTab : public AssistantWindow {
protected:
    // The base SetUp has to run first, since the world and the window opened here depend on it.
    // The frame at the end lets the window show the tab before a test looks for its controls.
    void SetUp() override {
        AssistantWindow::SetUp();
        World& w = world.Get();
        auto ground = [&](std::uint32_t serial, std::uint16_t graphic, std::uint16_t hue,
                          const std::u16string& name) {
            Item& item = w.GetOrCreateItem(serial);
            item.Graphic = graphic;
            item.Hue = hue;
            item.Name = name;
            item.Container = 0;
        };
        ground(Candle, 0x0A0F, 0, u"candles");
        // Same graphic as the first candle but another hue, so the lists take it as a different
        // item.
        ground(RedCandle, 0x0A0F, 0x0021, u"candle");
        ground(Bell, 0x1C12, 0, u"");
        w.GetOrCreateMobile(Neighbour).Name = u"Brann";
        gump = Open();
        gump->SetTab(VesmarAssistantGump::Tab::Vendors);
        Frame(1100);
    }
    TargetManager& Targets() { return *world->TargetManager; }
    // Presses a vendor button and lets the window rebuild.
    void Press(std::int32_t id) {
        gump->OnButtonClick(id);
        Frame(now + 16);
    }
    // Press raises the cursor, the serial answers it, and one more frame shows the new row.
    void AddByCursor(std::int32_t id, std::uint32_t serial) {
        Press(id);
        Targets().Target(serial);
        Frame(now + 16);
    }
    // The live controls of the type at any depth, in tree order.
    template <typename T>
    std::vector<std::shared_ptr<T>> Live() const {
        // A disposed control is skipped together with everything below it, and a parent comes
        // before its children. The results are shared pointers, so a control found here stays
        // valid through a later rebuild, though it may be disposed by then.
        std::vector<std::shared_ptr<T>> live;
        std::function<void(const Game::UI::Controls::Control&)> walk =
            [&](const Game::UI::Controls::Control& parent) {
                for (const auto& child : parent.get_Children()) {
                    if (child->get_IsDisposed())
                        continue;
                    if (auto typed = std::dynamic_pointer_cast<T>(child))
                        live.push_back(typed);
                    walk(*child);
                }
            };
        walk(*gump);
        return live;
    }
    std::vector<std::shared_ptr<VesmarAgentRow>> Rows() const { return Live<VesmarAgentRow>(); }
    bool Shows(const std::u16string& text) const {
        for (const auto& label : Live<Label>())
            if (label->get_Text() == text)
                return true;
        return false;
    }
    const AssistantVendorList& Buy() { return assistant->BuyList(); }

    std::shared_ptr<VesmarAssistantGump> gump;
};

TEST_F(AssistantVendorsTab, TwoColumnsShareTheWidthAndTheListTopAndARowDrawsItsSelection) {
    const std::int32_t content = gump->get_ContentWidth();
    // The gap between the columns is 14. The second column takes what is left, so an odd pixel
    // falls to it: a content width of 501 gives 243 and 244.
    const std::int32_t column = (content - 14) / 2;
    EXPECT_GE(column, gump->VendorColumnWidth());
    // A column is at least as wide as its three buttons and the two gaps of 8 between them.
    EXPECT_EQ(gump->VendorColumnWidth(),
              ButtonOf(*gump, 33)->Width + ButtonOf(*gump, 34)->Width + ButtonOf(*gump, 35)->Width + 16);
    const auto ticks = Live<VesmarCheckbox>();
    std::vector<std::int32_t> tickX;
    for (const auto& tick : ticks)
        if (tick->Y == VesmarAssistantGump::Top)
            tickX.push_back(tick->X);
    // The second column starts at 18 + column + 14, which is column + 32.
    EXPECT_EQ(tickX, (std::vector<std::int32_t>{18, column + 32}));
    const auto areas = Live<ScrollArea>();
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0]->Width, column);
    EXPECT_EQ(areas[1]->Width, content - column - 14);
    EXPECT_EQ(areas[0]->Y, areas[1]->Y);
    // The lists end at 332 below the top and the buttons start at 340, the same gap of 8.
    EXPECT_EQ(areas[0]->Y + areas[0]->Height, VesmarAssistantGump::Top + 332);
    bool divider = false;
    for (const auto& bar : Live<VesmarShopBar>())
        divider = divider || (bar->X == column + 25 && bar->Width == 1 && bar->Height == 364);
    // The divider's X is 18 + column + 7, the middle of the gap.
    EXPECT_TRUE(divider);
    EXPECT_EQ(ButtonOf(*gump, BuyAdd)->Y, VesmarAssistantGump::Top + 340);
    EXPECT_EQ(ButtonOf(*gump, BuyRemove)->X, 18 + ButtonOf(*gump, BuyAdd)->Width + 8);
    EXPECT_FALSE(ButtonOf(*gump, BuyRemove)->IsEnabled) << "no selection";
    EXPECT_FALSE(ButtonOf(*gump, BuyClear)->IsEnabled) << "nothing listed";
    EXPECT_TRUE(Shows(u"Nothing listed. Press Add and target an item to keep stocked."));

    AssistantVendorRow entry{0x0A0F, 0, 10, u"candle"};
    // A row made without a window, with empty callbacks, so that only its own drawing is measured.
    const auto row = VesmarAgentRow::Create(entry, 200, {}, {});
    EXPECT_TRUE(OfColour(Draw(*row, 0, 0), 0xFF493314).empty()) << "neither hovered nor selected";
    row->Selected = true;
    const auto selected = Draw(*row, 0, 0);
    ASSERT_EQ(OfColour(selected, 0xFF493314).size(), 1u);
    // A selected row fills its whole 200 by 28 area and has a bar 2 pixels wide at its left edge.
    EXPECT_EQ(ControlTest::Rect(OfColour(selected, 0xFF493314)[0]), (std::array<int, 4>{0, 0, 200, 28}));
    EXPECT_FLOAT_EQ(OfColour(selected, 0xFF493314)[0].alpha, 1.0f);
    ASSERT_EQ(OfColour(selected, 0xFF5CA4C9).size(), 1u);
    EXPECT_EQ(ControlTest::Rect(OfColour(selected, 0xFF5CA4C9)[0]), (std::array<int, 4>{0, 0, 2, 28}));
    row->Selected = false;
    // Hovering uses the same fill, but at 0.55 of its strength.
    row->OnMouseEnter(1, 1);
    EXPECT_FLOAT_EQ(OfColour(Draw(*row, 0, 0), 0xFF493314).at(0).alpha, 0.55f);
    EXPECT_EQ(VesmarAgentRow::NameOf({0x0A0F, 0, 0, u""}), u"0x0A0F");
}

TEST_F(AssistantVendorsTab, AddPicksAnItemThroughTheCursorIntoTheListAndTheProfile) {
    Press(BuyAdd);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), std::make_pair(std::u16string(u"Assistant: target an item for the buy list."),
                                             std::uint16_t(946)));
    EXPECT_EQ(gump->get_Notice(), u"Target the item for the buy list (Esc cancels).");
    EXPECT_EQ(Targets().TargetingState, TargetingKind::Callback);
    Targets().Target(Candle);
    Frame(now + 16);
    ASSERT_EQ(Buy().Rows.size(), 1u);
    // A new buy row starts with an amount of 10, and the item's name gets a capital letter.
    EXPECT_EQ(Buy().Rows[0], (AssistantVendorRow{0x0A0F, 0, 10, u"Candles"}));
    EXPECT_EQ(gump->get_Notice(), u"\"Candles\" is on the list.");
    EXPECT_EQ(gump->get_BuySelection(), 0);
    // The profile stores decimal numbers: 0x0A0F is 2575. Adding a row does not switch the list
    // on.
    EXPECT_EQ(profile->VesmarAssistantBuyList, "off\n2575|0|10|Candles");
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_TRUE(Rows()[0]->Selected);

    AddByCursor(SellAdd, RedCandle);
    ASSERT_EQ(assistant->SellList().Rows.size(), 1u);
    EXPECT_EQ(assistant->SellList().Rows[0].Amount, 0) << "a new sell row sells all";

    AddByCursor(BuyAdd, RedCandle);
    AddByCursor(BuyAdd, Bell);
    ASSERT_EQ(Buy().Rows.size(), 3u);
    // Selecting the last row first makes sure that the selection of 0 below comes from finding the
    // twin.
    gump->SelectVendorRow(false, 2);
    AddByCursor(BuyAdd, Candle);
    EXPECT_EQ(gump->get_Notice(), u"\"Candles\" is on the list already.");
    EXPECT_TRUE(gump->get_NoticeIsError());
    EXPECT_EQ(gump->get_BuySelection(), 0) << "the twin's row is selected";
    EXPECT_EQ(Buy().Rows.size(), 3u);

    AddByCursor(BuyAdd, Neighbour);
    EXPECT_EQ(gump->get_Notice(), u"That is not an item.");

    bool spellAnswered = false;
    // Puts up a cursor that belongs to something else. Add must leave it in place, so the next
    // target still reaches this callback and not the list.
    Targets().SetTargeting([&spellAnswered](GameObject*) { spellAnswered = true; });
    Press(BuyAdd);
    EXPECT_EQ(gump->get_Notice(), u"Answer the cursor that is up first.");
    Targets().Target(Bell);
    EXPECT_TRUE(spellAnswered) << "no second cursor took the spell's place";

    // Fills the list directly, without the cursor. Three rows are there, so 97 are added, with
    // graphics up to 0x2060. The extra item's 0x3000 is thus no twin, and only the limit can
    // refuse it.
    AssistantVendorList& list = assistant->EditVendorList(false);
    for (std::uint16_t graphic = 0x2000; list.Rows.size() < AssistantVendorList::MaxRows; ++graphic)
        list.Rows.push_back({graphic, 0, 1, u"filler"});
    Item& extra = world->GetOrCreateItem(0x40000199);
    extra.Graphic = 0x3000;
    extra.Container = 0;
    AddByCursor(BuyAdd, 0x40000199);
    EXPECT_EQ(gump->get_Notice(), u"The list holds 100 items at most.");
    EXPECT_EQ(Buy().Rows.size(), 100u);

    // A cursor that outlives the window still fills the list.
    Press(SellAdd);
    // The window goes while its cursor is still up, so the answer must reach the controller's list
    // without the gump. The red candle was there already, and the bell makes two.
    gump->Dispose();
    Frame(now + 16);
    Targets().Target(Bell);
    EXPECT_EQ(assistant->SellList().Rows.size(), 2u);
}

TEST_F(AssistantVendorsTab, RemoveClearTheAmountFieldAndTheSwitchEditTheList) {
    Press(BuyRemove);
    EXPECT_EQ(gump->get_Notice(), u"Pick a line to remove first.");
    EXPECT_TRUE(gump->get_NoticeIsError());
    // The notice of the failed Remove is still there, since Clear on an empty list neither arms
    // nor writes one.
    Press(BuyClear);
    EXPECT_EQ(gump->get_Notice(), u"Pick a line to remove first.") << "Clear on an empty list does nothing";
    EXPECT_FALSE(gump->get_ClearArmed(false));

    AddByCursor(BuyAdd, Candle);
    AddByCursor(BuyAdd, Bell);
    gump->SelectVendorRow(false, 1);
    Frame(now + 16);
    Press(BuyRemove);
    // The bell's line goes by its graphic in hex. Removing the last line moves the selection up to
    // the one that is left.
    EXPECT_EQ(gump->get_Notice(), u"\"0x1C12\" was removed from the buy list.");
    EXPECT_EQ(gump->get_BuySelection(), 0);
    ASSERT_EQ(Buy().Rows.size(), 1u);

    // What is typed is cleaned rather than refused: the letter in "12a3" is dropped, giving 123,
    // and 70000 is lowered to 65535.
    const std::vector<std::pair<std::u16string, std::int32_t>> typed = {
        {u"12a3", 123}, {u"70000", 65535}, {u"", 0}};
    for (const auto& [text, amount] : typed) {
        // No frame runs between the typing and the check, so each change of the text has to reach
        // the list at once.
        Rows()[0]->Amount->Box().SetText(text);
        EXPECT_EQ(Buy().Rows[0].Amount, amount) << std::string(text.begin(), text.end());
    }
    Rows()[0]->Amount->Box().SetText(u"42");
    EXPECT_EQ(profile->VesmarAssistantBuyList, "off\n2575|0|42|Candles");

    std::shared_ptr<VesmarCheckbox> buyTick;
    // The switch is found by its position: both lists have one at the same height, and 18 is the
    // left column.
    for (const auto& tick : Live<VesmarCheckbox>())
        if (tick->X == 18 && tick->Y == VesmarAssistantGump::Top)
            buyTick = tick;
    ASSERT_TRUE(buyTick);
    EXPECT_FALSE(buyTick->get_IsChecked());
    buyTick->set_IsChecked(true);
    EXPECT_TRUE(Buy().Enabled);
    EXPECT_EQ(profile->VesmarAssistantBuyList.substr(0, 2), "on");

    // The first click only arms Clear and asks for a second one; the rows stay until then.
    Press(BuyClear);
    EXPECT_TRUE(gump->get_ClearArmed(false));
    EXPECT_EQ(gump->get_Notice(), u"Click Clear again to empty the buy list for good.");
    Press(BuyRemove + 3);
    EXPECT_FALSE(gump->get_ClearArmed(false)) << "any vendor button disarms";
    // After the disarming, one click is not enough again: the first of these two arms Clear and
    // the second empties the list.
    Press(BuyClear);
    Press(BuyClear);
    EXPECT_TRUE(Buy().Rows.empty());
    EXPECT_EQ(gump->get_BuySelection(), -1);
    EXPECT_EQ(gump->get_Notice(), u"The buy list is empty.");
}

} // namespace
