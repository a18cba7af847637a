// DataBox: a plain container of a window whose children it stacks top to bottom on request.
#pragma once

#include <cstdint>

#include "ui/Control.h"

namespace Game::UI::Controls {

class DataBox : public Control {
public:
    // Takes the mouse; its size stays as given until ReArrangeChildren.
    DataBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

    // Each visible child that is not disposed goes below the ones before it; the box then grows to
    // them at its next update.
    void ReArrangeChildren();
    // With RectHit the whole rectangle hits; otherwise only where a child is hit.
    bool Contains(std::int32_t x, std::int32_t y) override;

    bool RectHit = false;
};

} // namespace Game::UI::Controls
