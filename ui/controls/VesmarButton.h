// VesmarButton: the product's push button: default, primary (gold gradient) or danger style.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Control.h"

class RenderedText;

namespace Game::UI::Controls {

class VesmarButton : public Control {
public:
    VesmarButton(std::int32_t id, const std::u16string& caption, bool primary, bool danger);

    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // A left release while enabled and under the pointer reports the id to the parent.
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void Dispose() override;

    // The colour of row i of a primary button h rows high.
    static std::uint32_t PrimaryRow(std::int32_t i, std::int32_t h, bool hovered);

    std::int32_t ButtonId = 0;
    bool Primary = false;
    bool Danger = false;
    RenderedText* Caption = nullptr;
    // The same as Caption for a primary button.
    RenderedText* HoverCaption = nullptr;
};

} // namespace Game::UI::Controls
