// ControlHue: the hue vectors (hue index, mode, alpha) that controls draw their art with.
#pragma once

#include <cstdint>

#include "platform/Vector3.h"

class ControlHue {
public:
    // Bit 0x4000: (hue without the top bit, 7); no hue: (0, 0); else (hue - 1, the partial mode
    // when the top bit is set or partial, the plain mode otherwise).
    static Platform::Vector3 Get(std::uint16_t hue, bool partial, float alpha, float plainMode,
                                 float partialMode) {
        const std::uint16_t value = hue & 0x7FFF;
        if (hue & 0x4000)
            return {float(value), 7, alpha};
        if (value == 0)
            return {0, 0, alpha};
        return {float(value - 1), (partial || (hue & 0x8000)) ? partialMode : plainMode, alpha};
    }
    // Swatches and fills.
    static Platform::Vector3 Plain(std::uint16_t hue, float alpha) { return Get(hue, false, alpha, 1, 2); }
    // Interface (gump) art.
    static Platform::Vector3 Gump(std::uint16_t hue, bool partial, float alpha) {
        return Get(hue, partial, alpha, 21, 22);
    }
    // Item art.
    static Platform::Vector3 Item(std::uint16_t hue, bool partial, float alpha) {
        return Get(hue, partial, alpha, 1, 2);
    }
};
