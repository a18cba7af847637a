// ScissorControl: a clipped region of a window.
#include "ui/controls/ScissorControl.h"

namespace Game::UI::Controls {

// Sets up a rectangle that clips its children and takes no mouse input itself, then on each draw
// queues that region with no callbacks of its own, unless the control is disposed.
ScissorControl::ScissorControl(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    X = x;
    Y = y;
    Width = width;
    Height = height;
    AcceptsMouse = false;
    ClipsChildren = true;
    WantsUpdateSize = false;
}

bool ScissorControl::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    QueueClipped(lists, x, y, depth, {}, {});
    return true;
}

} // namespace Game::UI::Controls
