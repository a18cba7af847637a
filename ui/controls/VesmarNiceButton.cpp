// VesmarNiceButton: the selectable nice button in the product's look, as a list row or a framed
// button.
#include "ui/controls/VesmarNiceButton.h"

#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Controls {

// Draws its own background behind a nice button and recolours the label to match its state. Update
// works out the hue from selection, pointer and style, while AddToRenderLists reads the same state
// for the background and then lets NiceButton add its own drawing.
std::uint16_t VesmarNiceButton::LabelHue() const {
    // Selection is tested before hover, so a selected button keeps its gold label while the
    // pointer is over it.
    if (Selectable && get_IsSelected())
        return VesmarPalette::CaptionGold;
    if (VesmarLook::Hovered(*this, false))
        return VesmarPalette::CaptionHover;
    return ListStyle ? VesmarPalette::Text : VesmarPalette::CaptionGold;
}

void VesmarNiceButton::Update() {
    NiceButton::Update();
    const std::uint16_t hue = LabelHue();
    if (Label && Label->get_Hue() != hue)
        Label->set_Hue(hue);
}

bool VesmarNiceButton::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t w = Width;
    const std::int32_t h = Height;
    const bool hovered = VesmarLook::Hovered(*this, false);
    const bool selected = get_IsSelected();
    const bool list = ListStyle;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        if (list) {
            // A selected row gets the full-strength fill and a hovered one 0.55 of it; a row that
            // is both counts as selected.
            if (selected || hovered)
                VesmarPanel::Fill(batcher, VesmarPalette::Hover, x, y, w, h, selected ? 1 : 0.55f, d);
            if (selected)
                VesmarPanel::Fill(batcher, VesmarPalette::Gold, x, y, 2, h, 1, d);
        } else {
            // The framed style reads just the hover state here, so selecting such a button does
            // not change its background.
            VesmarPanel::Fill(batcher, hovered ? VesmarPalette::Hover : VesmarPalette::Dark, x, y, w, h,
                              hovered ? 1 : 140 / 255.0f, d);
            VesmarPanel::Outline(batcher, VesmarPalette::Gold, x, y, w, h, hovered ? 1 : 0.6f, d);
        }
        return true;
    });
    return NiceButton::AddToRenderLists(lists, x, y, depth);
}

} // namespace Game::UI::Controls
