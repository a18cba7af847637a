// HtmlControl: a server window's text area with frame and scroll bar; for now it keeps its text,
// hue, area and flags and draws nothing.
#include "ui/controls/HtmlControl.h"

#include "ui/controls/LayoutParts.h"

namespace Game::UI::Controls {

HtmlControl::HtmlControl(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool framed,
                         bool scrollable, bool flagScroll, const std::u16string& text, std::int32_t hue,
                         bool isHtml)
    : Text(text), Hue(hue), IsHtml(isHtml), Framed(framed), Scrollable(scrollable), FlagScroll(flagScroll),
      HasText(!text.empty()) {
    X = x;
    Y = y;
    Width = width;
    Height = height;
    CanMove = true;
}

HtmlControl::HtmlControl(const std::vector<std::u16string>& parts, const std::vector<std::u16string>& lines)
    : HtmlControl(LayoutParts::Int(parts, 1), LayoutParts::Int(parts, 2), LayoutParts::Int(parts, 3),
                  LayoutParts::Int(parts, 4), false, false) {
    const std::int32_t index = LayoutParts::Int(parts, 5);
    LayoutParts::Require(parts, 8);
    Framed = parts[6] == u"1";
    Scrollable = parts[7] != u"0";
    FlagScroll = Scrollable && parts[7] == u"2";
    IsHtml = true;
    FromServerLayout = true;
    if (index >= 0 && static_cast<std::size_t>(index) < lines.size()) {
        Text = lines[static_cast<std::size_t>(index)];
        HasText = true;
    }
}

} // namespace Game::UI::Controls
