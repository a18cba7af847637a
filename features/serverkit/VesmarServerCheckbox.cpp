// VesmarServerCheckbox: a server window's check box in the product look.
#include "features/serverkit/VesmarServerCheckbox.h"

#include "features/serverkit/VesmarServerKit.h"
#include "ui/IUIRenderLists.h"
#include "ui/controls/VesmarLook.h"

// Queues the kit's shared check box drawing with the tick and hover state read now, so the queued
// call works on copies and does not touch the control; ticking itself stays with the base class.
bool VesmarServerCheckbox::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                            float& depth) {
    if (get_IsDisposed())
        return false;
    const Platform::Rectangle rect{x, y, Width, Height};
    const bool ticked = get_IsChecked();
    const bool hot = Game::UI::Controls::VesmarLook::Hovered(*this, false);
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarServerKit::DrawCheckbox(batcher, rect, ticked, hot, d);
        return true;
    });
    return true;
}
