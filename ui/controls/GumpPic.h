// GumpPic: one interface art stretched over the control, and its server layout form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/GumpPicBase.h"

namespace Game::UI::Controls {

class GumpPic : public GumpPicBase {
public:
    GumpPic(std::int32_t x, std::int32_t y, std::uint16_t graphic, std::uint16_t hue);
    // "gumppic x y art [hue=value]": the value + 1 is the hue when above 2 (as 16 bits), else
    // none; a value that is no number gives none. LayoutParts::Error for a bad position or art.
    explicit GumpPic(const std::vector<std::u16string>& parts);

    // The hue of a "gumppic" hue word.
    static std::uint16_t ParseHueWord(const std::u16string& word);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // Anywhere in the rectangle when RectHit, else the art's mask.
    bool Contains(std::int32_t x, std::int32_t y) override;

    bool RectHit = false;
};

} // namespace Game::UI::Controls
