// CroppedText: one line of a server window cut at a width.
#include "ui/controls/CroppedText.h"

#include "render/RenderedText.h"
#include "ui/controls/Label.h"
#include "ui/controls/LayoutParts.h"

namespace Game::UI::Controls {

// Shows one line of outlined text that is rendered once at construction and then queued for
// drawing on each pass. The constructor from layout words resolves the indexed line and delegates
// to the plain one, then places the control. The control owns the rendered text, and the getters
// fall back to empty text and hue 0 once it is gone.
CroppedText::CroppedText(const std::u16string& text, std::uint16_t hue, std::int32_t maxWidth) {
    // Font 1 exists from client version 3.0.5.99 on.
    const std::uint8_t font = RenderedText::GetServices().ClientVersion > 0x03000563u ? 1 : 0;
    const FontStyle style = maxWidth > 0 ? FontStyle::Outline | FontStyle::CutAtWidth : FontStyle::Outline;
    text_ = RenderedText::Create(text, hue, font, true, style, TEXT_ALIGN_TYPE::Left, maxWidth, 30, false);
    AcceptsMouse = false;
}

CroppedText::CroppedText(const std::vector<std::u16string>& parts, const std::vector<std::u16string>& lines)
    : CroppedText(Label::LineAt(parts, 6, lines),
                  static_cast<std::uint16_t>(LayoutParts::UInt16(parts, 5) + 1), LayoutParts::Int(parts, 3)) {
    // The delegated constructor has already cut the text at word 3, so the control's width and the
    // cut agree.
    X = LayoutParts::Int(parts, 1);
    Y = LayoutParts::Int(parts, 2);
    Width = LayoutParts::Int(parts, 3);
    Height = LayoutParts::Int(parts, 4);
    FromServerLayout = true;
}

CroppedText::~CroppedText() {
    if (text_)
        text_->Destroy();
}

std::u16string CroppedText::get_Text() const {
    return text_ ? text_->get_Text() : std::u16string();
}

std::uint16_t CroppedText::get_Hue() const {
    return text_ ? text_->get_Hue() : 0;
}

bool CroppedText::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    lists.AddText(text_, x, y, depth, 1.0f, 0);
    return Control::AddToRenderLists(lists, x, y, depth);
}

void CroppedText::Dispose() {
    Control::Dispose();
    // The pointer is cleared after the text is destroyed, so the destructor does not destroy it a
    // second time.
    if (text_)
        text_->Destroy();
    text_ = nullptr;
}

} // namespace Game::UI::Controls
