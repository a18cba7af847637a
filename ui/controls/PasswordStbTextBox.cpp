// PasswordStbTextBox: drawing a password as stars.
#include "ui/controls/PasswordStbTextBox.h"

#include <algorithm>
#include <utility>

#include "render/RenderedText.h"
#include "ui/IUIRenderLists.h"

namespace Game::UI::Controls {

// Keeps two texts beside the one being edited, a row of stars and an underscore caret, and draws
// just those. The base class does the editing; the overrides for text, key, mouse and focus events
// let it run first and then call UpdateMask, which rebuilds the stars and the caret position from
// the new length and caret index. Both texts are owned here and released in Dispose.
PasswordStbTextBox::PasswordStbTextBox(std::uint8_t font, std::int32_t maxLength, std::int32_t maxWidth,
                                       bool isUnicode, FontStyle style, std::uint16_t hue)
    : StbTextBox(font, maxLength, maxWidth, isUnicode, style, hue) {
    IsPassword = true;
    maskedText_ =
        RenderedText::Create(u"", hue, font, isUnicode, style, TEXT_ALIGN_TYPE::Left, maxWidth, 30, false);
    caretText_ = RenderedText::Create(u"_", hue, font, isUnicode, style, TEXT_ALIGN_TYPE::Left, 0, 30, false);
}

PasswordStbTextBox::~PasswordStbTextBox() {
    Dispose();
}

// Runs again from the destructor after an explicit call; exchange clears each pointer before
// Destroy, so neither text is destroyed twice.
void PasswordStbTextBox::Dispose() {
    if (maskedText_)
        std::exchange(maskedText_, nullptr)->Destroy();
    if (caretText_)
        std::exchange(caretText_, nullptr)->Destroy();
    StbTextBox::Dispose();
}

void PasswordStbTextBox::UpdateMask() {
    const std::int32_t length = get_Length();
    masked_.assign(std::size_t(std::max(0, length)), u'*');
    if (maskedText_)
        maskedText_->set_Text(masked_);
    // The caret sits after as many stars as the real caret has characters before it.
    const std::int32_t caret = std::clamp(get_CaretIndex(), 0, std::max(0, length));
    maskedCaretX_ = 0;
    // Measured from the laid-out stars when there are some; otherwise estimated from one star's
    // width, so caret 3 at 8 pixels gives 24.
    if (maskedText_ && caret > 0 && maskedText_->get_HasContent())
        maskedCaretX_ = maskedText_->GetCaretPosition(caret).x;
    else if (maskedText_ && caret > 0)
        maskedCaretX_ = caret * maskedText_->GetCharWidth(u'*');
}

void PasswordStbTextBox::OnTextChanged(const std::u16string& oldText) {
    StbTextBox::OnTextChanged(oldText);
    UpdateMask();
}

void PasswordStbTextBox::OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) {
    StbTextBox::OnMouseDown(x, y, button);
    if (button == MouseButtonType::Left)
        UpdateMask();
}

void PasswordStbTextBox::OnKeyDown(std::int32_t key, std::uint16_t mod) {
    StbTextBox::OnKeyDown(key, mod);
    UpdateMask();
}

void PasswordStbTextBox::OnFocusEnter() {
    StbTextBox::OnFocusEnter();
    // The caret jumps to the end on focus, and UpdateMask has to follow that move because the
    // masked x is cached.
    set_CaretIndex(get_Length());
    UpdateMask();
}

void PasswordStbTextBox::SetHue(std::uint16_t hue) {
    set_Hue(hue);
    if (maskedText_)
        maskedText_->set_Hue(hue);
    if (caretText_)
        caretText_->set_Hue(hue);
}

bool PasswordStbTextBox::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                          float& depth) {
    // Only the stars and the caret: the real text is never drawn.
    if (maskedText_ && maskedText_->get_HasContent())
        lists.AddText(maskedText_, x, y, depth, 1.0f, 0);
    // Only a focused box shows the caret, shifted by the x that UpdateMask last stored.
    if (IsFocused && caretText_ && caretText_->get_HasContent())
        lists.AddText(caretText_, x + maskedCaretX_, y, depth, 1.0f, 0);
    return true;
}

} // namespace Game::UI::Controls
