// VesmarQuestRow: drawing and clicking a row.
#include "features/quests/VesmarQuestRow.h"

#include "features/widgets/VesmarKit.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace {

// #143349, packed like the palette's colours.
constexpr std::uint32_t RowBlue = 0xFF493314;

} // namespace

// The row takes the mouse for its hover light and its click, but cannot be dragged itself.
VesmarQuestRow::VesmarQuestRow(std::int32_t width, std::int32_t height) {
    Width = width;
    Height = height;
    AcceptsMouse = true;
    CanMove = false;
    WantsUpdateSize = false;
}

// Queues the row's background before the base class adds its part. The drawing command holds
// copies of the state and size, and reading Selected into a local keeps `this` out of the capture,
// so the command does not depend on the row still existing.
bool VesmarQuestRow::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    using Game::UI::Controls::VesmarPalette;
    const bool hovered = Game::UI::Controls::VesmarLook::Hovered(*this, false);
    const bool selected = Selected;
    const std::int32_t w = Width, h = Height;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        using Game::UI::Controls::VesmarPanel;
        // Selection wins over hovering: full strength against 0.6.
        if (hovered || selected)
            VesmarPanel::Fill(batcher, RowBlue, x, y, w, h, selected ? 1.0f : 0.6f, d);
        if (selected)
            VesmarPanel::Fill(batcher, VesmarPalette::Gold, x, y, 2, h, 1, d);
        // The line is inset 4 pixels on each side, so 9 is the smallest width that leaves a pixel
        // of it.
        if (w >= 9)
            VesmarPanel::Fill(batcher, VesmarPalette::Gold, x + 4, y + h - 1, w - 8, 1, 32 / 255.0f, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

// A release that LeftRelease does not handle goes on to the base class.
void VesmarQuestRow::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (!VesmarKit::LeftRelease(*this, button, Click))
        Control::OnMouseUp(x, y, button);
}
