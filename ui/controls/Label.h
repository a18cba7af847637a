// Label: a game text of a window; for now it keeps its text, hue and place and draws nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace Game::UI::Controls {

// Holds what the layout command gives; the rendered text and its drawing come with the text
// controls.
class Label : public Control {
public:
    Label(const std::u16string& text, bool isUnicode, std::uint16_t hue);
    // "text x y hue textIndex": the indexed line (none for an index that is no number or lies
    // outside the lines), hue + 1. LayoutParts::Error for a bad position or hue.
    Label(const std::vector<std::u16string>& parts, const std::vector<std::u16string>& lines);

    // The line the word indexes; empty for a word that is no number or an index outside.
    static std::u16string LineAt(const std::vector<std::u16string>& parts, std::size_t index,
                                 const std::vector<std::u16string>& lines);

    std::u16string Text;
    std::uint16_t Hue = 0;
    bool IsUnicode = true;
};

} // namespace Game::UI::Controls
