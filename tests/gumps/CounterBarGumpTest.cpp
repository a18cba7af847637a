// The counter bar: cell-size clamping, grid snapping and layout, read-only mode and its menu,
// drops (returned items), slots, the cells' texts, recount, flash and frame colours, drags between
// bars, the compare-to dialog, and saving and restoring through a real gumps.xml, hostile ones too.
#include "gumps/CounterBarGump.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "config/FrameClock.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/UseItemQueue.h"
#include "gumps/ContainerGump.h"
#include "gumps/EntryDialog.h"
#include "gumps/controls/BorderControl.h"
#include "gumps/controls/ContextMenuControl.h"
#include "gumps/controls/ControlsFixture.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"
#include "ui/GumpKinds.h"
#include "ui/GumpLayoutFile.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"

namespace {

using ControlsTest::Backpack;
using ControlsTest::ControlsFixture;
using Game::UI::Controls::ContextMenuControl;
using Game::UI::Gumps::CounterBarGump;
using CounterItem = CounterBarGump::CounterItem;

// In decimal this is 3962, the graphic written in the XML elements below.
constexpr std::uint16_t Reagent = 0x0F7A;
constexpr std::uint16_t Bandage = 0x0E21;

class CounterBarGumpTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        WearBackpack(Backpack);
        ProfileManager::Current->CounterBarEnabled = true;
        GameActions::MessageSink = [this](World&, const GameActions::Message& message) {
            printed.push_back(message.text);
        };
        // The clock is set by hand, so recounts and fades depend only on the times that a test
        // gives and not on how fast it runs.
        FrameClock::Now = 1000;
        world.Sent().Take();
    }
    void TearDown() override {
        // The sink, the clock and the character folder are shared by all tests. The sink also
        // holds this fixture, so it must not outlive it.
        GameActions::MessageSink = nullptr;
        FrameClock::Now = 0;
        ProfileManager::CharacterFolder.clear();
        ControlsFixture::TearDown();
    }

    // Puts a stack directly into the worn backpack, where the cells count. Each stack needs its
    // own serial, because a known one would be overwritten and not added.
    Item& Carry(std::uint32_t serial, std::uint16_t graphic, std::uint16_t amount, std::uint16_t hue = 0) {
        Item& item = world->GetOrCreateItem(serial);
        item.Graphic = graphic;
        item.Amount = amount;
        item.Hue = hue;
        EXPECT_TRUE(world->PutIntoContainer(item, *world->Get(Backpack)));
        return item;
    }
    // A built bar of the run, at (100, 100).
    std::shared_ptr<CounterBarGump> Bar(std::int32_t width = 200, std::int32_t height = 80,
                                        std::int32_t cell = 40) {
        auto bar = CounterBarGump::Create(world.Get());
        bar->X = bar->Y = 100;
        // The cell size comes before the window size, because sizes snap to whole cells.
        bar->SetCellSize(cell);
        bar->ResizeWindow({width, height});
        bar->BuildGump();
        ui->Add(bar);
        ui->Update();
        return bar;
    }
    // The bar that the element restores, or none when the restore failed.
    std::shared_ptr<CounterBarGump> Restored(const std::string& attributes,
                                             const std::string& controls = "") {
        pugi::xml_document document;
        // The element has the fixed attributes that a saved bar has, so a test writes only those
        // it is about.
        const std::string text = "<gump type=\"3\" x=\"0\" y=\"0\" serial=\"0\" " + attributes +
                                 "><controls>" + controls + "</controls></gump>";
        EXPECT_TRUE(document.load_string(text.c_str()));
        auto bar = CounterBarGump::Create(world.Get());
        try {
            bar->Restore(document.child("gump"));
        } catch (const std::exception&) {
            // Restore throws on values that it cannot accept. Returning null turns that into a
            // result that the test can check.
            return nullptr;
        }
        return bar;
    }
    void Hold(std::uint32_t serial, std::uint16_t graphic, std::uint16_t hue) {
        ItemHold& hold = windows.hold;
        hold.Clear();
        hold.IsHeld = true;
        hold.Serial = serial;
        hold.Graphic = hold.DisplayedGraphic = graphic;
        hold.Hue = hue;
        hold.Amount = 1;
        // These three say where the item was picked up. A returned item must go back to exactly
        // this place, which Drop() lets a test compare.
        hold.X = 30;
        hold.Y = 40;
        hold.Container = Backpack;
    }
    // A control without a menu, or with one of another kind, gives an empty list, since the cast
    // then yields null.
    static std::vector<std::u16string> MenuTexts(const Game::UI::Controls::Control& control) {
        std::vector<std::u16string> texts;
        if (const auto* menu = dynamic_cast<const ContextMenuControl*>(control.ContextMenu.get()))
            for (const auto& entry : menu->Items)
                texts.push_back(entry->Text);
        return texts;
    }
    // The first 0x08 drop sent: its serial, x, y and container.
    std::vector<std::uint32_t> Drop() {
        // Taking empties the capture, so each call sees only what was sent since the last one. The
        // other packets taken with it are lost.
        for (const auto& packet : world.Sent().Take())
            if (!packet.empty() && packet[0] == 0x08) {
                const auto u32 = [&](std::size_t at) {
                    return std::uint32_t(packet[at] << 24 | packet[at + 1] << 16 | packet[at + 2] << 8 |
                                         packet[at + 3]);
                };
                // The container is read from the last four bytes, so the bytes between Y and the
                // container do not matter. Without any drop the result is an empty list.
                return {u32(1), std::uint32_t(packet[5] << 8 | packet[6]),
                        std::uint32_t(packet[7] << 8 | packet[8]), u32(packet.size() - 4)};
            }
        return {};
    }

    std::vector<std::u16string> printed;
};

// The cell size is held between 30 and 80, then each side snaps to whole cells plus 8 for the
// frame. With cells of 30 a width of 200 becomes 6 * 30 + 8 = 188 and a height of 80 becomes 2 *
// 30 + 8 = 68. Columns and rows are multiplied the same way: 5 * 40 + 8 = 208.
TEST_F(CounterBarGumpTest, CellSizesClampSizesSnapAndOldColumnAttributesGiveTheSize) {
    struct Case {
        std::string attributes;
        std::int32_t cell, width, height;
    };
    const std::vector<Case> cases = {
        {R"(rectsize="100" width="200" height="200")", 80, 168, 168},
        {R"(rectsize="10" width="200" height="80")", 30, 188, 68},
        {R"(rectsize="40" width="130" height="88")", 40, 128, 88},
        {R"(rectsize="40" columns="5" rows="2")", 40, 208, 88},
        // The first bar's minimum is 50 until its cell size changes.
        {R"(rectsize="40" columns="x" rows="")", 40, 168, 50},
    };
    for (const Case& c : cases) {
        // One cell is restored with the bar because an empty bar would be widened for its help
        // label and hide the size that is being checked.
        const auto bar = Restored(c.attributes, R"(<control graphic="3962" compareto="0"/>)");
        ASSERT_NE(bar, nullptr) << c.attributes;
        EXPECT_EQ(bar->CellSize, c.cell) << c.attributes;
        bar->SnapToGrid();
        EXPECT_EQ((Platform::Point{bar->Width, bar->Height}), (Platform::Point{c.width, c.height}))
            << c.attributes;
    }
}

// An empty bar asked for 128 x 88 grows to 208 to hold the help text, and it keeps that width when
// the first cell replaces the label. The places expected below come from 208 and not from 128.
TEST_F(CounterBarGumpTest, CellsFillRowsOfTheInnerWidthAndTheHelpLabelShowsOnlyWhileEmpty) {
    const auto bar = Bar(128, 88);
    ASSERT_NE(bar->get_HelpLabel(), nullptr);
    // Room for the help text: six cells and the frame, snapped.
    EXPECT_EQ(bar->Width, 208);
    EXPECT_FALSE(bar->get_IsReadOnly());
    for (std::uint16_t graphic : {Reagent, Bandage, Reagent, Bandage, Reagent, Bandage})
        bar->AddCell(graphic, 1, 0);
    EXPECT_EQ(bar->get_HelpLabel(), nullptr);
    const auto cells = bar->get_Cells();
    ASSERT_EQ(cells.size(), 6u);
    // Cells step by 40 from an inset of 2. The inner width is 208 - 8 = 200, which holds five, so
    // the sixth starts the second row.
    const std::vector<Platform::Point> places = {{2, 2}, {42, 2}, {82, 2}, {122, 2}, {162, 2}, {2, 42}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ((Platform::Point{cells[i]->X, cells[i]->Y}), places[i]) << i;
        // The cell size of 40 less the inset of 2 on both sides.
        EXPECT_EQ(cells[i]->Width, 36);
    }
    cells[0]->RemoveItem();
    ui->Update();
    // The remaining cells close the gap: the former second cell moves from 42, 2 to 2, 2.
    EXPECT_EQ((Platform::Point{bar->get_Cells()[0]->X, bar->get_Cells()[0]->Y}), (Platform::Point{2, 2}));
    EXPECT_EQ(bar->get_Cells().size(), 5u);
}

// Read-only is toggled by a double click on the bar. An empty cell then shows the bar's own menu,
// since it has nothing to use or compare, while a cell with a graphic keeps its own entries.
TEST_F(CounterBarGumpTest, ReadOnlyHidesTheBorderFlipsTheMenuAndTheEmptyCellsMenus) {
    const auto bar = Bar();
    bar->AddPlaceholder();
    const auto empty = bar->get_Cells()[0];
    const auto counting = bar->AddCell(Reagent, 0, 0);
    EXPECT_EQ(MenuTexts(*bar), (std::vector<std::u16string>{u"Add", u"Read-only mode (OFF)"}));
    EXPECT_TRUE(bar->OnMouseDoubleClick(5, 5, MouseButtonType::Left));
    EXPECT_TRUE(bar->get_IsReadOnly());
    // The border is what the bar is resized with, so it goes away together with the right to edit.
    EXPECT_FALSE(bar->get_Border()->IsVisible);
    EXPECT_EQ(MenuTexts(*bar), (std::vector<std::u16string>{u"Add", u"Read-only mode (ON)"}));
    EXPECT_EQ(MenuTexts(*empty), (std::vector<std::u16string>{u"Add", u"Read-only mode (ON)"}));
    EXPECT_EQ(MenuTexts(*counting),
              (std::vector<std::u16string>{u"Use object (Double click)", u"Compare amount to...",
                                           u"Compare Hue (OFF)"}));
    bar->ToggleReadOnly();
    EXPECT_FALSE(bar->get_IsReadOnly());
}

// A cell stores a graphic and a hue and never the item. The item therefore always goes back to
// where it was picked up, whether or not a cell is made.
TEST_F(CounterBarGumpTest, AnItemDroppedOnTheBarGoesBackAndMakesACellOnlyWhenEditable) {
    const auto bar = Bar();
    Hold(0x40000100, Bandage, 0x21);
    bar->OnMouseUp(10, 10, MouseButtonType::Left);
    ASSERT_EQ(bar->get_Cells().size(), 1u);
    EXPECT_EQ(bar->get_Cells()[0]->get_Graphic(), Bandage);
    EXPECT_EQ(bar->get_Cells()[0]->get_Hue(), std::optional<std::uint16_t>(0x21));
    // Serial, X, Y and container are those that Hold() recorded.
    EXPECT_EQ(Drop(), (std::vector<std::uint32_t>{0x40000100, 30, 40, Backpack}));

    bar->ToggleReadOnly();
    Hold(0x40000101, Reagent, 0);
    bar->OnMouseUp(10, 10, MouseButtonType::Left);
    // Still the one cell from before: the locked bar returned the item but did not add anything.
    EXPECT_EQ(bar->get_Cells().size(), 1u);
    EXPECT_EQ(Drop(), (std::vector<std::uint32_t>{0x40000101, 30, 40, Backpack}));
    // On a read-only bar's cell too: the cell is unchanged.
    Hold(0x40000102, Reagent, 0);
    bar->get_Cells()[0]->OnMouseUp(5, 5, MouseButtonType::Left);
    EXPECT_EQ(bar->get_Cells()[0]->get_Graphic(), Bandage);
    EXPECT_EQ(Drop(), (std::vector<std::uint32_t>{0x40000102, 30, 40, Backpack}));
}

TEST_F(CounterBarGumpTest, SlotsUseTheirCellAndBadSlotsPrintWhy) {
    Carry(0x40000200, Reagent, 7);
    const auto bar = Bar();
    bar->AddCell(Bandage, 0, 0);
    bar->AddCell(Reagent, 0, 0);
    // Slots count from 1, so "2" is the second cell, the reagent one.
    bar->UseSlot(u"2");
    const auto sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    // The id 0x06 asks the server to use an object. The serial after it is that of the stack in
    // the backpack, found through the cell's graphic.
    EXPECT_EQ(sent[0], (std::vector<std::uint8_t>{0x06, 0x40, 0x00, 0x02, 0x00}));
    // A number past the last cell and a text that is no number are told apart: each prints its own
    // message, and neither sends a packet.
    bar->UseSlot(u"3");
    bar->UseSlot(u"two");
    EXPECT_EQ(printed, (std::vector<std::u16string>{u"Counter Bar: Slot number '3' could not be found",
                                                    u"Counter Bar: Slot 'two' is not a valid number"}));
    EXPECT_TRUE(world.Sent().Take().empty());
}

// Without a compare value the text is the amount itself, except that a single item shows nothing.
// With one it is the difference with a prefix for more, equal or less.
TEST_F(CounterBarGumpTest, TheAmountTextsFollowCompareToPrefixAndAbbreviation) {
    struct Case {
        std::int32_t amount, compareTo;
        bool abbreviate;
        std::u16string text;
    };
    // In the last two rows 0 - INT32_MIN is 2147483648, which wraps to a negative number in 32
    // bits, hence the minus. Taking its magnitude in 32 bits would overflow again; in 64 bits it
    // is 2147483648, or 2147M+ when shortened.
    const std::vector<Case> cases = {
        {1, 0, false, u""},
        {0, 0, false, u"0"},
        {25, 0, false, u"25"},
        {12, 10, false, u"+2"},
        {10, 10, false, u"\uFFFD0"},
        {7, 10, false, u"-3"},
        {11, 10, false, u"+1"},
        {1500, 0, true, u"1K+"},
        {2345678, 0, true, u"2M+"},
        {0, 1500, true, u"-1K+"},
        {999, 0, true, u"999"},
        // The difference wraps in 32 bits; its magnitude is taken in 64.
        {0, INT32_MIN, true, u"-2147M+"},
        {0, INT32_MIN, false, u"-2147483648"},
    };
    const auto bar = Bar();
    for (const Case& c : cases) {
        ProfileManager::Current->CounterBarDisplayAbbreviatedAmount = c.abbreviate;
        // Shortening starts at this amount, so 999 is written out and 1500 becomes 1K+. The
        // remainder is cut off and not rounded, as 2345678 gives 2M+.
        ProfileManager::Current->CounterBarAbbreviatedAmount = 1000;
        // The cell is created for the bar but not added to it, so no recount replaces the amount
        // that is set below.
        auto cell = CounterItem::Create(bar, Reagent, 0, c.compareTo);
        cell->set_Amount(c.amount);
        EXPECT_EQ(cell->CalculateDisplayAmountText(), c.text) << c.amount << " against " << c.compareTo;
    }
}

// A cell adds up all stacks of its graphic, or only those of its hue when it compares hues. Here
// the stacks are 3 without a hue and 4 in hue 0x35, so one cell counts 7 and the other 4.
TEST_F(CounterBarGumpTest, CellsRecountEveryTenthOfASecondFlashOnChangeAndFrameLowAmountsRed) {
    Item& reagents = Carry(0x40000300, Reagent, 3);
    Carry(0x40000301, Reagent, 4, 0x35);
    ProfileManager::Current->CounterBarHighlightOnAmount = true;
    // The limit for the red frame: 4 is below it and 7 is not, so only the hued cell is framed
    // red.
    ProfileManager::Current->CounterBarHighlightAmount = 5;
    const auto bar = Bar();
    const auto any = bar->AddCell(Reagent, 0, 0);
    // The hue argument is packed: the hue is in the upper 16 bits, and the lowest bit says that it
    // is compared at all. A plain 0 therefore counts every hue, while 1 counts only hue 0.
    const auto hued = bar->AddCell(Reagent, std::uint32_t(0x35) << 16 | 1, 0);
    FrameClock::Now = 2000;
    ui->Update();
    EXPECT_EQ(any->get_Amount(), 7);
    EXPECT_EQ(hued->get_Amount(), 4);
    EXPECT_EQ(any->get_Picture()->get_Label()->get_Text(), u"7");
    // The colour has red in its lowest byte and alpha in its highest, so this is opaque red and
    // 0xff808080 is opaque grey.
    EXPECT_EQ(hued->FrameColour(), 0xff0000ffu);
    EXPECT_EQ(any->FrameColour(), 0xff808080u);

    reagents.Amount = 10;
    // Only 50 ms have passed since the recount at 2000, so the old amount stays. At 2101 the tenth
    // of a second is over and 10 + 4 = 14 is seen.
    FrameClock::Now = 2050;
    ui->Update();
    EXPECT_EQ(any->get_Amount(), 7) << "not yet a tenth of a second";
    FrameClock::Now = 2101;
    ui->Update();
    EXPECT_EQ(any->get_Amount(), 14);
    EXPECT_EQ(any->get_Highlight()->Hue, CounterItem::GainHue);
    EXPECT_FLOAT_EQ(any->get_Highlight()->Alpha, 1.0f);
    // 2500 ms after the flash began at 2101 half of it has faded. The recounts in between found no
    // change and must not start it again.
    FrameClock::Now = 4601;
    ui->Update();
    EXPECT_FLOAT_EQ(any->get_Highlight()->Alpha, 0.5f);

    // Toggling the hue off and on again counts only hue 0.
    hued->ToggleIgnoreHue();
    // Switching the comparison off forgets 0x35. Switching it on again starts from hue 0, so the
    // cell then counts the other stack, with 10 items.
    EXPECT_EQ(hued->get_Hue(), std::nullopt);
    hued->ToggleIgnoreHue();
    EXPECT_EQ(hued->get_Hue(), std::optional<std::uint16_t>(0));
    FrameClock::Now = 5000;
    ui->Update();
    EXPECT_EQ(hued->get_Amount(), 10);
}

// A text that is no number leaves the compare value alone and opens the dialog again with that
// text still in it, 20 pixels taller. Closing it with an empty text sets the value to 0, which
// turns comparing off.
TEST_F(CounterBarGumpTest, AnInvalidCompareToReopensTheTallerDialogAndAnEmptyOneResets) {
    const auto bar = Bar();
    const auto cell = bar->AddCell(Reagent, 0, 25);
    cell->CompareToSelected();
    ui->Update();
    auto dialog = Open<EntryDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Height, 160);
    EXPECT_EQ(dialog->TextBox->get_Text(), u"25");
    dialog->TextBox->SetText(u"12a");
    dialog->OnButtonClick(EntryDialog::OkButton);
    ui->Update();
    dialog = Open<EntryDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Height, 180);
    EXPECT_EQ(dialog->TextBox->get_Text(), u"12a");
    EXPECT_EQ(cell->get_CompareTo(), 25);
    // The handler is called directly with the text. Spaces around the number are allowed, and so
    // is a negative value.
    cell->CompareToDialogClosed(u" -40 ");
    EXPECT_EQ(cell->get_CompareTo(), -40);
    cell->CompareToDialogClosed(u"");
    EXPECT_EQ(cell->get_CompareTo(), 0);
}

// The same click is tried on a locked and on an unlocked bar. Only the second one removes the
// cell, and the first opens no menu either.
TEST_F(CounterBarGumpTest, AltRightClickEmptiesAnEditableBarsCellOnly) {
    const auto bar = Bar();
    const auto cell = bar->AddCell(Reagent, 0, 0);
    // The keyboard state is shared, so Alt is released again below before the checks that follow.
    Input::Keyboard::Current().Alt = true;
    bar->ToggleReadOnly();
    cell->OnMouseUp(5, 5, MouseButtonType::Right);
    EXPECT_FALSE(cell->get_IsDisposed());
    EXPECT_EQ(ui->get_ContextMenu(), nullptr);
    bar->ToggleReadOnly();
    cell->OnMouseUp(5, 5, MouseButtonType::Right);
    Input::Keyboard::Current().Alt = false;
    EXPECT_TRUE(cell->get_IsDisposed());
    // That was the bar's last cell, so the help label is back.
    EXPECT_NE(bar->get_HelpLabel(), nullptr);
}

// A drop looks at the controls under the mouse: on a cell it inserts before that cell, on a bar's
// box it appends, and with neither the cell is disposed. The carrying window closes in any case.
TEST_F(CounterBarGumpTest, ADraggedCellLandsBeforeACellOnTheEmptyAreaOrNowhere) {
    const auto from = Bar();
    const auto to = Bar();
    to->X = 400;
    const auto first = from->AddCell(Reagent, 0, 0);
    const auto second = from->AddCell(Bandage, 0, 0);
    const auto target = to->AddCell(Bandage, 0, 0);
    // Does by hand what a drag does: it puts the cell into a window of its own, which takes it out
    // of its bar.
    const auto carry = [&](const std::shared_ptr<CounterItem>& cell) {
        auto carrier = std::make_shared<CounterBarGump::DraggableGump>(world.Get());
        carrier->Add(cell);
        ui->Add(carrier);
        return carrier;
    };
    auto carrier = carry(first);
    first->FinalizeDragDrop(carrier, {target});
    EXPECT_EQ(to->get_Cells(), (std::vector<std::shared_ptr<CounterItem>>{first, target}));
    EXPECT_TRUE(carrier->get_IsDisposed());
    // The cell has to be moved to its new bar before the carrier is disposed, or it would be
    // disposed along with it.
    EXPECT_FALSE(first->get_IsDisposed());
    // Landing in another bar does not change the owner, which is still the bar that the cell was
    // created for.
    EXPECT_EQ(first->get_Owner(), from);

    carrier = carry(second);
    second->FinalizeDragDrop(carrier, {to->get_Box()});
    EXPECT_EQ(to->get_Cells().back(), second);

    carrier = carry(target);
    target->FinalizeDragDrop(carrier, {});
    EXPECT_TRUE(target->get_IsDisposed());
    // The first and second cells remain; the third was carried out and not put back.
    EXPECT_EQ(to->get_Cells().size(), 2u);
}

// The same route as above, but through the manager's mouse events, so it also covers how a drag
// starts and what the lock changes.
TEST_F(CounterBarGumpTest, ACellDraggedWithTheMouseRidesItsWindowToTheOtherBarOnlyFromAnEditableBar) {
    const auto from = Bar();
    const auto to = Bar();
    to->X = 400;
    const auto cell = from->AddCell(Reagent, 0, 0);
    to->AddCell(Bandage, 0, 0);
    ui->Update();
    const auto drag = [&](Platform::Point start, Platform::Point end) {
        Mouse::Current().Position = Mouse::Current().LClickPosition = start;
        ui->Update();
        ui->OnMouseButtonDown(int(MouseButtonType::Left));
        // The first short move starts the drag, and the second one goes to the end point. The
        // Update after them lets the dragged window follow before the button is released.
        Mouse::Current().Position = {start.x + 5, start.y + 5};
        ui->OnMouseDragging();
        Mouse::Current().Position = end;
        ui->OnMouseDragging();
        ui->Update();
        ui->OnMouseButtonUp(int(MouseButtonType::Left));
        ui->Update();
    };
    // The 4 is the frame, half of the 8 that is added to the bar's size, and the 10 puts the mouse
    // well inside the 36 pixel cell.
    const Platform::Point onCell{from->X + 4 + cell->X + 10, from->Y + 4 + cell->Y + 10};
    // Locked, the whole bar moves instead.
    from->ToggleReadOnly();
    drag(onCell, {onCell.x + 30, onCell.y});
    // The locked bar moved by the full 30, from 100 to 130, so the next drag has to start 30
    // further right.
    EXPECT_EQ(from->X, 130);
    EXPECT_EQ(from->get_Cells().size(), 1u);
    from->ToggleReadOnly();
    // Onto the other bar's empty area, right of its one cell.
    drag({onCell.x + 30, onCell.y}, {to->X + 100, to->Y + 20});
    // Unlocked, the same press carries only the cell, and the bar stays where it is.
    EXPECT_EQ(from->X, 130);
    EXPECT_TRUE(from->get_Cells().empty());
    ASSERT_EQ(to->get_Cells().size(), 2u);
    EXPECT_EQ(to->get_Cells()[1], cell);
    EXPECT_EQ(Open<CounterBarGump::DraggableGump>(), nullptr);
}

// The cells differ on purpose: one with a hue and a compare value, an empty one, and one without a
// hue and with a negative value. Each has to come back as it was and in its place.
TEST_F(CounterBarGumpTest, TheBarComesBackFromGumpsXmlWithItsCellsSizeAndLock) {
    ProfileManager::CharacterFolder = TestSupport::ScratchDir("CounterBar-RoundTrip");
    const auto bar = Bar(168, 88);
    bar->AddCell(Reagent, std::uint32_t(0x35) << 16 | 1, 12);
    bar->AddPlaceholder();
    bar->AddCell(Bandage, 0, -3);
    bar->ToggleReadOnly();
    GumpLayoutFile::SaveGumps(*ui, world.Get());

    GumpKinds kinds;
    // The loader knows windows only by their type number. Type 3 has to be tied to the bar's
    // factory, or its element could not be turned into a window.
    kinds.Register(3, {[](World& w) { return CounterBarGump::Create(w); }, false, {}});
    // Reading into a new manager makes sure that nothing is taken over from the bar that was just
    // saved.
    UIManager fresh;
    const auto windows = GumpLayoutFile::ReadGumps(fresh, world.Get(), kinds);
    ASSERT_EQ(windows.size(), 1u);
    const auto restored = std::dynamic_pointer_cast<CounterBarGump>(windows[0]);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ((Platform::Point{restored->X, restored->Y}), (Platform::Point{100, 100}));
    // The bar was asked for a width of 168 but was still empty then, so it had grown to 208 for
    // the help text, and that width was saved.
    EXPECT_EQ((Platform::Point{restored->Width, restored->Height}), (Platform::Point{208, 88}));
    EXPECT_TRUE(restored->get_IsReadOnly());
    EXPECT_TRUE(restored->IsVisible);
    const auto cells = restored->get_Cells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0]->get_Graphic(), Reagent);
    EXPECT_EQ(cells[0]->get_Hue(), std::optional<std::uint16_t>(0x35));
    EXPECT_EQ(cells[0]->get_CompareTo(), 12);
    // The placeholder is kept as a cell with graphic 0, so the cells after it do not move up a
    // slot.
    EXPECT_EQ(cells[1]->get_Graphic(), 0);
    EXPECT_EQ(cells[2]->get_Hue(), std::nullopt);
    EXPECT_EQ(cells[2]->get_CompareTo(), -3);
}

// Each element fails or loads on its own. A cell size or a cell graphic that is no number drops
// the whole bar, while a bad compare value, hue or lock falls back to its default, so only the
// fourth element gives a window.
TEST_F(CounterBarGumpTest, AHostileGumpsXmlRestoresNothingWrongLogsTheElementAndOpensTheRest) {
    ProfileManager::CharacterFolder = TestSupport::ScratchDir("CounterBar-Hostile");
    std::ofstream(ProfileManager::CharacterFolder / "gumps.xml") << R"(<gumps>
  <gump type="3" x="1" y="1" serial="0" rectsize="big" width="200" height="80"><controls/></gump>
  <gump type="3" x="2" y="2" serial="0" rectsize="40" width="200" height="80"><controls><control graphic="sword"/></controls></gump>
  <gump type="2" x="3" y="3" serial="1073746000" graphic="60"/>
  <gump type="3" x="4" y="4" serial="0" rectsize="40" width="-5" height="99999999" readonly="maybe"><controls><control graphic="3962" compareto="x" hue=""/></controls></gump>
</gumps>)";
    UseItemQueue queue(world.Get());
    // Containers send their use requests to this queue on restore. The one listed here is not in
    // the world, so it is logged and dropped.
    world.Services().useQueue = &queue;
    GumpKinds kinds;
    kinds.Register(2,
                   {[](World& w) { return std::make_shared<Game::UI::Gumps::ContainerGump>(w); }, false, {}});
    kinds.Register(3, {[](World& w) { return CounterBarGump::Create(w); }, false, {}});
    // The capture has to start before the reading, which is when the messages are written.
    TestSupport::LogCapture log;
    UIManager fresh;
    const auto windows = GumpLayoutFile::ReadGumps(fresh, world.Get(), kinds);
    ASSERT_EQ(windows.size(), 1u);
    const auto bar = std::dynamic_pointer_cast<CounterBarGump>(windows[0]);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->X, 4);
    // The width of -5 is raised to the minimum of 50.
    EXPECT_EQ(bar->Width, 50);
    EXPECT_FALSE(bar->get_IsReadOnly());
    ASSERT_EQ(bar->get_Cells().size(), 1u);
    // "x" is no number and counts as 0, and the empty hue below means that hues are not compared.
    EXPECT_EQ(bar->get_Cells()[0]->get_CompareTo(), 0);
    EXPECT_EQ(bar->get_Cells()[0]->get_Hue(), std::nullopt);
    EXPECT_TRUE(log.Contains("\"rectsize\" is not a number: \"big\""));
    EXPECT_TRUE(log.Contains("\"graphic\" is not a number: \"sword\""));
    EXPECT_TRUE(log.Contains("the container 1073746000 is not in the world"));
}

} // namespace
