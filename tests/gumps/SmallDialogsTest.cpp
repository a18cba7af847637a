// The amount window (the number box and the slider kept in step, OK and Enter lifting the amount, and
// closing when its stack leaves the world), the text entry dialog (digits only, the reply's echoed ids,
// Cancel, closing without a button) and the tip window (its buttons, a notice without them, stretching).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/maps/TileDataLoader.h"
#include "gumps/SplitMenuGump.h"
#include "gumps/TextEntryDialogGump.h"
#include "gumps/TipNoticeGump.h"
#include "gumps/controls/ControlsFixture.h"
#include "support/TestFonts.h"
#include "ui/KeyCodes.h"
#include "ui/controls/Button.h"
#include "ui/controls/ExpandableScroll.h"
#include "ui/controls/HSliderBar.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"

namespace {

using Game::UI::Controls::Button;
using Game::UI::Gumps::SplitMenuGump;
using Game::UI::Gumps::TextEntryDialogGump;
using Game::UI::Gumps::TipNoticeGump;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t Stack = 0x40000300;
constexpr std::uint16_t CoinArt = 0x0EED;

// Gives the player a worn backpack with one stack of 50 coins, the upper limit for the amount
// window. Entering the world is not repeated here. The tests read the result from the packets the
// dialogs send.
class SmallDialogsTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        Item& backpack = WearBackpack(0x40000200);
        // Generic is the tile flag of art that stacks, so the 50 below counts as a pile that can
        // be split.
        TileDataLoader::StaticData[CoinArt].Flags = TileFlag::Generic;
        Item& coins = world->GetOrCreateItem(Stack);
        coins.Graphic = CoinArt;
        coins.Amount = 50;
        EXPECT_TRUE(world->PutIntoContainer(coins, backpack));
        world.Sent().Take();
    }
    // Adds the window and runs one Update. The window stays open through it because its stack is
    // in the world.
    std::shared_ptr<SplitMenuGump> OpenSplit() {
        auto window = SplitMenuGump::Create(world.Get(), Stack, Platform::Point{7, 9});
        ui->Add(window);
        ui->Update();
        return window;
    }
    // Goes the way typed text goes, so the box's rules for digits and overflow apply to what is
    // added. SetText replaces the whole text instead.
    static void Type(Game::UI::Controls::StbTextBox& box, const std::u16string& text) {
        box.OnTextInput(text);
    }
    // Takes everything waiting and keeps only the packets that start with this id. The others are
    // dropped, so a second call sees only what was sent after the first.
    std::vector<Bytes> SentOf(std::uint8_t id) {
        std::vector<Bytes> found;
        for (Bytes& packet : world.Sent().Take())
            if (!packet.empty() && packet[0] == id)
                found.push_back(std::move(packet));
        return found;
    }

    // The boxes take typing once their text is laid out.
    TestSupport::TestFonts fonts{"small-dialogs-fonts"};
};

TEST_F(SmallDialogsTest, TheAmountBoxStartsFullThenTypingStartsANewNumberAndLaterOverflowsClampToTheStack) {
    const auto window = OpenSplit();
    auto& box = *window->get_TextBox();
    auto& slider = *window->get_Slider();
    EXPECT_EQ(box.get_Text(), u"50");
    EXPECT_EQ(slider.get_Value(), 50);
    EXPECT_EQ(slider.MinValue, 1);
    EXPECT_EQ(slider.MaxValue, 50);
    // Typing 7 after 50 would give 507, which is above the stack. The first such overflow keeps
    // just the new digit, so a player need not delete the full amount first.
    Type(box, u"7");
    EXPECT_EQ(box.get_Text(), u"7") << "507 starts a new number";
    EXPECT_EQ(slider.get_Value(), 7);
    // The special case is used up by now: 79 is over 50 as well, but this time the box is set to
    // 50.
    Type(box, u"9");
    EXPECT_EQ(box.get_Text(), u"50") << "79 is more than the stack";
    EXPECT_EQ(slider.get_Value(), 50);
    box.SetText(u"");
    // The box stays empty although the slider goes to 1, so the text and the slider differ until
    // something is entered.
    EXPECT_EQ(box.get_Text(), u"");
    EXPECT_EQ(slider.get_Value(), 1) << "an empty box is the least amount";
    slider.set_Value(12);
    EXPECT_EQ(box.get_Text(), u"12") << "the slider writes the box";
    box.SetText(u"30");
    EXPECT_EQ(slider.get_Value(), 30);
    EXPECT_TRUE(box.NumericOnly);
}

TEST_F(SmallDialogsTest, OkAndEnterLiftTheChosenAmountAndClose) {
    for (const bool enter : {false, true}) {
        SCOPED_TRACE(enter);
        // The lift of the first round puts coins in hand. The hold is emptied so that the second
        // round starts as the first did.
        windows.get_ItemHold().Clear();
        const auto window = OpenSplit();
        window->get_TextBox()->SetText(u"20");
        if (enter)
            window->OnKeyboardReturn(0, u"20");
        else
            window->PickUp();
        const std::vector<Bytes> lifts = SentOf(0x07);
        ASSERT_EQ(lifts.size(), 1u);
        // After the id come the stack's serial in bytes 1 to 4 and the amount in bytes 5 and 6,
        // high byte first.
        EXPECT_EQ(std::uint32_t(lifts[0][1] << 24 | lifts[0][2] << 16 | lifts[0][3] << 8 | lifts[0][4]),
                  Stack);
        EXPECT_EQ(lifts[0][5] << 8 | lifts[0][6], 20);
        EXPECT_TRUE(window->get_IsDisposed());
        // Lets the ui deal with the closed window before the next round opens another for the same
        // stack.
        ui->Update();
    }
}

TEST_F(SmallDialogsTest, TheAmountWindowClosesWhenItsStackLeavesTheWorldAndNeverOpensForAMissingOne) {
    const auto window = OpenSplit();
    world->RemoveItem(Stack, true);
    ui->Update();
    EXPECT_TRUE(window->get_IsDisposed());
    EXPECT_TRUE(SentOf(0x07).empty());
    // For a missing stack Create returns a window that is already disposed, not null, so a caller
    // has to ask get_IsDisposed.
    EXPECT_TRUE(SplitMenuGump::Create(world.Get(), 0x40000999, Platform::Point{})->get_IsDisposed());
}

TEST_F(SmallDialogsTest, TheTextEntryRepliesWithItsTextAndBothIdsInTheOrderReceived) {
    struct Case {
        std::int32_t button;
        std::uint8_t style;
        std::u16string typed;
        std::u16string sent;
        std::uint8_t flag;
    };
    // Button 0 with style 2 loses the letter, so "12a3" is sent as "123" with flag 1. Button 1
    // cancels: its flag is 0, but the typed text still goes with the reply.
    for (const Case& c : {Case{0, 2, u"12a3", u"123", 1}, Case{1, 0, u"no way", u"no way", 0}}) {
        SCOPED_TRACE(c.button);
        auto dialog = TextEntryDialogGump::Create(world.Get(), 0x1234, 143, 172, c.style, 10, u"Name",
                                                  u"Pick one", 0x22, 0x11);
        ui->Add(dialog);
        ui->Update();
        EXPECT_TRUE(dialog->IsModal);
        EXPECT_EQ(dialog->get_TextBox()->NumericOnly, c.style == 2);
        // One character at a time, as from a keyboard, so the letter is refused by itself and the
        // digits around it stay.
        for (const char16_t ch : c.typed)
            dialog->get_TextBox()->OnTextInput(std::u16string(1, ch));
        // Besides leaving the dialog open, this click must send nothing, which the check for
        // exactly one reply below also covers.
        dialog->OnButtonClick(5);
        EXPECT_FALSE(dialog->get_IsDisposed()) << "another id does nothing";
        dialog->OnButtonClick(c.button);
        const std::vector<Bytes> replies = SentOf(0xAC);
        ASSERT_EQ(replies.size(), 1u);
        const Bytes& reply = replies[0];
        EXPECT_EQ(std::uint32_t(reply[3] << 24 | reply[4] << 16 | reply[5] << 8 | reply[6]), 0x1234u);
        // The two ids go into Create as 0x22, 0x11 and come back as 0x11, 0x22. Their different
        // values would show a swap.
        EXPECT_EQ(reply[7], 0x11) << "the first id byte of the request";
        EXPECT_EQ(reply[8], 0x22);
        EXPECT_EQ(reply[9], c.flag);
        // The text starts at byte 12 with one byte a character and is followed by one closing
        // byte, so "123" makes 12 + 3 + 1 = 16.
        ASSERT_EQ(reply.size(), 12 + c.sent.size() + 1);
        EXPECT_EQ(std::u16string(reply.begin() + 12, reply.begin() + 12 + std::ptrdiff_t(c.sent.size())),
                  c.sent);
        EXPECT_TRUE(dialog->get_IsDisposed());
    }
    auto closed = TextEntryDialogGump::Create(world.Get(), 0x55, 0, 0, 0, 0, u"", u"", 1, 2);
    ui->Add(closed);
    closed->Dispose();
    ui->Update();
    EXPECT_TRUE(SentOf(0xAC).empty()) << "closed without a button, it sends nothing";
}

TEST_F(SmallDialogsTest, ATipAsksForThePreviousOrNextTipWhileANoticeHasNoButtons) {
    Gump(2508, 20, 10);
    Gump(2509, 20, 10);
    // The third argument makes it a notice, which has no buttons to ask for another tip and a
    // different title picture.
    const auto notice = TipNoticeGump::Create(world.Get(), 4, true, u"Server news");
    EXPECT_TRUE(notice->FindControls<Button>().empty());
    EXPECT_EQ(notice->get_Frame()->get_TitleArt(), 2514);
    EXPECT_EQ(notice->get_TextBox()->get_Text(), u"Server news");
    for (const std::int32_t button : {1, 2}) {
        const auto tip = TipNoticeGump::Create(world.Get(), 0x0105, false, u"Tip");
        EXPECT_EQ(tip->get_Frame()->get_TitleArt(), 2506);
        EXPECT_EQ(tip->FindControls<Button>().size(), 2u);
        ui->Add(tip);
        tip->OnButtonClick(button);
        const std::vector<Bytes> asks = SentOf(0xA7);
        ASSERT_EQ(asks.size(), 1u);
        // The tip's number follows the id, high byte first. 0x0105 has two different bytes, so a
        // wrong order would be seen. The last byte is 0 for button 1, the previous tip, and 1 for
        // button 2, the next.
        EXPECT_EQ(asks[0], (Bytes{0xA7, 0x01, 0x05, std::uint8_t(button == 2 ? 1 : 0)}));
        EXPECT_TRUE(tip->get_IsDisposed());
    }
}

TEST_F(SmallDialogsTest, StretchingTheTipsFrameMakesTheTextAreaFollow) {
    const auto tip = TipNoticeGump::Create(world.Get(), 3, false, u"Tip");
    ui->Add(tip);
    ui->Update();
    EXPECT_EQ(tip->Height, 300);
    EXPECT_EQ(tip->get_Area()->Height, 204);
    tip->get_Frame()->ScrollHeight = 420;
    // The frame's new height reaches the window and its text area in this Update. The text area
    // stays 96 less than the window: 300 - 96 = 204 and 420 - 96 = 324.
    ui->Update();
    EXPECT_EQ(tip->Height, 420);
    EXPECT_EQ(tip->get_Area()->Height, 324);
}

} // namespace
