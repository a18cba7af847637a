// VesmarColorBox: the product's 16 x 16 clickable colour swatch.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/controls/ClickableColorBox.h"

namespace Game::UI::Controls {

class VesmarColorBox : public ClickableColorBox {
public:
    // The frame picture joins as the first child once the box is in shared ownership.
    static std::shared_ptr<VesmarColorBox> Create(World* world, std::int32_t x, std::int32_t y,
                                                  std::uint16_t hue);
    // Build it through Create so that the frame is attached.
    VesmarColorBox(World* world, std::int32_t x, std::int32_t y, std::uint16_t hue);

    // A dark swatch with the hue in a 10 x 10 square and a gold outline, then the children.
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
};

} // namespace Game::UI::Controls
