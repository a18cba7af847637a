// VesmarLandFold: the fold rule, the vertex turn and interpolation on the split quad.
#include "render/VesmarLandFold.h"

#include <cstdlib>
#include <utility>

using Platform::Vector3;

namespace {

// Picks the diagonal that splits a land quad and interpolates on the result. When Down is true,
// Turn reorders the vertices, and At needs the same answer to match the drawn triangles.
bool foldingOff = false;

// a + s (b - a) + t (c - a)
Vector3 Plane(Vector3 a, Vector3 b, Vector3 c, float s, float t) {
    return {a.x + s * (b.x - a.x) + t * (c.x - a.x), a.y + s * (b.y - a.y) + t * (c.y - a.y),
            a.z + s * (b.z - a.z) + t * (c.z - a.z)};
}

} // namespace

bool VesmarLandFold::Down(int32_t top, int32_t right, int32_t left, int32_t bottom) {
    if (foldingOff) {
        return false;
    }
    // 64 bits keep the differences from overflowing. A tie gives false.
    return std::llabs(int64_t(right) - left) > std::llabs(int64_t(top) - bottom);
}

void VesmarLandFold::Turn(SpriteQuad& sprite) {
    auto& v = sprite.vertices;
    const PositionNormalTextureColor4 old0 = v[0];
    v[0] = v[1];
    v[1] = v[3];
    v[3] = v[2];
    v[2] = old0;
}

Vector3 VesmarLandFold::At(bool fold, float s, float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    if (!fold) {
        if (s + t <= 1) {
            return Plane(p0, p1, p2, s, t);
        }
        // The far triangle is measured back from p3: (1, 0.5) gives the middle of p1 and p3.
        return Plane(p3, p2, p1, 1 - s, 1 - t);
    }
    if (s < t) {
        // For (0.25, 0.75) this goes half way towards p2 plus a quarter towards p3.
        return Plane(p0, p2, p3, t - s, s);
    }
    return Plane(p0, p1, p3, s - t, t);
}

void VesmarLandFold::set_FoldingOff(bool off) {
    foldingOff = off;
}
