// VesmarBarToggle: the arrow at the end of a product button bar that turns the bar's page.
#include "ui/controls/VesmarBarToggle.h"

#include "render/EldmoorBatcher2D.h"
#include "ui/Mouse.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Controls {

// Draws a fixed 21 x 21 arrow button and, on a left release over it, switches its parent to the
// stored page. Right releases take the same route to the parent as those of a bar button, through
// its static helper.
VesmarBarToggle::VesmarBarToggle(bool pointsLeft, std::int32_t page) : PointsLeft(pointsLeft), Page(page) {
    Width = 21;
    Height = 21;
    CanMove = false;
    AcceptsMouse = true;
}

bool VesmarBarToggle::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const bool hovered = VesmarLook::Hovered(*this, false);
    const bool left = PointsLeft;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        // Without the pointer over it, the arrow has no fill or outline and whatever lies behind
        // shows through.
        if (hovered) {
            VesmarPanel::Fill(batcher, VesmarPalette::Hover, x, y, 21, 21, 1, d);
            VesmarPanel::Outline(batcher, VesmarPalette::Gold, x, y, 21, 21, 1, d);
        }
        const std::uint32_t colour = hovered ? VesmarPalette::LightGold : VesmarPalette::Gold;
        for (std::int32_t i = 0; i < 5; ++i) {
            // The arrow is five columns, each centred on row y + 10, the middle of 21. Pointing
            // left, reach runs 0 to 4 and the column heights are 1, 3, 5, 7, 9; pointing right,
            // the same heights run backwards.
            const std::int32_t reach = left ? i : 4 - i;
            VesmarPanel::Fill(batcher, colour, x + 8 + i, y + 10 - reach, 1, 2 * reach + 1, 1, d);
        }
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarBarToggle::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Right) {
        VesmarBarButton::PassRightRelease(*this, x, y);
        return;
    }
    // Releases of other buttons, or away from the arrow, leave the parent's page as it is.
    if (button != MouseButtonType::Left || !VesmarLook::Hovered(*this, false))
        return;
    if (const std::shared_ptr<Control> parent = get_Parent())
        parent->ChangePage(Page);
    Mouse::Current().CancelDoubleClick = true;
}

} // namespace Game::UI::Controls
