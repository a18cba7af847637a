// HueVector: the (hue, mode, alpha) triple that items, statics and multi pieces give the shader.
#pragma once

#include <cstdint>

#include "platform/Vector3.h"

class HueVector {
public:
    // Bit 0x8000 asks for partial hueing (the grey pixels only), bit 0x4000 marks a special hue
    // the shader takes as it is (mode 7); the low bits are the 1-based hue number, 0 none.
    static Platform::Vector3 Get(std::uint16_t hue, bool partial, float alpha);
};
