// ScrollArea: a container that shows its content through a clipped viewport and scrolls it with its
// bar, whose range follows the content's height.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Rectangle.h"
#include "ui/Control.h"

namespace Game::UI::Controls {

class ScrollBarBase;

class ScrollArea : public Control {
public:
    // A standard bar at the right edge, or a flag (the area then grows 15 pixels wider). Made
    // through Create: the bar joins the area once the area is in shared ownership.
    static std::shared_ptr<ScrollArea> Create(std::int32_t x, std::int32_t y, std::int32_t width,
                                              std::int32_t height, bool normalScrollbar,
                                              std::int32_t scrollMaxHeight = -1);
    // With a given bar, placed at the right edge with the area's height.
    static std::shared_ptr<ScrollArea> Create(std::int32_t x, std::int32_t y, std::int32_t width,
                                              std::int32_t height, std::shared_ptr<ScrollBarBase> bar,
                                              std::int32_t scrollMaxHeight);

    // The bar when child 0 is one; none otherwise (the area then neither scrolls nor draws).
    std::shared_ptr<ScrollBarBase> get_ScrollBar() const;

    void Update() override;
    // The bar's range from the content's extent; a bar at its end stays there.
    void CalculateScrollBarMaxValue();
    void ScrollToEnd();
    // Disposes every child but the bar; they leave at the next update.
    void Clear() override;
    void OnMouseWheel(MouseEventType direction) override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // Every control below the area, each counted once.
    std::int32_t DepthsUsed() const;

    std::int32_t ScrollMaxHeight = -1;
    std::int32_t ScrollbarBehaviour = 0;
    bool UseStandardBar = false;
    Platform::Rectangle ScissorRectangle;

private:
    ScrollArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
               std::int32_t scrollMaxHeight, bool standardBar);
    void Adopt(const std::shared_ptr<ScrollBarBase>& bar);
};

} // namespace Game::UI::Controls
