// VesmarRadioButton: the standard grouped radio button drawn in the product's look, with its own
// caption.
#include "ui/controls/VesmarRadioButton.h"

#include "render/RenderedText.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarRadio.h"

namespace Game::UI::Controls {

// Keeps the grouping of RadioButton but creates, measures and destroys a caption of its own, and
// hands the drawing to the checkbox's shared box function. The caption exists once the constructor
// has run through, and Dispose releases it before the base.
VesmarRadioButton::VesmarRadioButton(std::int32_t group, const std::u16string& caption, std::uint8_t font,
                                     std::uint16_t hue)
    : RadioButton(208, 209, u"", font, hue, true) {
    Group = group;
    // The base constructor may leave the control disposed; Caption then stays null, which Dispose
    // accepts.
    if (get_IsDisposed())
        return;
    Caption = RenderedText::Create(caption, hue, font, true, FontStyle::Outline, TEXT_ALIGN_TYPE::Left, 0, 30,
                                   false);
    Width = VesmarLook::Width(Caption) + 19;
    // Uses the same row height rule as VesmarRadio, so both kinds of row line up.
    Height = VesmarRadio::RowHeight(Caption);
}

bool VesmarRadioButton::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                         float& depth) {
    return VesmarCheckbox::QueueBox(lists, *this, Caption, x, y, depth);
}

void VesmarRadioButton::Dispose() {
    VesmarLook::Destroy(Caption);
    RadioButton::Dispose();
}

} // namespace Game::UI::Controls
