// ColorBox: a solid rectangle in one hue.
#pragma once

#include <cstdint>

#include "platform/Rectangle.h"
#include "ui/Control.h"

namespace Game::UI::Controls {

class ColorBox : public Control {
public:
    ColorBox(std::int32_t width, std::int32_t height, std::uint16_t hue);

    // Children are not drawn.
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    // The white texture under the plain hue vector of hue, at full opacity.
    static void QueueFill(IUIRenderLists& lists, const Platform::Rectangle& area, std::uint16_t hue,
                          float depth);

    std::uint16_t Hue = 0;
};

} // namespace Game::UI::Controls
