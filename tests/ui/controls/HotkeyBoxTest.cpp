// Tests of the hotkey box: what binds a key, a mouse button or a wheel turn, and OK and Cancel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/TestFonts.h"
#include "ui/ControlTestSupport.h"
#include "ui/Keyboard.h"
#include "ui/KeysTranslator.h"
#include "ui/controls/HotkeyBox.h"
#include "ui/controls/HoveredLabel.h"
#include "ui/controls/VesmarButton.h"

namespace {

using namespace Game::UI::Controls;

// Drives a HotkeyBox by calling its handlers directly and reads back the binding, which is a key,
// a mouse button or a wheel direction plus modifiers, along with the caption that shows it. Keys
// count only while the box is active; the mouse and wheel tests never activate it and still bind.
// Button id 0 is OK and 1 is Cancel, and both end the active state. The held modifiers live in the
// shared Keyboard::Current(), so tests set them there for mouse and wheel input.
class HotkeyBoxTest : public ::testing::Test {
protected:
    // Releases the modifiers after each test, even one that stopped at a failed assertion. The
    // wheel test leaves Shift and Ctrl held, which would otherwise leak into the next test.
    ~HotkeyBoxTest() override {
        Input::Keyboard::Current().Shift = Input::Keyboard::Current().Ctrl = Input::Keyboard::Current().Alt =
            false;
    }

    std::u16string Caption() const { return box->get_Caption()->get_Text(); }

    // Members are built in the order they are declared, so the fonts and the focus manager are in
    // place when HotkeyBox::Create() runs.
    TestSupport::TestFonts fonts{"hotkeybox"};
    ControlTest::ScopedFocusManager focus;
    std::shared_ptr<HotkeyBox> box = HotkeyBox::Create();
    int changed = 0, cancelled = 0;
};

TEST_F(HotkeyBoxTest, TheBoxIsACaptionPanelWithOkAndCancelShownOnlyWhileActive) {
    EXPECT_EQ(box->Height, 24);
    EXPECT_EQ(box->get_OkButton()->X, 154);
    EXPECT_EQ(box->get_CancelButton()->X, 154 + box->get_OkButton()->Width + 4);
    EXPECT_EQ(box->Width, box->get_CancelButton()->X + box->get_CancelButton()->Width);
    // A new box shows a single space, while a cleared one shows an empty text, as the tests below
    // expect.
    EXPECT_EQ(Caption(), u" ");
    EXPECT_FALSE(box->get_OkButton()->IsVisible || box->get_CancelButton()->IsEnabled);

    MouseEventArgs up{};
    // A mouse button released over the caption activates the box, shows its buttons and gives it
    // the keyboard focus.
    box->get_Caption()->MouseUp.Raise(box->get_Caption().get(), up);
    EXPECT_TRUE(box->IsActive);
    EXPECT_TRUE(box->get_OkButton()->IsVisible && box->get_CancelButton()->IsEnabled);
    EXPECT_EQ(focus.manager->get_KeyboardFocusControl(), box);
}

TEST_F(HotkeyBoxTest, AKeyBindsOnlyWhileActive) {
    // The box is not active yet, so the key is dropped and the caption keeps its space.
    box->OnKeyDown('k', Input::Keyboard::CtrlMask);
    EXPECT_EQ(box->KeyCode, 0);
    EXPECT_EQ(Caption(), u" ");

    box->set_IsActive(true);
    box->OnKeyDown('k', Input::Keyboard::CtrlMask);
    EXPECT_EQ(box->KeyCode, 'k');
    EXPECT_EQ(box->Modifiers, Input::Keyboard::CtrlMask);
    EXPECT_EQ(Caption(), KeysTranslator::TryGetKey('k', Input::Keyboard::CtrlMask));
    EXPECT_EQ(Caption().substr(0, 5), u"Ctrl ");

    // Key 0 clears the binding and empties the caption.
    box->SetKey(0, 0);
    EXPECT_EQ(box->KeyCode, 0);
    EXPECT_EQ(Caption(), u"");
}

TEST_F(HotkeyBoxTest, OnlyTheMiddleAndSideButtonsBindActiveOrNot) {
    struct Case {
        MouseButtonType button;
        bool binds;
    };
    for (const Case& c : {Case{MouseButtonType::Left, false}, Case{MouseButtonType::Right, false},
                          Case{MouseButtonType::Middle, true}, Case{MouseButtonType::XButton1, true},
                          Case{MouseButtonType::XButton2, true}}) {
        // Clears what the previous round bound; otherwise a button that does not bind would still
        // show the old one.
        box->SetKey(0, 0);
        // OnMouseDown is passed no modifiers, so the box reads them from the keyboard at the
        // moment of the press. Alt is let go before the checks, which shows that the box kept its
        // own copy.
        Input::Keyboard::Current().Alt = true;
        box->OnMouseDown(0, 0, c.button);
        Input::Keyboard::Current().Alt = false;
        EXPECT_EQ(box->Button, c.binds ? c.button : MouseButtonType::None) << int(c.button);
        EXPECT_EQ(box->Modifiers, c.binds ? Input::Keyboard::AltMask : 0) << int(c.button);
        EXPECT_EQ(Caption().empty(), !c.binds) << int(c.button);
    }
}

TEST_F(HotkeyBoxTest, TheWheelBindsItsDirectionWithTheHeldModifiers) {
    Input::Keyboard::Current().Shift = Input::Keyboard::Current().Ctrl = true;
    box->OnMouseWheel(MouseEventType::WheelScrollUp);
    EXPECT_TRUE(box->IsWheel && box->WheelIsUp);
    EXPECT_EQ(box->Modifiers, Input::Keyboard::ShiftMask | Input::Keyboard::CtrlMask);
    EXPECT_EQ(Caption(), KeysTranslator::GetMouseWheel(true, box->Modifiers));
    // The second turn replaces the first: the box still holds a wheel binding, now downwards.
    box->OnMouseWheel(MouseEventType::WheelScrollDown);
    EXPECT_TRUE(box->IsWheel);
    EXPECT_FALSE(box->WheelIsUp);
}

TEST_F(HotkeyBoxTest, CancelEmptiesTheCaptionAndDropsTheKeyButKeepsAMouseButton) {
    box->add_HotkeyChanged([this](Control*, std::monostate&) { ++changed; });
    box->add_HotkeyCancelled([this](Control*, std::monostate&) { ++cancelled; });
    box->SetMouseButton(MouseButtonType::Middle, Input::Keyboard::ShiftMask);
    box->set_IsActive(true);
    // Cancel clears the caption and the modifiers, but the middle button stays in Button, so an
    // empty caption does not mean that nothing is bound.
    box->OnButtonClick(1);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(Caption(), u"");
    EXPECT_EQ(box->Button, MouseButtonType::Middle);
    EXPECT_EQ(box->Modifiers, 0);
    EXPECT_FALSE(box->IsActive);

    box->set_IsActive(true);
    box->OnKeyDown('k', 0);
    // The key press replaced the middle button left over from the cancelled round, and the press
    // and OK together raise the change event once.
    box->OnButtonClick(0);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(box->KeyCode, 'k');
    EXPECT_EQ(box->Button, MouseButtonType::None);
    EXPECT_FALSE(box->IsActive);
}

} // namespace
