// HueVector: the hue-number and mode rule of world objects.
#include "game/HueVector.h"

Platform::Vector3 HueVector::Get(std::uint16_t hue, bool partial, float alpha) {
    if (hue & 0x8000) {
        partial = true;
        hue &= 0x7FFF;
    }
    if (hue == 0)
        return {0, 0, alpha};
    if (hue & 0x4000)
        return {float(hue), 7, alpha};
    return {float(hue - 1), partial ? 2.0f : 1.0f, alpha};
}
