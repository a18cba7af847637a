// VesmarChoices: the light-gold marks of the product look: the diamond and the drop-down arrow.
#pragma once

#include <cstdint>

class EldmoorBatcher2D;

namespace Game::UI::Controls {

class VesmarChoices {
public:
    static void Diamond(EldmoorBatcher2D& batcher, std::int32_t centreX, std::int32_t centreY,
                        std::int32_t radius, float depth, float alpha);
    // A triangle pointing down, 9 pixels wide and 5 high, its top-left at (x, y).
    static void Arrow(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth, float alpha);
};

} // namespace Game::UI::Controls
