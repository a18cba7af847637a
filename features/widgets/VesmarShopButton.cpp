// VesmarShopButton: the product's small buttons.
#include "features/widgets/VesmarShopButton.h"

#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarLook;
using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;

// Draws a small button whose kind decides its width and its glyph, and runs Click when it is
// released under the pointer. The two caption texts are made once in the constructor, picked by
// hover while drawing and destroyed in Dispose. Plus and minus have no texts, so their pointers
// stay null.
VesmarShopButton::VesmarShopButton(std::int32_t kind, const std::u16string& caption) : ButtonKind(kind) {
    Height = ButtonHeight;
    CanMove = false;
    AcceptsMouse = true;
    if (kind == Text || kind == SortHeader) {
        NormalText = VesmarLook::Caption(caption, VesmarPalette::CaptionGold);
        HoverText = VesmarLook::Caption(caption, VesmarPalette::CaptionHover);
    }
    const std::int32_t captionWidth = VesmarLook::Width(NormalText);
    // A caption 40 wide gives a text button of 56, with 8 free on each side, or a sort header of
    // 67, whose extra room on the right holds the arrow.
    Width = kind == Text ? captionWidth + 16 : kind == SortHeader ? captionWidth + 27 : 22;
}

bool VesmarShopButton::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t w = Width, h = Height, kind = ButtonKind, direction = Direction;
    const bool hovered = VesmarLook::Hovered(*this, true);
    // An active header keeps the lit background without the pointer, while the glyph and caption
    // colours follow hover alone.
    const bool lit = hovered || Active;
    const bool active = Active;
    const float e = VesmarPalette::EnabledAlpha(IsEnabled);
    // The command copies this pointer, not the text, so the text has to stay alive until the
    // command has run.
    RenderedText* caption = hovered ? HoverText : NormalText;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarPanel::Fill(batcher, lit ? VesmarPalette::Hover : VesmarPalette::Dark, x, y, w, h,
                          (lit ? 1 : 140 / 255.0f) * e, d);
        VesmarPanel::Outline(batcher, VesmarPalette::Gold, x, y, w, h, (lit ? 1 : 0.6f) * e, d);
        const std::uint32_t glyph = hovered ? VesmarPalette::LightGold : VesmarPalette::Gold;
        if (kind == Plus || kind == Minus) {
            VesmarPanel::Fill(batcher, glyph, x + (w - 8) / 2, y + (h - 2) / 2, 8, 2, e, d);
            if (kind == Plus)
                VesmarPanel::Fill(batcher, glyph, x + (w - 2) / 2, y + (h - 8) / 2, 2, 8, e, d);
        } else if (kind == SortHeader) {
            VesmarLook::Draw(caption, batcher, x + 8, y + (h - VesmarLook::Height(caption)) / 2, d, e);
            if (active)
                for (std::int32_t i = 0; i < 3; ++i) {
                    // Each of the three rows is 2u + 1 wide around the same centre column, x + w -
                    // 11. Ascending gives widths 1, 3, 5, an arrow pointing up; descending gives
                    // 5, 3, 1, pointing down.
                    const std::int32_t u = direction > 0 ? i : 2 - i;
                    VesmarPanel::Fill(batcher, VesmarPalette::LightGold, x + w - u - 11, y + h / 2 - 1 + i,
                                      2 * u + 1, 1, e, d);
                }
        } else {
            VesmarLook::Draw(caption, batcher, x + (w - VesmarLook::Width(caption)) / 2,
                             y + (h - VesmarLook::Height(caption)) / 2, d, e);
        }
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarShopButton::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    // Uses the same hover test as the drawing, so a release away from the button does nothing. The
    // last check matters because calling an empty std::function throws.
    if (button == MouseButtonType::Left && IsEnabled && VesmarLook::Hovered(*this, true) && Click)
        Click();
}

bool VesmarShopButton::OnMouseDoubleClick(std::int32_t, std::int32_t, MouseButtonType) {
    return true;
}

void VesmarShopButton::Dispose() {
    VesmarLook::Destroy(NormalText);
    VesmarLook::Destroy(HoverText);
    Control::Dispose();
}
