// VesmarShopBar: a filled bar of one colour.
#include "features/widgets/VesmarShopBar.h"

#include "ui/controls/VesmarPanel.h"

// Draws a solid rectangle of one colour at full opacity and then the base control's own content,
// without taking part in mouse input. Size and colour are read again on each draw, so a changed
// Width shows the next time.
VesmarShopBar::VesmarShopBar(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                             std::uint32_t colour)
    : Colour(colour) {
    X = x;
    Y = y;
    Width = width;
    Height = height;
    CanMove = false;
    AcceptsMouse = false;
}

bool VesmarShopBar::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t w = Width, h = Height;
    const std::uint32_t colour = Colour;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        Game::UI::Controls::VesmarPanel::Fill(batcher, colour, x, y, w, h, 1, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}
