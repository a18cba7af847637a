// VesmarCheckbox: the standard check box drawn in the product's look, with its own caption.
#include "ui/controls/VesmarCheckbox.h"

#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "ui/controls/VesmarChoices.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarRadio.h"

namespace Game::UI::Controls {

// Replaces the look of the standard check box while the checked state stays with the base class.
// The caption is rendered here rather than by the base, which receives an empty one, and it
// determines width and height. Painting goes through the static QueueBox, which takes any Checkbox
// and a separate caption. The early return covers a base constructor that has already disposed the
// control.
VesmarCheckbox::VesmarCheckbox(const std::u16string& caption, std::uint16_t hue)
    : Checkbox(210, 211, u"", 1, hue, true) {
    if (get_IsDisposed())
        return;
    Caption = VesmarLook::Caption(caption, hue);
    Width = VesmarLook::Width(Caption) + 19;
    Height = VesmarRadio::RowHeight(Caption);
}

bool VesmarCheckbox::QueueBox(IUIRenderLists& lists, Checkbox& box, RenderedText* caption, std::int32_t x,
                              std::int32_t y, float depth) {
    if (box.get_IsDisposed())
        return false;
    const std::int32_t h = box.Height;
    const bool hovered = VesmarLook::Hovered(box, true);
    const bool checked = box.get_IsChecked();
    const float a = VesmarPalette::EnabledAlpha(box.IsEnabled);
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        // Centres the 14-pixel box in the row: at a height of 20 it starts 3 pixels down. The
        // caption begins at x + 19, which leaves a gap of 5.
        const std::int32_t boxY = y + (h - 14) / 2;
        VesmarPanel::Fill(batcher, VesmarPalette::Dark, x, boxY, 14, 14, a, depth);
        VesmarPanel::Outline(batcher, hovered ? VesmarPalette::Gold : VesmarPalette::DimGold, x, boxY, 14, 14,
                             (hovered ? 1 : 191 / 255.0f) * a, depth);
        if (checked)
            VesmarChoices::Diamond(batcher, x + 7, boxY + 7, 3, depth, a);
        VesmarLook::Draw(caption, batcher, x + 19, y + (h - VesmarLook::Height(caption)) / 2, depth, a);
        return true;
    });
    return true;
}

bool VesmarCheckbox::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    return QueueBox(lists, *this, Caption, x, y, depth);
}

void VesmarCheckbox::WrapCaption(std::int32_t width) {
    // Nothing is done if the box already fits, or if 19 pixels or less would leave no room for
    // text.
    if (!Caption || width <= 19 || Width <= width)
        return;
    // Text and hue are read first because they live in the rendered text that is about to be
    // destroyed.
    const std::u16string text = Caption->get_Text();
    const std::uint16_t hue = Caption->get_Hue();
    VesmarLook::Destroy(Caption);
    Caption = VesmarLook::Caption(text, hue, true, width - 19);
    Width = VesmarLook::Width(Caption) + 19;
    // Wrapping can add lines, so the row height is worked out again from the new caption.
    Height = VesmarRadio::RowHeight(Caption);
}

void VesmarCheckbox::Dispose() {
    VesmarLook::Destroy(Caption);
    Checkbox::Dispose();
}

} // namespace Game::UI::Controls
