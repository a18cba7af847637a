// HitBox: an invisible click area that shows a translucent highlight while the mouse is over it.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Control.h"

namespace Game::UI::Controls {

class HitBox : public Control {
public:
    // The tooltip is set only when not empty; the alpha is the highlight's.
    HitBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
           const std::u16string& tooltip, float alpha);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

protected:
    // A white fill of the rectangle at the control's alpha.
    void QueueFill(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float depth) const;
};

} // namespace Game::UI::Controls
