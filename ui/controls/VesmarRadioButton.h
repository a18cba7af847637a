// VesmarRadioButton: the standard grouped radio button drawn in the product's look, with its own
// caption.
#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/RadioButton.h"

class RenderedText;

namespace Game::UI::Controls {

class VesmarRadioButton : public RadioButton {
public:
    VesmarRadioButton(std::int32_t group, const std::u16string& caption, std::uint8_t font,
                      std::uint16_t hue);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Dispose() override;

    RenderedText* Caption = nullptr;
};

} // namespace Game::UI::Controls
