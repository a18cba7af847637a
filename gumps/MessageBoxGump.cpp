// MessageBoxGump: layout, the keyboard's OK and the two buttons.
#include "gumps/MessageBoxGump.h"

#include "ui/KeyCodes.h"
#include "ui/Keyboard.h"
#include "ui/UIManager.h"
#include "ui/controls/Button.h"
#include "ui/controls/Label.h"
#include "ui/controls/ResizePic.h"

namespace Game::UI::Gumps {

namespace {

constexpr std::uint16_t FrameArt = 0x0A28;
constexpr std::uint16_t InnerFrameArt = 0x0BB8;
constexpr std::uint16_t MessageHue = 902;
constexpr std::uint16_t AnyModifier =
    Input::Keyboard::ShiftMask | Input::Keyboard::CtrlMask | Input::Keyboard::AltMask | 0x0C00; // GUI keys

} // namespace

std::shared_ptr<MessageBoxGump> MessageBoxGump::Create(::World& world, std::int32_t width,
                                                       std::int32_t height, const std::u16string& message,
                                                       Callback callback, bool innerFrame, Buttons buttons) {
    std::shared_ptr<MessageBoxGump> box(new MessageBoxGump(world, std::move(callback)));
    box->Build(width, height, message, innerFrame, buttons);
    return box;
}

MessageBoxGump::MessageBoxGump(::World& world, Callback callback)
    : Gump(world), callback_(std::move(callback)) {}

void MessageBoxGump::Build(std::int32_t width, std::int32_t height, const std::u16string& message,
                           bool innerFrame, Buttons buttons) {
    using namespace Controls;
    Width = width;
    Height = height;
    WantsUpdateSize = false;
    CanMove = true;
    CanCloseWithRightClick = false;
    AcceptsKeyboard = true;
    IsModal = true;
    // Without a manager there is no client area to centre in, and the position is left alone. A
    // box 300 wide in a client of 1024 gets x = 362.
    if (const auto manager = Manager()) {
        const Platform::Rectangle client = manager->get_ClientBounds();
        X = (client.width - width) / 2;
        Y = (client.height - height) / 2;
    }
    auto frame = std::make_shared<ResizePic>(FrameArt);
    frame->Width = width;
    frame->Height = height;
    Add(frame);
    // The inner frame leaves 30 pixels at each side, 40 above and 60 below, where the buttons sit.
    if (innerFrame) {
        auto inner = std::make_shared<ResizePic>(InnerFrameArt);
        inner->X = 30;
        inner->Y = 40;
        inner->Width = width - 60;
        inner->Height = height - 100;
        Add(inner);
    }
    label_ = std::make_shared<Label>(message, false, MessageHue, width - 90, 1);
    label_->X = 40;
    label_->Y = 45;
    Add(label_);

    // The button is placed after it is built because its own width is needed to centre it.
    auto ok = std::make_shared<Button>(OkButton, 0x0481, 0x0483, 0x0482);
    ok->ButtonAction = Button::Activate;
    ok->Y = height - 45;
    ok->X = (width - ok->Width) / 2;
    Add(ok);
    // With two buttons OK moves left of the middle. In a box 300 wide with buttons of 60, OK goes
    // to 150 - 60 = 90 and Cancel to 90 + 60 + 5 = 155.
    if (buttons == Buttons::OkCancel) {
        auto cancel = std::make_shared<Button>(CancelButton, 0x047E, 0x047F, 0x0480);
        cancel->ButtonAction = Button::Activate;
        cancel->Y = ok->Y;
        ok->X = width / 2 - cancel->Width;
        cancel->X = ok->X + ok->Width + 5;
        Add(cancel);
    }
}

// Empty until Build has made the label.
std::u16string MessageBoxGump::get_Text() const {
    return label_ ? label_->get_Text() : std::u16string();
}

void MessageBoxGump::Update() {
    // The box takes the keys once it is among the windows.
    if (!focused_ && !get_IsDisposed() && get_Parent() == nullptr && Manager()) {
        SetKeyboardFocus();
        // Focus is requested once; after that the box does not take it back if it moves elsewhere.
        focused_ = true;
    }
    Gump::Update();
}

// Enter takes the same path as a click on OK, so the disposed check and the callback apply to
// both. With a modifier held, or for another key, the base class handles it.
void MessageBoxGump::OnKeyUp(std::int32_t key, std::uint16_t mod) {
    if ((key == KeyCodes::Return || key == KeyCodes::KeypadEnter) && (mod & AnyModifier) == 0) {
        OnButtonClick(OkButton);
        return;
    }
    Gump::OnKeyUp(key, mod);
}

void MessageBoxGump::OnButtonClick(std::int32_t buttonId) {
    if (buttonId != OkButton && buttonId != CancelButton)
        return;
    // A box that has been answered is disposed, so a further click or Enter cannot report a second
    // choice.
    if (get_IsDisposed())
        return;
    // The box closes before the callback runs, so the callback finds it already disposed. The
    // local copy keeps the function alive even if the box is destroyed in the meantime.
    const Callback callback = callback_;
    Dispose();
    if (callback)
        callback(buttonId == OkButton);
}

} // namespace Game::UI::Gumps
