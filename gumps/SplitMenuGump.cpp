// SplitMenuGump: the amount window.
#include "gumps/SplitMenuGump.h"

#include <string>
#include <string_view>

#include "base/text/InvariantNumber.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/World.h"
#include "ui/controls/Button.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/HSliderBar.h"
#include "ui/controls/StbTextBox.h"

namespace Game::UI::Gumps {

using Controls::Button;
using Controls::HSliderBar;
using Controls::StbTextBox;

namespace {

// Asks how many of a stack to pick up, through a slider and a text box that mirror each other.
// Build wires both to UpdateText, which compares the slider with lastValue_ to tell which one
// changed and then updates the other. The OK button and the Return key both end in PickUp, which
// takes the slider's value and closes the window. The window also closes by itself once the item
// is gone.
std::u16string Decimal(std::int32_t n) {
    return InvariantNumber::ToString(n);
}

} // namespace

SplitMenuGump::SplitMenuGump(::World& world, std::uint32_t serial, Platform::Point offset)
    : Gump(world, serial, 0), offset_(offset) {}

// Building is a separate step after construction. If the item is missing, the window returned is
// already disposed.
std::shared_ptr<SplitMenuGump> SplitMenuGump::Create(::World& world, std::uint32_t serial,
                                                     Platform::Point offset) {
    auto window = std::make_shared<SplitMenuGump>(world, serial, offset);
    window->Build();
    return window;
}

void SplitMenuGump::Build() {
    const std::uint32_t serial = LocalSerial;
    const Item* item = World.FindItem(serial);
    if (!item || item->IsDestroyed) {
        Dispose();
        return;
    }
    CanMove = true;
    AcceptsMouse = false;
    CanCloseWithRightClick = true;
    Add(std::make_shared<Controls::GumpPic>(0, 0, 2140, 0));
    // The range is 1 to the full stack, and the slider starts at the full stack.
    slider_ = std::make_shared<HSliderBar>(29, 16, 105, 1, item->Amount, item->Amount,
                                           HSliderBar::HSliderBarStyle::BlueWidgetNoBar);
    lastValue_ = slider_->get_Value();
    Add(slider_);
    ok_ = std::make_shared<Button>(0, 2141, 2142, 2143);
    ok_->X = 102;
    ok_->Y = 37;
    // The token is kept so that Dispose can detach this handler.
    okToken_ = ok_->add_MouseUp([this](Controls::Control*, MouseEventArgs& e) {
        if (e.Button == MouseButtonType::Left)
            PickUp();
    });
    Add(ok_);
    textBox_ = std::make_shared<StbTextBox>(1, -1, 60, false, FontStyle::None, 902);
    textBox_->X = 29;
    textBox_->Y = 42;
    textBox_->Width = 60;
    textBox_->Height = 20;
    textBox_->NumericOnly = true;
    textBox_->SetText(Decimal(item->Amount));
    Add(textBox_);
    // Both handlers are attached after the starting values are set, so filling in the window
    // doesn't run UpdateText.
    textBox_->add_TextChanged([this](Controls::Control*, std::monostate&) { UpdateText(); });
    slider_->add_ValueChanged([this](Controls::Control*, std::monostate&) { UpdateText(); });
    textBox_->SetKeyboardFocus();
}

void SplitMenuGump::UpdateText() {
    if (updating_ || !slider_ || !textBox_)
        return;
    // Setting either control below may raise its change event, and this flag turns such nested
    // calls away.
    updating_ = true;
    // An unmoved slider means that the text was edited.
    if (slider_->get_Value() == lastValue_) {
        const std::u16string text = textBox_->get_Text();
        if (text.empty()) {
            // The box itself stays empty, so the player can go on typing.
            slider_->set_Value(slider_->MinValue);
        } else if (std::int32_t n = 0; !InvariantNumber::TryParse(std::u16string_view(text), n)) {
            textBox_->SetText(Decimal(slider_->get_Value()));
        } else if (n != slider_->get_Value()) {
            if (n > slider_->MaxValue) {
                // With a stack of 60, typing 5 after the 60 gives 605, which becomes 5. This
                // happens once per window; later overflows go to the maximum.
                const char16_t typed = text.back();
                if (!firstOverflow_ && typed >= u'0' && typed <= u'9') {
                    // Typing over the full amount starts a new number with the digit typed.
                    slider_->set_Value(std::int32_t(typed - u'0'));
                    firstOverflow_ = true;
                } else {
                    slider_->set_Value(slider_->MaxValue);
                }
                textBox_->SetText(Decimal(slider_->get_Value()));
            } else {
                slider_->set_Value(n);
            }
        }
    } else {
        textBox_->SetText(Decimal(slider_->get_Value()));
    }
    // Records the final value, otherwise the next text edit would be taken for a slider move and
    // overwritten.
    lastValue_ = slider_->get_Value();
    updating_ = false;
}

void SplitMenuGump::PickUp() {
    if (slider_ && slider_->get_Value() > 0)
        GameActions::PickUp(World, LocalSerial, offset_.x, offset_.y, slider_->get_Value());
    // Closes even when the amount is zero and nothing is picked up.
    Dispose();
}

void SplitMenuGump::OnKeyboardReturn(std::int32_t, const std::u16string&) {
    PickUp();
}

bool SplitMenuGump::ItemGone() const {
    const Item* item = World.FindItem(LocalSerial);
    return !item || item->IsDestroyed;
}

void SplitMenuGump::Update() {
    // The item can vanish while the window is open, so this is checked on each update, before the
    // base class runs.
    if (!get_IsDisposed() && ItemGone())
        Dispose();
    if (!get_IsDisposed())
        Gump::Update();
}

void SplitMenuGump::Dispose() {
    // ok_ is null when Build stopped early for lack of an item.
    if (ok_)
        ok_->remove_MouseUp(okToken_);
    Gump::Dispose();
}

} // namespace Game::UI::Gumps
