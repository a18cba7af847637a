// VesmarShopField: the product's framed text entry.
#include "features/widgets/VesmarShopField.h"

#include "features/widgets/VesmarShopStyle.h"
#include "ui/IUIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/PasswordStbTextBox.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

using Game::UI::Controls::PasswordStbTextBox;
using Game::UI::Controls::StbTextBox;
using Game::UI::Controls::VesmarPanel;

// Builds a text entry from a panel, a text box and an optional hint, and passes the box's events
// on as its own. Create must be used, since the handlers need a weak pointer to a field already in
// shared ownership. Text and focus changes in the box first refresh the hint; after that
// TextChanged or Blurred is raised, so listeners find the hint up to date.
VesmarShopField::VesmarShopField(std::int32_t width, std::int32_t height) {
    Width = width;
    Height = height;
    CanMove = false;
    AcceptsMouse = true;
}

std::shared_ptr<VesmarShopField> VesmarShopField::Create(std::int32_t width, std::int32_t height,
                                                         const std::u16string& hint, std::int32_t maxChars,
                                                         bool numbersOnly, bool password) {
    // The constructor is private, which std::make_shared cannot reach, hence the plain new.
    std::shared_ptr<VesmarShopField> field(new VesmarShopField(width, height));
    auto panel = std::make_shared<VesmarPanel>(0, 0, width, height);
    panel->Inset = true;
    field->Add(panel);
    const FontStyle style = FontStyle::Outline | FontStyle::CutAtWidth;
    std::shared_ptr<StbTextBox> box =
        password ? std::make_shared<PasswordStbTextBox>(VesmarShopStyle::Font, maxChars, width - 12, true,
                                                        style, VesmarPalette::Text)
                 : std::make_shared<StbTextBox>(VesmarShopStyle::Font, maxChars, width - 12, true, style,
                                                VesmarPalette::Text);
    box->NumericOnly = numbersOnly;
    // The box draws and takes clicks only within its own width.
    box->Width = width - 12;
    // Matches the 12 taken off the width, leaving 6 on each side: a field 100 wide has a box of
    // 88.
    box->X = 6;
    box->Y = (height - box->Height) / 2;
    field->Add(box);
    field->box_ = box;
    if (!hint.empty()) {
        // A hint longer than the box is cut, so it never runs over the controls beside the field.
        field->hint_ =
            VesmarShopStyle::Text(VesmarShopStyle::Fit(hint, width - 12), VesmarPalette::Text, true);
        field->hint_->X = 6;
        field->hint_->Y = (height - field->hint_->Height) / 2;
        field->Add(field->hint_);
    }
    // The field owns the box and the box keeps these handlers, so a shared pointer in them would
    // form a cycle and the field would never be freed.
    const std::weak_ptr<VesmarShopField> weak = field;
    box->add_TextChanged([weak](Control*, std::monostate&) {
        // The locked pointer also keeps the field alive while listeners run, even if one of them
        // drops the last other reference.
        if (const std::shared_ptr<VesmarShopField> self = weak.lock()) {
            self->UpdateHint();
            std::monostate none;
            self->TextChanged.Raise(self.get(), none);
        }
    });
    box->add_FocusEnter([weak](Control*, std::monostate&) {
        if (const std::shared_ptr<VesmarShopField> self = weak.lock())
            self->UpdateHint();
    });
    box->add_FocusLost([weak](Control*, std::monostate&) {
        if (const std::shared_ptr<VesmarShopField> self = weak.lock()) {
            self->UpdateHint();
            std::monostate none;
            self->Blurred.Raise(self.get(), none);
        }
    });
    // Sets the first state of the hint, as no event has been raised yet.
    field->UpdateHint();
    return field;
}

std::u16string VesmarShopField::get_Text() const {
    return box_ ? box_->get_Text() : std::u16string();
}

void VesmarShopField::UpdateHint() {
    if (!hint_)
        return;
    const std::shared_ptr<IUIManager> manager = IUIManager::get_Current();
    // Without a manager the box counts as unfocused, so an empty field shows its hint.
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
        // Emptying the slot first makes the call below a change from nothing to the box, not a
        // repeat of the value already there.
        manager->set_KeyboardFocusControl(nullptr);
    }
    box_->SetKeyboardFocus();
}

// A left press that reaches the field and not the box still moves the keyboard focus into the box;
// other buttons leave the focus alone.
void VesmarShopField::OnMouseDown(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button == MouseButtonType::Left)
        box_->SetKeyboardFocus();
}
