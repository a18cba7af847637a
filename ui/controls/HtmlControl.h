// HtmlControl: a server window's text area with frame and scroll bar; for now it keeps its text,
// hue, area and flags and draws nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace Game::UI::Controls {

// Holds what the layout command gives; the HTML layout, frame, scroll bar and links come with the
// text controls.
class HtmlControl : public Control {
public:
    HtmlControl(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool framed,
                bool scrollable, bool flagScroll = false, const std::u16string& text = u"",
                std::int32_t hue = 0, bool isHtml = false);
    // "htmlgump x y width height textIndex background scrollbar": framed for "1", scrollable
    // unless "0", a scroll flag for "2"; an index outside the lines gives no text.
    // LayoutParts::Error for a bad or missing word.
    HtmlControl(const std::vector<std::u16string>& parts, const std::vector<std::u16string>& lines);

    std::u16string Text;
    std::int32_t Hue = 0;
    bool IsHtml = false;
    bool Framed = false;
    bool Scrollable = false;
    bool FlagScroll = false;
    // The index named a line of the window.
    bool HasText = false;
};

} // namespace Game::UI::Controls
