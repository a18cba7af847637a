// NiceButton: a click area with a caption that can be selected within a group of its parent.
#include "ui/controls/NiceButton.h"

#include "base/fonts/FontStyle.h"

namespace Game::UI::Controls {

// Builds a clickable area whose caption is a separate Label, not added as a child here, so drawing
// and disposing it are done by hand. A left click selects the button first, which clears the rest
// of its group under the parent, and then passes Parameter to the parent, as a page change when
// Action is 0 or as a button click otherwise.
NiceButton::NiceButton(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       std::int32_t action, const std::u16string& text, std::int32_t group,
                       TEXT_ALIGN_TYPE align, std::uint16_t hue, bool isUnicode, std::uint8_t font)
    : HitBox(x, y, width, height, u"", 0.25f), Action(action), Group(group) {
    Label = std::make_shared<Controls::Label>(text, isUnicode, hue, width, font,
                                              FontStyle::Outline | FontStyle::CutAtWidth, align);
    // Heights 25 and 18 give 7 >> 1 = 3; a caption taller than the button gets a negative Y and
    // sticks out above and below.
    Label->Y = (height - Label->Height) >> 1;
}

void NiceButton::set_IsSelected(bool selected) {
    if (!Selectable)
        return;
    isSelected_ = selected;
    // Deselecting ends here, so the calls made on the others below don't search the parent again.
    if (!selected)
        return;
    if (const std::shared_ptr<Control> parent = get_Parent()) {
        for (const std::shared_ptr<NiceButton>& other : parent->FindControls<NiceButton>()) {
            if (other.get() != this && other->Group == Group)
                other->set_IsSelected(false);
        }
    }
}

bool NiceButton::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    // Both are tested, since turning Selectable off leaves isSelected_ as it was.
    if (isSelected_ && Selectable)
        QueueFill(lists, x, y, depth);
    const bool drawn = HitBox::AddToRenderLists(lists, x, y, depth);
    if (Label)
        Label->AddToRenderLists(lists, x + Label->X, y + Label->Y, depth);
    return drawn;
}

void NiceButton::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return;
    set_IsSelected(true);
    if (const std::shared_ptr<Control> parent = get_Parent()) {
        if (Action == 0)
            parent->ChangePage(Parameter);
        else
            parent->OnButtonClick(Parameter);
    }
}

void NiceButton::Dispose() {
    HitBox::Dispose();
    if (Label)
        Label->Dispose();
}

} // namespace Game::UI::Controls
