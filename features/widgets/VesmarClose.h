// VesmarClose: the 20 x 20 close button of the product's windows.
#pragma once

#include <cstdint>

#include "ui/Control.h"

class VesmarClose : public Game::UI::Controls::Control {
public:
    static constexpr std::int32_t Size = 20;

    explicit VesmarClose(std::int32_t buttonId);

    // Ahead of the default priority.
    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // A left release under the pointer reports the id to the parent; a right release acts as one on
    // the parent at the same point.
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;

    std::int32_t ButtonId;
};
