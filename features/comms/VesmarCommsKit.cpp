// VesmarCommsKit: the shared pieces of the communication window.
#include "features/comms/VesmarCommsKit.h"

#include "core/Utf.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarLook.h"

using Game::UI::Controls::Label;

// Small helpers that make mouse-transparent labels and number texts for the window's tabs and
// rows, and run a row's click handler so that it survives the row's removal.
std::u16string VesmarCommsKit::Number(std::int64_t n) {
    return Utf::ToUtf16(std::to_string(n));
}

std::shared_ptr<Label> VesmarCommsKit::Placed(std::shared_ptr<Label> label, std::int32_t x, std::int32_t y) {
    label->AcceptsMouse = false;
    label->X = x;
    label->Y = y;
    return label;
}

// Dimming is done through the label's cell, so the hue stays as given.
std::shared_ptr<Label> VesmarCommsKit::Wrapped(const std::u16string& text, std::uint16_t hue,
                                               std::int32_t maxWidth, bool dim) {
    auto label =
        std::make_shared<Label>(text, true, hue, maxWidth, VesmarShopStyle::Font, FontStyle::Outline);
    if (dim)
        label->set_Cell(VesmarShopStyle::DimCell);
    label->AcceptsMouse = false;
    return label;
}

bool VesmarCommsKit::Release(const Game::UI::Controls::Control& control, MouseButtonType button,
                             const std::function<void()>& handler) {
    // True means the left release was taken, even if the pointer had left the control and the
    // handler did not run.
    if (button != MouseButtonType::Left)
        return false;
    if (handler && Game::UI::Controls::VesmarLook::Hovered(control, true)) {
        // Clearing the list may destroy the control and its stored handler mid-call; the local
        // copy keeps the captures alive until it returns.
        const std::function<void()> copy = handler;
        copy();
    }
    return true;
}
