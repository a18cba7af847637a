// VesmarCraftStar: drawing and clicking the star.
#include "features/craft/VesmarCraftStar.h"

#include "features/craft/VesmarCraftArt.h"
#include "features/quests/VesmarQuestArt.h"
#include "features/widgets/VesmarKit.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace {

// Draws a small glyph cell by cell as a clickable mark whose look depends on On and on the
// pointer. AddToRenderLists reads that state while the lists are built and queues a callback that
// paints from the copies. Lit tells whether a glyph cell is set and counts cells outside the glyph
// as unset. A release is offered to Click through VesmarKit first, and double clicks are
// swallowed.
bool Lit(const VesmarQuestArt::Glyph& glyph, std::int32_t row, std::int32_t column) {
    if (row < 0 || column < 0 || std::size_t(row) >= glyph.size() || std::size_t(column) >= glyph[std::size_t(row)].size())
        return false;
    return glyph[std::size_t(row)][std::size_t(column)] == '#';
}

} // namespace

VesmarCraftStar::VesmarCraftStar(bool on) : On(on) {
    Width = Height = 22;
    CanMove = false;
    AcceptsMouse = true;
}

bool VesmarCraftStar::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    using Game::UI::Controls::VesmarPalette;
    const bool on = On;
    const bool hovered = Game::UI::Controls::VesmarLook::Hovered(*this, false);
    const std::uint32_t colour = on ? VesmarPalette::LightGold : hovered ? VesmarPalette::Gold : VesmarPalette::DimGold;
    const float alpha = on || hovered ? 1.0f : 0.55f;
    const float d = depth;
    // Captures by value the locals read above, so the callback still has its numbers after this
    // call returns and does not touch the control.
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        using Game::UI::Controls::VesmarPanel;
        const VesmarQuestArt::Glyph& glyph = VesmarQuestArt::Star;
        // Centres the glyph in the 22 pixel height: 12 rows would leave (22 - 12) / 2 = 5 above.
        const std::int32_t top = y + (22 - std::int32_t(glyph.size())) / 2;
        for (std::int32_t i = 0; i < std::int32_t(glyph.size()); ++i)
            for (std::int32_t j = 0; j < std::int32_t(glyph[std::size_t(i)].size()); ++j) {
                if (!Lit(glyph, i, j))
                    continue;
                // The fill comes first; an unmarked star then paints Dark over cells with four lit
                // neighbours, so edge cells keep this colour.
                VesmarPanel::Fill(batcher, colour, x + 5 + j, top + i, 1, 1, alpha, d);
                // An unmarked star keeps only its border.
                if (!on && Lit(glyph, i, j - 1) && Lit(glyph, i, j + 1) && Lit(glyph, i - 1, j) && Lit(glyph, i + 1, j))
                    VesmarPanel::Fill(batcher, VesmarPalette::Dark, x + 5 + j, top + i, 1, 1, 1, d);
            }
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarCraftStar::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (!VesmarKit::LeftRelease(*this, button, Click))
        Control::OnMouseUp(x, y, button);
}

bool VesmarCraftStar::OnMouseDoubleClick(std::int32_t, std::int32_t, MouseButtonType) {
    return true;
}
