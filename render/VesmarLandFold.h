// VesmarLandFold: along which diagonal a land quad is split, and points on the quad as split.
#pragma once

#include <cstdint>

#include "platform/Vector3.h"
#include "render/SpriteQuad.h"

// Corners of a land quad: top (0), right (1), left (2), bottom (3). Main thread only.
class VesmarLandFold {
public:
    // False while folding is off; otherwise true when the right and left corners differ more in
    // height than the top and bottom ones.
    static bool Down(int32_t top, int32_t right, int32_t left, int32_t bottom);
    // New corners 0, 1, 2, 3 are the old 1, 3, 0, 2: the fixed triangles then split top-bottom.
    static void Turn(SpriteQuad& sprite);
    // The point at (s, t) on the triangle of the actual split that holds it; (1, 0) is p1,
    // (0, 1) is p2, (1, 1) is p3.
    static Platform::Vector3 At(bool fold, float s, float t, Platform::Vector3 p0, Platform::Vector3 p1,
                                Platform::Vector3 p2, Platform::Vector3 p3);

    // Only the snapshot harness switches folding off.
    static void set_FoldingOff(bool off);
};
