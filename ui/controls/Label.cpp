// Label: a laid-out game text of a window, sized by its text.
#include "ui/controls/Label.h"

#include "render/RenderedText.h"
#include "ui/controls/LayoutParts.h"

namespace Game::UI::Controls {

// Wraps one RenderedText as a window control: the constructor lays the text out, and the control's
// size is copied from it then and again on set_Text. The layout form picks its line and hue from
// the command words and delegates to the plain form. The label owns text_ until Dispose or the
// destructor destroys it; after Dispose the getters give empty values and the setters do nothing.
Label::Label(const std::u16string& text, bool isUnicode, std::uint16_t hue, std::int32_t maxWidth,
             std::uint8_t font, FontStyle style, TEXT_ALIGN_TYPE align, bool isHtml) {
    text_ = RenderedText::Create(text, hue, font, isUnicode, style, align, maxWidth, 30, isHtml);
    AcceptsMouse = false;
    Width = text_->Width;
    Height = text_->Height;
}

std::u16string Label::LineAt(const std::vector<std::u16string>& parts, std::size_t index,
                             const std::vector<std::u16string>& lines) {
    try {
        const std::int32_t at = LayoutParts::Int(parts, index);
        if (at >= 0 && static_cast<std::size_t>(at) < lines.size())
            return lines[static_cast<std::size_t>(at)];
    } catch (const LayoutParts::Error&) {
    }
    return {};
}

// The hue is raised by one in 16 bits, so 0x0480 gives 0x0481 and 0xFFFF wraps to 0. Once the
// delegated constructor has finished, a throw from the position words below runs the destructor,
// which frees the text.
Label::Label(const std::vector<std::u16string>& parts, const std::vector<std::u16string>& lines)
    : Label(LineAt(parts, 4, lines), true, static_cast<std::uint16_t>(LayoutParts::UInt16(parts, 3) + 1), 0,
            0xFF, FontStyle::Outline) {
    X = LayoutParts::Int(parts, 1);
    Y = LayoutParts::Int(parts, 2);
    FromServerLayout = true;
}

Label::~Label() {
    if (text_)
        text_->Destroy();
}

std::u16string Label::get_Text() const {
    return text_ ? text_->get_Text() : std::u16string();
}

void Label::set_Text(const std::u16string& text) {
    if (!text_)
        return;
    text_->set_Text(text);
    Width = text_->Width;
    Height = text_->Height;
}

std::uint16_t Label::get_Hue() const {
    return text_ ? text_->get_Hue() : 0;
}

void Label::set_Hue(std::uint16_t hue) {
    // The setter rebuilds the texture on a change.
    if (text_)
        text_->set_Hue(hue);
}

std::uint8_t Label::get_Cell() const {
    return text_ ? text_->get_Cell() : 0;
}

void Label::set_Cell(std::uint8_t cell) {
    if (text_)
        text_->set_Cell(cell);
}

bool Label::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    lists.AddText(text_, x, y, depth, Alpha, 0);
    return Control::AddToRenderLists(lists, x, y, depth);
}

void Label::Dispose() {
    Control::Dispose();
    if (text_)
        text_->Destroy();
    // Cleared so that the destructor, or a second Dispose, doesn't destroy the same text again.
    text_ = nullptr;
}

} // namespace Game::UI::Controls
