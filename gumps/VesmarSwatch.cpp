// VesmarSwatch: a solid colour bar.
#include "gumps/VesmarSwatch.h"

#include "ui/IUIRenderLists.h"
#include "ui/controls/VesmarPanel.h"

// Takes no mouse input, so clicks are left to what lies around it.
VesmarSwatch::VesmarSwatch(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           std::uint32_t colour)
    : Colour(colour) {
    X = x;
    Y = y;
    Width = width;
    Height = height;
    AcceptsMouse = false;
    WantsUpdateSize = false;
}

bool VesmarSwatch::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    // The lambda gets copies of these values and no pointer to the swatch, so it can run after the
    // swatch has changed or gone. The depth is copied before the base call can advance it.
    const std::uint32_t colour = Colour;
    const float alpha = Alpha;
    const std::int32_t w = Width;
    const std::int32_t h = Height;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        Game::UI::Controls::VesmarPanel::Fill(batcher, colour, x, y, w, h, alpha, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}
