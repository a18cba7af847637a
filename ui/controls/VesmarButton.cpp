// VesmarButton: the product's push button: default, primary (gold gradient) or danger style.
#include "ui/controls/VesmarButton.h"

#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "ui/IUIManager.h"
#include "ui/Mouse.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Controls {

// Draws a push button in one of three styles and reports left releases to its parent by id. The
// constructor renders the captions and sizes the button from them; AddToRenderLists then picks
// caption, colours and opacity from the current hover and enabled state and hands copies to a
// drawing callback. Primary buttons use one text for both caption pointers, a sharing that Dispose
// has to respect.
VesmarButton::VesmarButton(std::int32_t id, const std::u16string& caption, bool primary, bool danger)
    : ButtonId(id), Primary(primary), Danger(danger) {
    if (primary) {
        Caption = HoverCaption = VesmarLook::Caption(caption, 1, false);
    } else {
        Caption = VesmarLook::Caption(caption, VesmarPalette::CaptionGold);
        HoverCaption = VesmarLook::Caption(caption, VesmarPalette::CaptionHover);
    }
    Width = VesmarLook::Width(Caption) + 24;
    Height = 24;
    CanMove = false;
    AcceptsMouse = true;
}

// Blends from the top colour to gold over the first 52% of the height, then from gold to the
// bottom colour. With h = 24, row 11 gives t = 0.478 and is still in the upper part, while row 12
// gives 0.522 and starts the lower one. A height of 1 uses t = 0 to avoid dividing by zero.
std::uint32_t VesmarButton::PrimaryRow(std::int32_t i, std::int32_t h, bool hovered) {
    const float t = h > 1 ? float(i) / float(h - 1) : 0.0f;
    std::uint32_t colour =
        t < 0.52f
            ? VesmarPalette::Lerp(VesmarPalette::PrimaryTop, VesmarPalette::Gold, t / 0.52f)
            : VesmarPalette::Lerp(VesmarPalette::Gold, VesmarPalette::PrimaryBottom, (t - 0.52f) / 0.48f);
    // Hovering moves every row 35% of the way towards the top colour, so the gradient stays
    // visible but lighter.
    if (hovered)
        colour = VesmarPalette::Lerp(colour, VesmarPalette::PrimaryTop, 0.35f);
    return colour;
}

bool VesmarButton::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t w = Width;
    const std::int32_t h = Height;
    const bool hovered = VesmarLook::Hovered(*this, true);
    const float a = VesmarPalette::EnabledAlpha(IsEnabled);
    const bool primary = Primary;
    const bool danger = Danger;
    RenderedText* caption = hovered ? HoverCaption : Caption;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        // Danger is tested first, so a button with both flags gets the danger background, though
        // its caption is still the one made for primary.
        if (danger) {
            VesmarPanel::Fill(batcher, hovered ? VesmarPalette::DangerHover : VesmarPalette::DangerFill, x, y,
                              w, h, hovered ? a : 217 / 255.0f * a, d);
            VesmarPanel::Outline(batcher, VesmarPalette::DangerOutline, x, y, w, h, a, d);
        } else if (primary) {
            for (std::int32_t i = 0; i < h; ++i)
                VesmarPanel::Fill(batcher, PrimaryRow(i, h, hovered), x, y + i, w, 1, a, d);
            // The light line sits inside the outline, one pixel in from each side; below a width
            // of 3 no inner column is left for it.
            if (w >= 3)
                VesmarPanel::Fill(batcher, VesmarPalette::White, x + 1, y + 1, w - 2, 1, a * 0.5f, d);
            VesmarPanel::Outline(batcher, VesmarPalette::PrimaryOutline, x, y, w, h, a, d);
        } else {
            VesmarPanel::Fill(batcher, hovered ? VesmarPalette::ButtonHover : VesmarPalette::ButtonFill, x, y,
                              w, h, hovered ? a : 140 / 255.0f * a, d);
            VesmarPanel::Outline(batcher, VesmarPalette::Gold, x, y, w, h, (hovered ? 1.0f : 0.6f) * a, d);
        }
        VesmarLook::Draw(caption, batcher, x + (w - VesmarLook::Width(caption)) / 2,
                         y + (h - VesmarLook::Height(caption)) / 2, d, a);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarButton::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    // Unlike the bar buttons, this one does not forward right releases to the parent.
    if (button != MouseButtonType::Left || !VesmarLook::Hovered(*this, true))
        return;
    if (const std::shared_ptr<Control> parent = get_Parent())
        parent->OnButtonClick(ButtonId);
    Mouse::Current().CancelDoubleClick = true;
}

void VesmarButton::Dispose() {
    // For a primary button both pointers name the same text, which must be destroyed only once.
    // The comparison has to come before Caption is destroyed.
    if (HoverCaption != Caption)
        VesmarLook::Destroy(HoverCaption);
    HoverCaption = nullptr;
    VesmarLook::Destroy(Caption);
    Control::Dispose();
}

} // namespace Game::UI::Controls
