// VesmarNiceButton: the selectable nice button in the product's look, as a list row or a framed
// button.
#pragma once

#include "ui/controls/NiceButton.h"

namespace Game::UI::Controls {

class VesmarNiceButton : public NiceButton {
public:
    using NiceButton::NiceButton;

    // Keeps the label's hue in step with the selection and the pointer.
    void Update() override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    // The label's hue for the current state.
    std::uint16_t LabelHue() const;

    bool ListStyle = false;
};

} // namespace Game::UI::Controls
