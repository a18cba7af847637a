// VesmarSwatch: a small bar of one solid colour, drawn nearly opaque by default (the resistance
// colours of the modern status window).
#pragma once

#include <cstdint>

#include "ui/Control.h"

class VesmarSwatch : public Game::UI::Controls::Control {
public:
    VesmarSwatch(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                 std::uint32_t colour);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    // Packed: alpha in the high byte, then blue, green, red.
    std::uint32_t Colour = 0;
    float Alpha = 0.9f;
};
