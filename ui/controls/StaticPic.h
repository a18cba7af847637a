// StaticPic: one item art stretched over the control, and its server layout forms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace Game::UI::Controls {

class StaticPic : public Control {
public:
    StaticPic(std::uint16_t graphic, std::uint16_t hue);
    // "tilepic x y art" or "tilepichue x y art hue" (the hue as given); LayoutParts::Error for a
    // bad or missing word.
    explicit StaticPic(const std::vector<std::u16string>& parts);

    std::uint16_t get_Graphic() const { return Graphic; }
    // Missing item art disposes the picture; else it takes the art's size and partial-hue flag.
    void set_Graphic(std::uint16_t graphic);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    bool Contains(std::int32_t x, std::int32_t y) override;

    std::uint16_t Graphic = 0;
    std::uint16_t Hue = 0;
    bool PartialHue = false;
};

} // namespace Game::UI::Controls
