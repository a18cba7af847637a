// VesmarPlate: the background plate of a health bar, with a coloured stripe on its left.
#pragma once

#include <cstdint>

#include "ui/Control.h"

class VesmarPlate : public Game::UI::Controls::Control {
public:
    static constexpr std::uint32_t AlertFill = 0xFF10104A; // #4A1010
    static constexpr std::uint32_t AlertBand = 0xFF181A70; // #701A18
    static constexpr std::uint32_t Face = 0xFF1F1509;      // #09151F

    VesmarPlate(std::int32_t width, std::int32_t height);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    // The stripe; the health bar gives the mobile's notoriety colour.
    std::uint32_t Colour = 0xFF74706A;
    // The player's own bar in war mode.
    bool Alert = false;
};
