// VesmarServerTab: a server window's tab picture in the product look.
#include "features/serverkit/VesmarServerTab.h"

#include "features/serverkit/VesmarServerKit.h"
#include "ui/IUIRenderLists.h"

// Draws a tab picture through the kit's shared tab drawing, with the look number fixed at
// construction deciding whether it appears selected.
VesmarServerTab::VesmarServerTab(const std::vector<std::u16string>& words, std::int32_t look)
    : GumpPic(words), Look(look) {
    RectHit = true;
}

bool VesmarServerTab::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const Platform::Rectangle rect{x, y, Width, Height};
    // Looks 8 and 12 are the selected forms of 7 and 11, so the state comes from the layout's art
    // and does not change afterwards.
    const bool selected = Look == 8 || Look == 12;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarServerKit::DrawTab(batcher, rect, selected, false, d);
        return true;
    });
    return true;
}
