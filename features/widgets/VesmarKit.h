// VesmarKit: placing a product window's title and close button, and centring controls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "ui/Control.h"

class VesmarClose;

namespace Game::UI::Controls {
class Label;
}

class VesmarKit {
public:
    // A close button `margin` in from the window's top right corner.
    static std::shared_ptr<VesmarClose> Close(std::int32_t windowWidth, std::int32_t margin,
                                              std::int32_t buttonId);
    // A label of the text fitted to `maxWidth` (0 or less: the window's width less the margins and
    // 56), centred over the window in the 20 pixels below the margin.
    static std::shared_ptr<Game::UI::Controls::Label> Title(std::u16string_view text,
                                                            std::int32_t windowWidth, std::int32_t margin,
                                                            std::int32_t maxWidth, std::uint16_t hue);
    // A left release over the control runs the click (a copy: the click may rebuild the window that
    // holds the control). False for another button, which the control handles as usual.
    static bool LeftRelease(const Game::UI::Controls::Control& control, MouseButtonType button,
                            const std::function<void()>& click);
    // The control's x (y) centred in the span from `left` (`top`).
    template <typename T>
    static std::shared_ptr<T> Centre(std::shared_ptr<T> control, std::int32_t left, std::int32_t width) {
        control->X = left + (width - control->Width) / 2;
        return control;
    }
    template <typename T>
    static std::shared_ptr<T> Middle(std::shared_ptr<T> control, std::int32_t top, std::int32_t height) {
        control->Y = top + (height - control->Height) / 2;
        return control;
    }
};
