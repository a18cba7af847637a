// VesmarCraftStar: the favourite star of a recipe row: filled when the recipe is a favourite, an
// outline otherwise.
#pragma once

#include <functional>

#include "ui/Control.h"

class VesmarCraftStar : public Game::UI::Controls::Control {
public:
    explicit VesmarCraftStar(bool on);

    // Wins the click over the row under it.
    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // A left release while the star is under the pointer runs Click.
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    // Taken, so that a quick second click does not reach the window.
    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;

    bool On = false;
    std::function<void()> Click;
};
