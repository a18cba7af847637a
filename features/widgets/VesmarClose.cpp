// VesmarClose: the close button of the product's windows.
#include "features/widgets/VesmarClose.h"

#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarLook;
using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;

// Draws a square close button and reports its id to the parent when the left button is released
// over it. Drawing and clicking ask the same hover test, so the button reacts where it lights up.
// It closes nothing by itself: what the id means is up to the parent's OnButtonClick.
VesmarClose::VesmarClose(std::int32_t buttonId) : ButtonId(buttonId) {
    Width = Size;
    Height = Size;
    CanMove = false;
    AcceptsMouse = true;
}

bool VesmarClose::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const bool hot = VesmarLook::Hovered(*this, false);
    const float d = depth;
    // The callback captures plain values and not the control, so the hover state and depth it
    // draws with are those of this call.
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarPanel::Fill(batcher, hot ? VesmarPalette::Hover : VesmarPalette::Dark, x, y, Size, Size,
                          hot ? 1 : 0.7f, d);
        VesmarPanel::Outline(batcher, VesmarPalette::Gold, x, y, Size, Size, hot ? 1 : 0.6f, d);
        const std::uint32_t cross = hot ? VesmarPalette::LightGold : VesmarPalette::Gold;
        // Nine steps draw both diagonals dot by dot from offset 5 to 13; at i = 4 they meet at (9,
        // 9).
        for (std::int32_t i = 0; i <= 8; ++i) {
            VesmarPanel::Fill(batcher, cross, x + 5 + i, y + 5 + i, 1, 1, 1, d);
            VesmarPanel::Fill(batcher, cross, x + 13 - i, y + 5 + i, 1, 1, 1, d);
        }
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarClose::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Right) {
        Game::UI::Controls::VesmarBarButton::PassRightRelease(*this, x, y);
        return;
    }
    // Moving off the button before letting go cancels the click.
    if (button != MouseButtonType::Left || !VesmarLook::Hovered(*this, false))
        return;
    // The local shared pointer keeps the parent alive until OnButtonClick returns, even if that
    // call closes the window. A button without a parent does nothing.
    if (const std::shared_ptr<Control> parent = get_Parent())
        parent->OnButtonClick(ButtonId);
}
