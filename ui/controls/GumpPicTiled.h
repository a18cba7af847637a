// GumpPicTiled: one interface art repeated over the control, and its server layout form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace Game::UI::Controls {

class GumpPicTiled : public Control {
public:
    explicit GumpPicTiled(std::uint16_t graphic);
    // "gumppictiled x y width height art"; LayoutParts::Error for a bad or missing word.
    explicit GumpPicTiled(const std::vector<std::u16string>& parts);

    std::uint16_t get_Graphic() const { return Graphic; }
    // Ignored when unchanged or 0xFFFF; missing art disposes the picture; else it takes the
    // art's size (callers set their own afterwards).
    void set_Graphic(std::uint16_t graphic);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // The art's mask at the point folded back into one tile.
    bool Contains(std::int32_t x, std::int32_t y) override;

    std::uint16_t Graphic = 0;
    std::uint16_t Hue = 0;
};

} // namespace Game::UI::Controls
