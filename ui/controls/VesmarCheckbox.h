// VesmarCheckbox: the standard check box drawn in the product's look, with its own caption.
#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/Checkbox.h"

class RenderedText;

namespace Game::UI::Controls {

class VesmarCheckbox : public Checkbox {
public:
    VesmarCheckbox(const std::u16string& caption, std::uint16_t hue);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Dispose() override;
    // Lays the caption out again on lines at most as wide as the box may be, less the box itself.
    void WrapCaption(std::int32_t width);

    // The product box of a two-state control with its caption; its children are not queued.
    static bool QueueBox(IUIRenderLists& lists, Checkbox& box, RenderedText* caption, std::int32_t x,
                         std::int32_t y, float depth);

    RenderedText* Caption = nullptr;
};

} // namespace Game::UI::Controls
