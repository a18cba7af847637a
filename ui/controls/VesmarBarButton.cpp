// VesmarBarButton: a button of the product's button bars, with a caption or a pixel icon and an
// optional notification dot.
#include "ui/controls/VesmarBarButton.h"

#include "render/EldmoorBatcher2D.h"
#include "ui/Mouse.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Controls {

// Draws a small button and turns mouse releases into calls on its parent. Each caption exists as
// two rendered texts, normal and hovered, which set_Text builds together and Dispose destroys.
// AddToRenderLists copies the button's state into a callback that paints later, so the fill,
// outline, icon or caption, and dot of one frame agree with each other. OnMouseUp either reports
// ButtonId or passes a right release up through PassRightRelease.
VesmarBarButton::VesmarBarButton(std::int32_t id, const std::u16string& caption) : ButtonId(id) {
    Height = 21;
    CanMove = false;
    AcceptsMouse = true;
    set_Text(caption);
}

// Both old texts are destroyed before their pointers are overwritten, since the button owns them.
// The width comes from the normal caption plus 18, which leaves 9 pixels on each side; a width set
// earlier is lost.
void VesmarBarButton::set_Text(const std::u16string& caption) {
    VesmarLook::Destroy(Caption);
    VesmarLook::Destroy(HoverCaption);
    Caption = VesmarLook::Caption(caption, VesmarPalette::CaptionGold);
    HoverCaption = VesmarLook::Caption(caption, VesmarPalette::CaptionHover);
    Width = VesmarLook::Width(Caption) + 18;
}

bool VesmarBarButton::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t w = Width;
    const std::int32_t h = Height;
    // The active look is the hovered one, kept while the button's state holds.
    const bool hovered = Active || VesmarLook::Hovered(*this, false);
    const bool danger = Danger;
    const bool badge = Badge;
    const std::vector<std::string> icon = Icon;
    RenderedText* caption = hovered ? HoverCaption : Caption;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        if (danger) {
            VesmarPanel::Fill(batcher, hovered ? VesmarPalette::DangerHover : VesmarPalette::DangerFill, x, y,
                              w, h, hovered ? 1 : 217 / 255.0f, d);
            VesmarPanel::Outline(batcher, VesmarPalette::DangerOutline, x, y, w, h, 1, d);
        } else {
            VesmarPanel::Fill(batcher, hovered ? VesmarPalette::Hover : VesmarPalette::Dark, x, y, w, h,
                              hovered ? 1 : 140 / 255.0f, d);
            VesmarPanel::Outline(batcher, VesmarPalette::Gold, x, y, w, h, hovered ? 1 : 0.6f, d);
        }
        if (!icon.empty()) {
            // The first row's length stands for the whole icon when centring, hence the need for
            // rows of equal length. A 9-pixel icon on a button 40 wide starts at x + 15, because
            // (40 - 9) / 2 rounds down.
            const std::int32_t left = x + (w - std::int32_t(icon[0].size())) / 2;
            const std::int32_t top = y + (h - std::int32_t(icon.size())) / 2;
            const std::uint32_t colour = hovered ? VesmarPalette::LightGold : VesmarPalette::Gold;
            for (std::size_t row = 0; row < icon.size(); ++row)
                for (std::size_t column = 0; column < icon[row].size(); ++column)
                    if (icon[row][column] == '#')
                        VesmarPanel::Fill(batcher, colour, left + std::int32_t(column),
                                          top + std::int32_t(row), 1, 1, 1, d);
        } else {
            VesmarLook::Draw(caption, batcher, x + (w - VesmarLook::Width(caption)) / 2,
                             y + (h - VesmarLook::Height(caption)) / 2, d, 1);
        }
        // The dot is painted last so that it lies over the fill and outline. Its 7 pixels start 9
        // from the right edge, leaving 2 free there and 2 at the top.
        if (badge) {
            VesmarPanel::Fill(batcher, VesmarPalette::DangerOutline, x + w - 9, y + 2, 7, 7, 1, d);
            VesmarPanel::Outline(batcher, VesmarPalette::LightGold, x + w - 9, y + 2, 7, 7, 1, d);
        }
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

// Adding the control's own position and its parent's position to the local point gives the point
// that InvokeMouseUp receives. Without a parent the release is dropped.
void VesmarBarButton::PassRightRelease(Control& control, std::int32_t x, std::int32_t y) {
    if (const std::shared_ptr<Control> parent = control.get_Parent())
        parent->InvokeMouseUp({x + control.X + control.get_ParentX(), y + control.Y + control.get_ParentY()},
                              MouseButtonType::Right);
}

void VesmarBarButton::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Right) {
        PassRightRelease(*this, x, y);
        return;
    }
    // The pointer must still be over the button at release, so a press that is dragged off does
    // nothing.
    if (button != MouseButtonType::Left || !VesmarLook::Hovered(*this, false))
        return;
    if (const std::shared_ptr<Control> parent = get_Parent())
        parent->OnButtonClick(ButtonId);
    Mouse::Current().CancelDoubleClick = true;
}

void VesmarBarButton::Dispose() {
    VesmarLook::Destroy(Caption);
    VesmarLook::Destroy(HoverCaption);
    Control::Dispose();
}

} // namespace Game::UI::Controls
