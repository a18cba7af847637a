// DataBox: a container that stacks its children.
#include "ui/controls/DataBox.h"

#include <memory>

#include "core/SaturatingConvert.h"

namespace Game::UI::Controls {

// Holds child controls and, when asked, lays them out in one column from the top. Layout is not
// automatic: after adding, hiding or resizing children, the owner calls ReArrangeChildren.
DataBox::DataBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    X = x;
    Y = y;
    Width = width;
    Height = height;
    CanMove = false;
    AcceptsMouse = true;
    WantsUpdateSize = false;
}

void DataBox::ReArrangeChildren() {
    // The sum is 64-bit and clamped per child, so large heights cannot overflow. Heights 20, 30
    // and 15 give Y 0, 20 and 50.
    std::int64_t y = 0;
    for (const std::shared_ptr<Control>& child : get_Children()) {
        if (!child->IsVisible || child->get_IsDisposed())
            continue;
        child->Y = SaturatingConvert::ClampToInt32(y);
        y += child->Height;
    }
    WantsUpdateSize = true;
}

bool DataBox::Contains(std::int32_t x, std::int32_t y) {
    if (RectHit)
        return true;
    // HitTest takes screen coordinates, so the box-relative point gets the parent's and the box's
    // own position added.
    const std::int64_t screenX = std::int64_t(x) + get_ParentX() + X;
    const std::int64_t screenY = std::int64_t(y) + get_ParentY() + Y;
    std::shared_ptr<Control> hit;
    for (const std::shared_ptr<Control>& child : get_Children()) {
        child->HitTest(SaturatingConvert::ClampToInt32(screenX), SaturatingConvert::ClampToInt32(screenY),
                       hit);
        if (hit)
            return true;
    }
    return false;
}

} // namespace Game::UI::Controls
