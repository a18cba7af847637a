// PasswordStbTextBox: a text box whose text is a password: only one star per character is drawn,
// and its selection never reaches the clipboard.
#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/StbTextBox.h"

class RenderedText;

namespace Game::UI::Controls {

class PasswordStbTextBox : public StbTextBox {
public:
    PasswordStbTextBox(std::uint8_t font, std::int32_t maxLength, std::int32_t maxWidth, bool isUnicode,
                       FontStyle style, std::uint16_t hue);
    ~PasswordStbTextBox() override;

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnKeyDown(std::int32_t key, std::uint16_t mod) override;
    void OnFocusEnter() override;
    void OnTextChanged(const std::u16string& oldText) override;
    void Dispose() override;
    void SetHue(std::uint16_t hue);

    const std::u16string& get_MaskedText() const { return masked_; }
    // The caret's x in the masked text.
    std::int32_t get_MaskedCaretX() const { return maskedCaretX_; }

private:
    void UpdateMask();

    std::u16string masked_;
    RenderedText* maskedText_ = nullptr;
    RenderedText* caretText_ = nullptr;
    std::int32_t maskedCaretX_ = 0;
};

} // namespace Game::UI::Controls
