// VesmarBar: the movable gradient strip behind the product's button bars.
#pragma once

#include <cstdint>

#include "ui/Control.h"

namespace Game::UI::Controls {

class VesmarBar : public Control {
public:
    VesmarBar(std::int32_t width, std::int32_t height);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
};

} // namespace Game::UI::Controls
