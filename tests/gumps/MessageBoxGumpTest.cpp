// The client's modal questions: the message box's layout, Enter without modifiers as OK, its callback
// with and without one; the entry dialog's layout and its text handed to the callback.
#include "gumps/MessageBoxGump.h"

#include <gtest/gtest.h>

#include <optional>

#include "gumps/EntryDialog.h"
#include "gumps/controls/ControlsFixture.h"
#include "ui/KeyCodes.h"
#include "ui/controls/Button.h"
#include "ui/controls/StbTextBox.h"

namespace {

using ControlsTest::ControlsFixture;
using Game::UI::Gumps::MessageBoxGump;

// The answers of all boxes opened in a test gather in one list, which lets a test check their
// order and also that an ignored input gave no answer.
class MessageBoxGumpTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        // The two widths, 40 and 50, differ so that the layout checks can tell which button a
        // distance was measured from.
        Gump(0x0481, 40, 20);
        Gump(0x047E, 50, 20);
    }
    std::shared_ptr<MessageBoxGump> Box(MessageBoxGump::Buttons buttons, bool withCallback = true) {
        auto box = MessageBoxGump::Create(
            world.Get(), 300, 200, u"Connection lost",
            withCallback ? MessageBoxGump::Callback([this](bool ok) { answers.push_back(ok); }) : nullptr,
            true, buttons);
        ui->Add(box);
        ui->Update();
        return box;
    }
    std::vector<bool> answers;
};

TEST_F(MessageBoxGumpTest, TheBoxIsCentredModalAndPlacesOkAndCancelSideBySide) {
    const auto box = Box(MessageBoxGump::Buttons::OkCancel);
    // A box of 300 by 200 at (250, 200) has its middle at (400, 300).
    EXPECT_EQ((Platform::Point{box->X, box->Y}), (Platform::Point{250, 200}));
    EXPECT_TRUE(box->IsModal);
    EXPECT_FALSE(box->CanCloseWithRightClick);
    EXPECT_EQ(ui->get_KeyboardFocusControl(), box) << "the box takes the keys";
    const auto buttons = box->FindControls<Game::UI::Controls::Button>();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->Y, 200 - 45);
    // OK starts 50 pixels left of the box's middle, at 100. Cancel follows its 40 pixels of width
    // and a gap of 5, at 145.
    EXPECT_EQ(buttons[0]->X, 150 - 50);
    EXPECT_EQ(buttons[1]->X, 150 - 50 + 40 + 5);
    const auto single = Box(MessageBoxGump::Buttons::Ok);
    const auto ok = single->FindControls<Game::UI::Controls::Button>();
    ASSERT_EQ(ok.size(), 1u);
    // A lone OK button is centred by its own width instead: (300 - 40) / 2 = 130.
    EXPECT_EQ(ok[0]->X, (300 - 40) / 2);
}

TEST_F(MessageBoxGumpTest, EnterWithoutModifiersIsOkAndCancelAnswersFalse) {
    auto box = Box(MessageBoxGump::Buttons::OkCancel);
    // The mask leaves a single Shift bit set, so one held Shift key is enough to stop Enter from
    // answering.
    box->InvokeKeyUp(KeyCodes::Return, Input::Keyboard::ShiftMask & 0x0001);
    EXPECT_FALSE(box->get_IsDisposed()) << "Shift + Enter does nothing";
    box->OnButtonClick(7);
    EXPECT_FALSE(box->get_IsDisposed()) << "other ids are ignored";
    // Num Lock is a lasting state and not a held key, so it must not count as a modifier;
    // otherwise Enter would do nothing while it is on.
    box->InvokeKeyUp(KeyCodes::Return, 0x1000); // Num Lock only
    EXPECT_TRUE(box->get_IsDisposed());
    box = Box(MessageBoxGump::Buttons::OkCancel);
    box->OnButtonClick(MessageBoxGump::CancelButton);
    EXPECT_TRUE(box->get_IsDisposed());
    // Exactly two answers, in order: Enter gave true and Cancel gave false. The Shift + Enter and
    // the unknown id 7 gave none.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(MessageBoxGumpTest, WithoutACallbackOkAndCancelStillClose) {
    // Both ids run without a callback, because each has to check for one before calling it and
    // still close the box.
    for (const std::int32_t id : {MessageBoxGump::OkButton, MessageBoxGump::CancelButton}) {
        const auto box = Box(MessageBoxGump::Buttons::OkCancel, false);
        box->OnButtonClick(id);
        EXPECT_TRUE(box->get_IsDisposed()) << id;
    }
}

TEST_F(MessageBoxGumpTest, TheEntryDialogIsCentredFixedAndHandsItsTextToTheCallback) {
    // An optional tells a callback that was never called from one that was called with an empty
    // text.
    std::optional<std::u16string> entered;
    auto dialog = EntryDialog::Create(
        world.Get(), 250, 150, u"Name the marker", [&](const std::u16string& text) { entered = text; },
        u"Camp");
    ui->Add(dialog);
    ui->Update();
    EXPECT_EQ((Platform::Point{dialog->X, dialog->Y}), (Platform::Point{275, 225}));
    EXPECT_TRUE(dialog->IsModal);
    EXPECT_FALSE(dialog->CanMove);
    EXPECT_FALSE(dialog->CanCloseWithRightClick);
    EXPECT_EQ(dialog->TextBox->X, 42);
    dialog->TextBox->set_Text(u"Camp two");
    // An id the dialog does not know leaves it open, and the typed text stays for the OK that
    // follows.
    dialog->OnButtonClick(3);
    EXPECT_FALSE(dialog->get_IsDisposed());
    dialog->OnButtonClick(EntryDialog::OkButton);
    EXPECT_TRUE(dialog->get_IsDisposed());
    EXPECT_EQ(entered, u"Camp two");
}

} // namespace
