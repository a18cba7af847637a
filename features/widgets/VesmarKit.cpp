// VesmarKit: placing a product window's title and close button.
#include "features/widgets/VesmarKit.h"

#include "features/widgets/VesmarClose.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/Mouse.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarLook.h"

// Places the shared pieces of a product window and handles a click on its controls. Close and
// Title take the same window width and margin, so the button and the title line up in one 20 pixel
// band at the top. LeftRelease is for controls that run a function themselves instead of reporting
// an id.
std::shared_ptr<VesmarClose> VesmarKit::Close(std::int32_t windowWidth, std::int32_t margin,
                                              std::int32_t buttonId) {
    auto close = std::make_shared<VesmarClose>(buttonId);
    // A window 300 wide with a margin of 10 puts the button at x = 270.
    close->X = windowWidth - margin - VesmarClose::Size;
    close->Y = margin;
    return close;
}

std::shared_ptr<Game::UI::Controls::Label> VesmarKit::Title(std::u16string_view text,
                                                            std::int32_t windowWidth, std::int32_t margin,
                                                            std::int32_t maxWidth, std::uint16_t hue) {
    // For a window 300 wide with a margin of 10 the default is 300 - 20 - 56 = 224.
    const std::int32_t width = maxWidth > 0 ? maxWidth : windowWidth - 2 * margin - 56;
    auto label = VesmarShopStyle::Text(VesmarShopStyle::Fit(text, width), hue);
    // Centring reads the label's size, so the text must be fitted and made before this.
    return Middle(Centre(std::move(label), 0, windowWidth), margin, 20);
}

bool VesmarKit::LeftRelease(const Game::UI::Controls::Control& control, MouseButtonType button,
                            const std::function<void()>& click) {
    if (button != MouseButtonType::Left)
        return false;
    // A release off the control, or one with no click set, still counts as handled: true tells the
    // caller to do nothing more.
    if (!Game::UI::Controls::VesmarLook::Hovered(control, true) || !click)
        return true;
    Mouse::Current().CancelDoubleClick = true;
    const std::function<void()> copy = click;
    // The control and the original click may be gone after this call, so nothing below may use
    // them.
    copy();
    return true;
}
