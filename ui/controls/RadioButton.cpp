// RadioButton: a check box that unchecks the other radio buttons of its group under the same parent.
#include "ui/controls/RadioButton.h"

namespace Game::UI::Controls {

void RadioButton::OnCheckedChanged() {
    if (get_IsChecked() && HandleClick()) {
        std::monostate none;
        ValueChanged.Raise(this, none);
    }
}

bool RadioButton::HandleClick() {
    const std::shared_ptr<Control> parent = get_Parent();
    if (!parent)
        return false;
    for (const std::shared_ptr<RadioButton>& other : parent->FindControls<RadioButton>()) {
        if (other.get() != this && other->Group == Group && other->get_IsChecked())
            other->SetCheckedDirectly(false);
    }
    return true;
}

} // namespace Game::UI::Controls
