// VesmarBarToggle: the arrow at the end of a product button bar that turns the bar's page.
#pragma once

#include <cstdint>

#include "ui/Control.h"

namespace Game::UI::Controls {

class VesmarBarToggle : public Control {
public:
    VesmarBarToggle(bool pointsLeft, std::int32_t page);

    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // A left release under the pointer turns the parent to Page; a right release goes on to the
    // parent.
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;

    bool PointsLeft = false;
    std::int32_t Page = 0;
};

} // namespace Game::UI::Controls
