// ScissorControl: a clipped region: its children are drawn and hit only inside its rectangle.
#pragma once

#include <cstdint>

#include "ui/Control.h"

namespace Game::UI::Controls {

class ScissorControl : public Control {
public:
    ScissorControl(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

    // One command of the second list, so the region also shows over the product's panels that lie
    // under it.
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
};

} // namespace Game::UI::Controls
