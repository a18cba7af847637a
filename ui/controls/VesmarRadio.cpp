// VesmarRadio: one choice of a product option group: a box with a diamond when selected and a caption.
#include "ui/controls/VesmarRadio.h"

#include "render/EldmoorBatcher2D.h"
#include "ui/Mouse.h"
#include "ui/controls/VesmarChoices.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Controls {

// Shows a choice as a box with a caption and reports a click through an event, without changing
// its own selection. Both caption hues are built here, so drawing just picks one of them by the
// current state. A release raises Selected, and whoever listens sets IsSelected, which the next
// AddToRenderLists reads. Dispose destroys both captions.
VesmarRadio::VesmarRadio(const std::u16string& caption) {
    Caption = VesmarLook::Caption(caption, VesmarPalette::Text);
    SelectedCaption = VesmarLook::Caption(caption, VesmarPalette::CaptionGold);
    // The 20 is the 14 pixel box and a gap of 6, the same offset at which the caption is drawn.
    Width = VesmarLook::Width(Caption) + 20;
    Height = RowHeight(Caption);
    CanMove = false;
    AcceptsMouse = true;
}

std::int32_t VesmarRadio::RowHeight(const RenderedText* caption) {
    const std::int32_t height = VesmarLook::Height(caption);
    // The row is at least as high as the 14 pixel box, so centring the box never gives a negative
    // offset.
    return height < 15 ? 14 : height;
}

bool VesmarRadio::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t h = Height;
    const bool hovered = VesmarLook::Hovered(*this, false);
    const bool selected = IsSelected;
    RenderedText* caption = selected || hovered ? SelectedCaption : Caption;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        // Box and caption are centred separately: in a row of 20 the box starts 3 pixels down.
        const std::int32_t boxY = y + (h - 14) / 2;
        VesmarPanel::Fill(batcher, VesmarPalette::Dark, x, boxY, 14, 14, 1, d);
        VesmarPanel::Outline(batcher, hovered ? VesmarPalette::Gold : VesmarPalette::DimGold, x, boxY, 14, 14,
                             hovered ? 1 : 191 / 255.0f, d);
        if (selected)
            VesmarChoices::Diamond(batcher, x + 7, boxY + 7, 3, d, 1);
        VesmarLook::Draw(caption, batcher, x + 20, y + (h - VesmarLook::Height(caption)) / 2, d, 1);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarRadio::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    // The hover test drops a press that began here but was released elsewhere, and a radio already
    // selected does not raise the event again.
    if (button != MouseButtonType::Left || IsSelected || !VesmarLook::Hovered(*this, false))
        return;
    std::monostate none;
    Selected.Raise(this, none);
    Mouse::Current().CancelDoubleClick = true;
}

void VesmarRadio::Dispose() {
    VesmarLook::Destroy(Caption);
    VesmarLook::Destroy(SelectedCaption);
    Control::Dispose();
}

} // namespace Game::UI::Controls
