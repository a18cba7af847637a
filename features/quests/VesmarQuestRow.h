// VesmarQuestRow: a clickable row of the quest chooser and journal, lit when hovered or selected.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/Control.h"

class VesmarQuestRow : public Game::UI::Controls::Control {
public:
    VesmarQuestRow(std::int32_t width, std::int32_t height);

    // Ahead of its own labels.
    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // A left release over the row runs Click.
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;

    std::function<void()> Click;
    bool Selected = false;
};
