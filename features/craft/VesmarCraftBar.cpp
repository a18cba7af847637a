// VesmarCraftBar: drawing the bar.
#include "features/craft/VesmarCraftBar.h"

#include <algorithm>

#include "features/craft/VesmarCraftArt.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

// Queues one callback that paints a dark track, a gold fill whose width follows Value, and a
// translucent gold outline over both. The constructor fixes the height at 16, and a disposed bar
// queues nothing.
VesmarCraftBar::VesmarCraftBar(std::int32_t width) {
    Width = width;
    Height = 16;
    CanMove = false;
    AcceptsMouse = false;
}

bool VesmarCraftBar::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t w = Width, h = Height;
    // The fill is measured inside the one-pixel border and cut to whole pixels: a bar 300 wide
    // with Value 0.5 fills 149 of 298.
    const std::int32_t filled = std::int32_t(float(w - 2) * std::clamp(Value, 0.0f, 1.0f));
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        using Game::UI::Controls::VesmarPalette;
        using Game::UI::Controls::VesmarPanel;
        VesmarPanel::Fill(batcher, VesmarPalette::Dark, x, y, w, h, 1, d);
        VesmarPanel::Fill(batcher, VesmarPalette::DimGold, x + 1, y + 1, filled, h - 2, 1, d);
        VesmarPanel::Outline(batcher, VesmarPalette::DimGold, x, y, w, h, 191 / 255.0f, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}
