// VesmarShopField: the product's framed text entry.
#include "features/widgets/VesmarShopField.h"

#include "features/widgets/VesmarShopStyle.h"
#include "ui/IUIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::StbTextBox;
using Game::UI::Controls::VesmarPanel;

VesmarShopField::VesmarShopField(std::int32_t width, std::int32_t height, const std::u16string& hint,
                                 std::int32_t maxChars, bool numbersOnly) {
    Width = width;
    Height = height;
    CanMove = false;
    AcceptsMouse = true;
    auto panel = std::make_shared<VesmarPanel>(0, 0, width, height);
    panel->Inset = true;
    Add(panel);
    box_ = std::make_shared<StbTextBox>(VesmarShopStyle::Font, maxChars, width - 12, true,
                                        FontStyle::Outline | FontStyle::CutAtWidth, 2955);
    box_->NumericOnly = numbersOnly;
    box_->X = 6;
    box_->Y = (height - box_->Height) / 2;
    Add(box_);
    if (!hint.empty()) {
        hint_ = VesmarShopStyle::Text(hint, 2955, true);
        hint_->X = 6;
        hint_->Y = (height - hint_->Height) / 2;
        Add(hint_);
    }
    // The box outlives none of these: it is this field's child.
    box_->add_TextChanged([this](Control*, std::monostate&) {
        UpdateHint();
        std::monostate none;
        TextChanged.Raise(this, none);
    });
    box_->add_FocusEnter([this](Control*, std::monostate&) { UpdateHint(); });
    box_->add_FocusLost([this](Control*, std::monostate&) {
        UpdateHint();
        std::monostate none;
        Blurred.Raise(this, none);
    });
    UpdateHint();
}

std::u16string VesmarShopField::get_Text() const {
    return box_ ? box_->get_Text() : std::u16string();
}

void VesmarShopField::UpdateHint() {
    if (!hint_)
        return;
    const std::shared_ptr<IUIManager> manager = IUIManager::get_Current();
    const bool focused = manager && manager->get_KeyboardFocusControl() == box_;
    hint_->IsVisible = get_Text().empty() && !focused;
}

void VesmarShopField::EnsureFocus() {
    const std::shared_ptr<IUIManager> manager = IUIManager::get_Current();
    if (!manager)
        return;
    if (manager->get_KeyboardFocusControl() == box_) {
        if (box_->IsFocused)
            return;
        manager->set_KeyboardFocusControl(nullptr);
    }
    box_->SetKeyboardFocus();
}

void VesmarShopField::OnMouseDown(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button == MouseButtonType::Left)
        box_->SetKeyboardFocus();
}
