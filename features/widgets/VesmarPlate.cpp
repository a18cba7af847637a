// VesmarPlate: the background plate of a health bar.
#include "features/widgets/VesmarPlate.h"

#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;

// Draws the flat background behind a health bar as one render command, then hands over to the base
// control. The look is chosen anew on each draw from Alert, and the command takes copies of the
// fields it needs, so it never reads the control itself.
VesmarPlate::VesmarPlate(std::int32_t width, std::int32_t height) {
    Width = width;
    Height = height;
    CanMove = false;
    AcceptsMouse = false;
}

bool VesmarPlate::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t w = Width, h = Height;
    const bool alert = Alert;
    const std::uint32_t stripe = Colour;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarPanel::Fill(batcher, alert ? AlertFill : Face, x, y, w, h, 1, d);
        VesmarPanel::Fill(batcher, alert ? AlertBand : VesmarPalette::Hover, x, y, w, 2, 0.6f, d);
        VesmarPanel::Outline(batcher, alert ? VesmarPalette::DangerOutline : VesmarPalette::Gold, x, y, w, h,
                             128 / 255.0f, d);
        // Comes last so that it lies over the fill and starts inside the outline: a plate 20 high
        // gets a stripe 3 wide and 18 high.
        VesmarPanel::Fill(batcher, stripe, x + 1, y + 1, 3, h - 2, 1, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}
