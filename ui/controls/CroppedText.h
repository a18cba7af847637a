// CroppedText: one line of a server window cut at a width; for now it keeps its text, hue and
// place and draws nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace Game::UI::Controls {

// Holds what the layout command gives; the rendered text and its drawing come with the text
// controls.
class CroppedText : public Control {
public:
    CroppedText(const std::u16string& text, std::uint16_t hue, std::int32_t maxWidth);
    // "croppedtext x y width height hue textIndex": the indexed line as for "text", hue + 1.
    // LayoutParts::Error for another bad word.
    CroppedText(const std::vector<std::u16string>& parts, const std::vector<std::u16string>& lines);

    std::u16string Text;
    std::uint16_t Hue = 0;
    std::int32_t MaxWidth = 0;
};

} // namespace Game::UI::Controls
