// VesmarChoices: the light-gold marks of the product look: the diamond and the drop-down arrow.
#include "ui/controls/VesmarChoices.h"

#include <cstdlib>

#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Controls {

// Paints small marks from one-pixel-high rows. The diamond's rows narrow by one pixel per side
// away from the centre: radius 3 gives widths 1, 3, 5, 7, 5, 3, 1.
void VesmarChoices::Diamond(EldmoorBatcher2D& batcher, std::int32_t centreX, std::int32_t centreY,
                            std::int32_t radius, float depth, float alpha) {
    for (std::int32_t i = -radius; i <= radius; ++i) {
        const std::int32_t inset = std::abs(i);
        VesmarPanel::Fill(batcher, VesmarPalette::LightGold, centreX - radius + inset, centreY + i,
                          2 * (radius - inset) + 1, 1, alpha, depth);
    }
}

void VesmarChoices::Arrow(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth,
                          float alpha) {
    // Each row starts one pixel further right and is two narrower, giving widths 9, 7, 5, 3, 1.
    for (std::int32_t i = 0; i < 5; ++i)
        VesmarPanel::Fill(batcher, VesmarPalette::LightGold, x + i, y + i, 9 - 2 * i, 1, alpha, depth);
}

} // namespace Game::UI::Controls
