// GumpPicBase: the shared part of the pictures of one interface art: its art, hue and hit mask.
#pragma once

#include <cstdint>

#include "ui/Control.h"

namespace Game::UI::Controls {

class GumpPicBase : public Control {
public:
    GumpPicBase();

    std::uint16_t get_Graphic() const { return Graphic; }
    // Missing art disposes the picture; else it takes the art's size.
    void set_Graphic(std::uint16_t graphic);
    // The art's mask at the point (less the scroll offset), else any child's hit.
    bool Contains(std::int32_t x, std::int32_t y) override;

    std::uint16_t Graphic = 0;
    std::uint16_t Hue = 0;
    bool PartialHue = false;
};

} // namespace Game::UI::Controls
