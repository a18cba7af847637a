// ToastAccent: the coloured frame and left bar of a toast card.
#include "features/notify/ToastAccent.h"

#include "render/EldmoorBatcher2D.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPanel;

// Draws a coloured outline and a bar along the left edge by queuing one drawing callback, after
// which the base control adds its own part. The size comes from the caller, which matches it to
// the card.
ToastAccent::ToastAccent(std::int32_t width, std::int32_t height, std::uint32_t colour) : Colour(colour) {
    Width = width;
    Height = height;
    CanMove = false;
}

bool ToastAccent::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    // The values are copied into locals so that the callback holds no pointer to this control and
    // can run later without it.
    const std::int32_t w = Width, h = Height;
    const std::uint32_t colour = Colour;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarPanel::Outline(batcher, colour, x, y, w, h, 0.55f, d);
        // The bar fits between the top and bottom lines of the outline; a height of 2 or less
        // leaves no room for it.
        if (h - 2 > 0)
            VesmarPanel::Fill(batcher, colour, x + 1, y + 1, 4, h - 2, 1, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}
