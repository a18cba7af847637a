// VesmarColorBox: the product's 16 x 16 clickable colour swatch.
#include "ui/controls/VesmarColorBox.h"

namespace Game::UI::Controls {

VesmarColorBox::VesmarColorBox(World* world, std::int32_t x, std::int32_t y, std::uint16_t hue)
    : ClickableColorBox(world, x, y, 16, 16, hue) {
    // The base took the frame art's size.
    Width = 16;
    Height = 16;
}

std::shared_ptr<VesmarColorBox> VesmarColorBox::Create(World* world, std::int32_t x, std::int32_t y,
                                                       std::uint16_t hue) {
    auto box = std::make_shared<VesmarColorBox>(world, x, y, hue);
    box->AttachFrame();
    return box;
}

} // namespace Game::UI::Controls
