// VesmarBar: the movable gradient strip behind the product's button bars.
#include "ui/controls/VesmarBar.h"

#include "render/EldmoorBatcher2D.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Controls {

// Queues a drawing callback that paints the strip row by row from copied size, position and depth.
// The base call comes after it, so the callback is in the list before anything the base adds.
VesmarBar::VesmarBar(std::int32_t width, std::int32_t height) {
    Width = width;
    Height = height;
    CanMove = true;
    AcceptsMouse = false;
}

bool VesmarBar::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t w = Width;
    const std::int32_t h = Height;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        // The gradient position reaches 1 at 60% of the height: with h = 50, row 15 gives 0.5 and
        // row 30 gives 1.
        for (std::int32_t i = 0; i < h; ++i)
            VesmarPanel::Fill(batcher, VesmarPalette::Gradient(float(i) / (float(h) * 0.6f)), x, y + i, w, 1,
                              1, d);
        VesmarPanel::Outline(batcher, VesmarPalette::Gold, x, y, w, h, 128 / 255.0f, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

} // namespace Game::UI::Controls
