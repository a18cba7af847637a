// AlphaBlendControl: a translucent black fill of the control's rectangle, tinted by its hue.
#pragma once

#include <cstdint>

#include "ui/Control.h"

namespace Game::UI::Controls {

class AlphaBlendControl : public Control {
public:
    // Takes no mouse input.
    explicit AlphaBlendControl(float alpha = 0.5f);

    // Children are not drawn.
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    std::uint16_t Hue = 0;
};

} // namespace Game::UI::Controls
