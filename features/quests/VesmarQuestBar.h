// VesmarQuestBar: an objective's progress bar, 16 pixels high, green once the goal is met.
#pragma once

#include <cstdint>

#include "ui/Control.h"

class VesmarQuestBar : public Game::UI::Controls::Control {
public:
    VesmarQuestBar(std::int32_t width, std::int32_t done, std::int32_t needed);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    // done / needed in 0..1; 1 when nothing is needed.
    float get_Fraction() const;
    bool get_Complete() const { return Needed > 0 && Done >= Needed; }

    std::int32_t Done;
    std::int32_t Needed;
};
