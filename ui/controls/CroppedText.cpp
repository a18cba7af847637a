// CroppedText: one line of a server window cut at a width; for now it keeps its text, hue and
// place and draws nothing.
#include "ui/controls/CroppedText.h"

#include "ui/controls/Label.h"
#include "ui/controls/LayoutParts.h"

namespace Game::UI::Controls {

CroppedText::CroppedText(const std::u16string& text, std::uint16_t hue, std::int32_t maxWidth)
    : Text(text), Hue(hue), MaxWidth(maxWidth) {
    AcceptsMouse = false;
}

CroppedText::CroppedText(const std::vector<std::u16string>& parts, const std::vector<std::u16string>& lines)
    : CroppedText(Label::LineAt(parts, 6, lines),
                  static_cast<std::uint16_t>(LayoutParts::UInt16(parts, 5) + 1), LayoutParts::Int(parts, 3)) {
    X = LayoutParts::Int(parts, 1);
    Y = LayoutParts::Int(parts, 2);
    Width = MaxWidth;
    Height = LayoutParts::Int(parts, 4);
    FromServerLayout = true;
}

} // namespace Game::UI::Controls
