// VesmarCombobox: the product's drop-down; its list opens as a modal window in front of all others.
#include "ui/controls/VesmarCombobox.h"

#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "ui/UIManager.h"
#include "ui/controls/VesmarChoices.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Controls {

// Shows the selected item in a closed box and asks the window manager to open the list on a left
// release. The caption text is created once, empty, and Show rewrites it for each selection, so it
// has to exist before the constructor calls Show. ListPlace works out where a list goes from plain
// numbers, without touching the control.
VesmarCombobox::VesmarCombobox(std::int32_t width, std::vector<std::u16string> items,
                               std::int32_t selectedIndex, std::u16string placeholder,
                               std::int32_t maxListHeight)
    : Items(std::move(items)), Placeholder(std::move(placeholder)), MaxListHeight(maxListHeight) {
    Width = width;
    Height = 24;
    CanMove = false;
    AcceptsMouse = true;
    Caption = VesmarLook::Caption(u"", VesmarPalette::Text);
    Show(selectedIndex);
}

// Stores the index as given and does not raise OnOptionSelected. An index outside Items shows the
// placeholder instead of reading past the end.
void VesmarCombobox::Show(std::int32_t index) {
    SelectedIndex = index;
    const bool none = index < 0 || std::size_t(index) >= Items.size();
    if (Caption) {
        Caption->set_Text(none ? Placeholder : Items[std::size_t(index)]);
        Caption->set_Hue(index < 0 ? VesmarPalette::CaptionGold : VesmarPalette::Text);
    }
}

// Prefers the place below the box, with a gap of one pixel. In a client 600 high, a box 24 high at
// y = 500 with a list of 100 would need 625, so the list goes above at 399. If that is negative,
// the list starts at 0. The 64-bit sums cannot overflow.
Platform::Point VesmarCombobox::ListPlace(std::int32_t x, std::int32_t y, std::int32_t height,
                                          std::int32_t listHeight, std::int32_t clientHeight) {
    if (std::int64_t(y) + height + listHeight + 1 <= clientHeight)
        return {x, y + height + 1};
    const std::int64_t above = std::int64_t(y) - listHeight - 1;
    return {x, above < 0 ? 0 : std::int32_t(above)};
}

bool VesmarCombobox::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t w = Width;
    const std::int32_t h = Height;
    const float a = VesmarPalette::EnabledAlpha(IsEnabled);
    const bool hovered = VesmarLook::Hovered(*this, true);
    RenderedText* caption = Caption;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarPanel::Fill(batcher, VesmarPalette::Dark, x, y, w, h, a, d);
        VesmarPanel::Outline(batcher, hovered ? VesmarPalette::Gold : VesmarPalette::DimGold, x, y, w, h,
                             (hovered ? 1.0f : 191 / 255.0f) * a, d);
        // The clip ends 18 pixels before the right edge, so a long item is cut off before the
        // arrow, which starts at 13. ClipEnd is called only after a successful ClipBegin.
        if (batcher.ClipBegin(x + 7, y, w - 25, h)) {
            VesmarLook::Draw(caption, batcher, x + 7, y + (h - VesmarLook::Height(caption)) / 2, d, a);
            batcher.ClipEnd();
        }
        VesmarChoices::Arrow(batcher, x + w - 13, y + h / 2 - 2, d, a);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarCombobox::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left || !IsEnabled)
        return;
    std::monostate none;
    // Raised before the test for an empty list, so a handler can still fill or change Items for
    // this opening.
    BeforeOpen.Raise(this, none);
    if (Items.empty())
        return;
    // The window manager opens the list.
    if (const std::shared_ptr<UIManager> manager =
            std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current()))
        manager->OpenList(*this);
}

void VesmarCombobox::Dispose() {
    VesmarLook::Destroy(Caption);
    Control::Dispose();
}

} // namespace Game::UI::Controls
