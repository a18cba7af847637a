// SkyFogParameters: the sky pass's record: whether it runs, the desaturation and the fog's amount and shape.
#pragma once

#include "platform/Vector4.h"

struct SkyFogParameters {
    bool enabled = false;
    float desaturation = 0;
    float fog = 0;
    // Size of the clear area round the centre.
    float fogClearance = 0;
    // Fog coordinate scale (x, y) and offset (z, w).
    Platform::Vector4 fogPlace;
    // Drift of the fog's two noise octaves.
    Platform::Vector4 fogDrift;
};
