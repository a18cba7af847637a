// VesmarCraftBar: the progress bar of what the player is making now.
#pragma once

#include <cstdint>

#include "ui/Control.h"

class VesmarCraftBar : public Game::UI::Controls::Control {
public:
    explicit VesmarCraftBar(std::int32_t width);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    // The filled share, clamped to 0..1 when drawn; the owner sets it every frame.
    float Value = 0;
};
