// VesmarCommsKit: what the communication window's tabs and rows share: the text hues, numbers as
// text, quiet labels placed in a row, wrapped labels, and the left release that keeps double clicks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/Control.h"
#include "ui/controls/VesmarPalette.h"

namespace Game::UI::Controls {
class Label;
}

class VesmarCommsKit {
public:
    static constexpr std::uint16_t Bright = 51;
    static constexpr std::uint16_t Plain = Game::UI::Controls::VesmarPalette::Text;
    static constexpr std::uint16_t TitleHue = Game::UI::Controls::VesmarPalette::Heading;
    static constexpr std::uint16_t WarningHue = 33;
    static constexpr std::uint16_t PrivateHue = 89;
    static constexpr std::uint16_t GoodHue = 68;

    static std::u16string Number(std::int64_t n);
    // The label at (x, y), letting the mouse through to the row or window below.
    static std::shared_ptr<Game::UI::Controls::Label> Placed(std::shared_ptr<Game::UI::Controls::Label> label,
                                                             std::int32_t x, std::int32_t y);
    // The product's label wrapping at the width; dimmed when asked.
    static std::shared_ptr<Game::UI::Controls::Label> Wrapped(const std::u16string& text, std::uint16_t hue,
                                                              std::int32_t maxWidth, bool dim);
    // A left release over the control runs a copy of the handler (it may rebuild the list holding the
    // control); unlike the product kit's release, a double click that follows still counts. False for
    // another button.
    static bool Release(const Game::UI::Controls::Control& control, MouseButtonType button,
                        const std::function<void()>& handler);
};
