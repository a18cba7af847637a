// AlphaBlendControl: a translucent black fill over the control's rectangle.
#pragma once

#include <cstdint>

#include "ui/Control.h"

namespace Game::UI::Controls {

// Takes no mouse input; its children are not drawn.
class AlphaBlendControl : public Control {
public:
    explicit AlphaBlendControl(float alpha = 0.5f);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    std::uint16_t Hue = 0;
};

} // namespace Game::UI::Controls
