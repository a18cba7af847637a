// HotkeyBox: captures a key, a mouse button or a wheel turn with its modifier keys as a hotkey.
#include "ui/controls/HotkeyBox.h"

#include "base/text/ResGumps.h"
#include "ui/Keyboard.h"
#include "ui/KeysTranslator.h"
#include "ui/controls/HoveredLabel.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Controls {

// Lets the user click a caption, press an input and confirm it with OK or drop it with Cancel. A
// click on the panel or caption activates the box and takes keyboard focus; input handlers then
// look up a display name and store the binding through SetKey, SetMouseButton or SetMouseWheel.
// These clear the old binding first, so at most one of key, button and wheel is set. Listeners
// learn the outcome through the two events and read the public fields. Build must run before other
// methods, since they use the caption and buttons it makes.
HotkeyBox::HotkeyBox() {
    AcceptsKeyboard = true;
    AcceptsMouse = true;
    CanMove = false;
}

std::shared_ptr<HotkeyBox> HotkeyBox::Create() {
    std::shared_ptr<HotkeyBox> box(new HotkeyBox());
    box->Build();
    return box;
}

void HotkeyBox::Build() {
    const auto panel = std::make_shared<VesmarPanel>(0, 0, 150, 24);
    panel->Inset = true;
    panel->AcceptsKeyboard = true;
    panel->AcceptsMouse = true;
    panel->add_MouseUp([this](Control*, MouseEventArgs&) { LabelOnMouseUp(); });
    Add(panel);

    caption_ = std::make_shared<HoveredLabel>(u"", true, VesmarPalette::Text, 51, 51, 150, 1,
                                              FontStyle::Outline, TEXT_ALIGN_TYPE::Center);
    caption_->Y = 4;
    caption_->AcceptsMouse = true;
    // The caption lies over the panel and accepts the mouse itself, so it needs the same handler
    // as the panel for a click on the text to start the capture.
    caption_->add_MouseUp([this](Control*, MouseEventArgs&) { LabelOnMouseUp(); });
    Add(caption_);

    // The first argument is the id that OnButtonClick tests: 0 here and 1 for Cancel.
    ok_ = std::make_shared<VesmarButton>(0, u"OK", true, false);
    ok_->X = 154;
    Add(ok_);
    cancel_ = std::make_shared<VesmarButton>(1, ResGumps::get_Cancel(), false, false);
    cancel_->X = ok_->X + ok_->Width + 4;
    Add(cancel_);

    Height = 24;
    Width = cancel_->X + cancel_->Width;
    WantsUpdateSize = false;
    // This has to follow the creation of both buttons, because set_IsActive dereferences them.
    set_IsActive(false);
}

void HotkeyBox::set_IsActive(bool active) {
    IsActive = active;
    for (const std::shared_ptr<VesmarButton>& button : {ok_, cancel_}) {
        button->IsVisible = active;
        button->IsEnabled = active;
    }
}

void HotkeyBox::LabelOnMouseUp() {
    set_IsActive(true);
    // Key presses go to the focused control, so activation alone would not bring them to
    // OnKeyDown.
    SetKeyboardFocus();
}

std::uint16_t HotkeyBox::HeldModifiers() {
    std::uint16_t mask = 0;
    if (Input::Keyboard::Current().Alt)
        mask |= Input::Keyboard::AltMask;
    if (Input::Keyboard::Current().Shift)
        mask |= Input::Keyboard::ShiftMask;
    if (Input::Keyboard::Current().Ctrl)
        mask |= Input::Keyboard::CtrlMask;
    return mask;
}

// Keys that arrive outside a capture leave the binding as it is.
void HotkeyBox::OnKeyDown(std::int32_t key, std::uint16_t mod) {
    if (IsActive)
        SetKey(key, mod);
}

void HotkeyBox::SetKey(std::int32_t key, std::uint16_t modifiers) {
    if (key == 0 && modifiers == 0) {
        ResetBinding();
        KeyCode = 0;
        Modifiers = 0;
        return;
    }
    // The name is looked up before anything is cleared, so a key that cannot be shown leaves the
    // previous binding and caption intact.
    const std::u16string name = KeysTranslator::TryGetKey(key, modifiers);
    if (name.empty() || key == 0)
        return;
    ResetBinding();
    KeyCode = key;
    Modifiers = modifiers;
    Show(name);
}

void HotkeyBox::OnMouseDown(std::int32_t, std::int32_t, MouseButtonType button) {
    // The left and right buttons click the box itself.
    if (button == MouseButtonType::Middle || button == MouseButtonType::XButton1 ||
        button == MouseButtonType::XButton2)
        SetMouseButton(button, HeldModifiers());
}

void HotkeyBox::OnMouseWheel(MouseEventType direction) {
    if (direction == MouseEventType::WheelScrollUp)
        SetMouseWheel(true, HeldModifiers());
    else if (direction == MouseEventType::WheelScrollDown)
        SetMouseWheel(false, HeldModifiers());
}

void HotkeyBox::SetMouseButton(MouseButtonType button, std::uint16_t modifiers) {
    const std::u16string name = KeysTranslator::GetMouseButton(button, modifiers);
    if (name.empty() || button == MouseButtonType::None)
        return;
    // Clearing first removes a key or wheel binding that would otherwise remain beside the new
    // button.
    ResetBinding();
    Button = button;
    Modifiers = modifiers;
    Show(name);
}

void HotkeyBox::SetMouseWheel(bool up, std::uint16_t modifiers) {
    const std::u16string name = KeysTranslator::GetMouseWheel(up, modifiers);
    if (name.empty())
        return;
    ResetBinding();
    IsWheel = true;
    WheelIsUp = up;
    Modifiers = modifiers;
    Show(name);
}

// WheelIsUp is not reset; it has meaning only while IsWheel is true.
void HotkeyBox::ResetBinding() {
    KeyCode = 0;
    Button = MouseButtonType::None;
    IsWheel = false;
    Modifiers = 0;
    Show(u"");
}

void HotkeyBox::Show(const std::u16string& name) {
    caption_->set_Text(name);
}

void HotkeyBox::OnButtonClick(std::int32_t buttonId) {
    std::monostate none;
    if (buttonId == 0) {
        HotkeyChanged.Raise(this, none);
    } else if (buttonId == 1) {
        Show(u"");
        // The event is raised before KeyCode and Modifiers are cleared, so a handler can still
        // read them, although the caption is already empty.
        HotkeyCancelled.Raise(this, none);
        KeyCode = 0;
        Modifiers = 0;
    }
    // Runs after the events, so handlers still see the box as active. Any other button id also
    // ends the capture.
    set_IsActive(false);
}

} // namespace Game::UI::Controls
