// BorderControl: a frame of tiled interface art around the control's rectangle; a drag on it moves
// the window that holds it.
#pragma once

#include <cstdint>

#include "ui/Control.h"

namespace Game::UI::Controls {

class BorderControl : public Control {
public:
    static constexpr std::uint16_t HorizontalArt = 2700;
    static constexpr std::uint16_t VerticalArt = 2701;

    BorderControl(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  std::int32_t borderSize);

    // Four strips in one atlas command, then the children.
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    std::int32_t BorderSize;
    // 0: no hue; any other is given to the shader as it stands.
    std::uint16_t Hue = 0;
};

} // namespace Game::UI::Controls
