// VesmarWallShadeMath: the tile-space geometry that keeps light from shining through walls.
#include "scenes/effects/VesmarWallShadeMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

using Platform::Vector2;

namespace {

Vector2 Minus(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

float LengthOf(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// A zero vector has no guard here and would give NaN, so callers pass vectors with length: Shadow
// checks its normal first and relies on Silhouette refusing corners that touch the light.
Vector2 Normalize(Vector2 v) {
    const float length = LengthOf(v);
    return {v.x / length, v.y / length};
}

bool NonTransparentIn(std::span<const uint32_t> row) {
    return std::any_of(row.begin(), row.end(), [](uint32_t p) { return p != 0; });
}

} // namespace

// Bad sizes, a span shorter than width * height and a fully transparent sprite all give 0, meaning
// no edge. Otherwise the lowest used row anchors a few sample rows, and how far their pixels reach
// from the middle column sets the flags.
uint8_t VesmarWallShadeMath::BaseEdges(std::span<const uint32_t> pixels, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return 0;
    }
    const auto row = [&](int32_t r) {
        return pixels.subspan(static_cast<std::size_t>(r) * static_cast<std::size_t>(width),
                              static_cast<std::size_t>(width));
    };
    // Empty rows under the art are skipped, so padding at the bottom of a sprite does not move the
    // sample rows.
    int32_t bottom = height - 1;
    while (bottom >= 0 && !NonTransparentIn(row(bottom))) {
        --bottom;
    }
    if (bottom < 0) {
        return 0;
    }
    // The wall's foot: a few rows above its lowest pixels, where the base edges show.
    int32_t lo = width;
    int32_t hi = -1;
    // With bottom at 43 this samples rows 30 to 32. A bottom of 11 or less clamps both ends to 0
    // and samples just the top row.
    for (int32_t r = std::max(0, bottom - 13); r <= std::max(0, bottom - 11); ++r) {
        const auto pixelsOfRow = row(r);
        for (int32_t x = 0; x < width; ++x) {
            if (pixelsOfRow[static_cast<std::size_t>(x)] != 0) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
    }
    if (hi < 0) {
        return 0;
    }
    // For a width of 44 the middle is 22: a leftmost pixel at 14 or less sets LeftEdge, a
    // rightmost at 30 or more sets RightEdge, and a post from 18 to 26 sets neither.
    const int32_t mid = width >> 1;
    uint8_t flags = 0;
    if (mid - lo >= 8) {
        flags |= LeftEdge;
    }
    if (hi - mid >= 8) {
        flags |= RightEdge;
    }
    return flags;
}

// Both spans are sorted in place, because MergeOne finds runs by comparing neighbours. The second
// call starts at the index the first one returned, so the two kinds lie back to back.
int32_t VesmarWallShadeMath::Merge(std::span<uint32_t> edges1, std::span<uint32_t> edges2,
                                   std::vector<VesmarWallSlab>& slabs) {
    std::sort(edges1.begin(), edges1.end());
    std::sort(edges2.begin(), edges2.end());
    const int32_t next = MergeOne(edges1, 1, 0, slabs);
    return MergeOne(edges2, 2, next, slabs);
}

// An edge packs its wall line (row or column) in the high half and the position along it in the
// low half. Low halves 3, 4, 4, 6 under high half 5 become two slabs, 3 to 4 and 6 to 6; for kind
// 1 the first spans x 2.5 to 4.5 and y 5.34 to 5.5.
int32_t VesmarWallShadeMath::MergeOne(std::span<const uint32_t> edges, uint8_t kind, int32_t start,
                                      std::vector<VesmarWallSlab>& slabs) {
    int32_t index = start;
    std::size_t i = 0;
    while (i < edges.size()) {
        const uint32_t first = edges[i];
        // The high halves are compared as well because 0x0005FFFF plus 1 is 0x00060000, which is
        // already on the next line.
        uint32_t last = first;
        ++i;
        // A run holds repeated or consecutive low halves under one high half.
        while (i < edges.size() &&
               (edges[i] == last || (edges[i] == last + 1 && (edges[i] >> 16) == (first >> 16)))) {
            last = edges[i];
            ++i;
        }
        const float a = static_cast<float>(first & 0xFFFF);
        const float b = static_cast<float>(last & 0xFFFF);
        const float c = static_cast<float>(first >> 16) + 0.5f;
        VesmarWallSlab slab;
        slab.kind = kind;
        if (kind == 1) {
            // Just inside the south edge of tile row h.
            slab.minX = a - 0.5f;
            slab.minY = c - 0.16f;
            slab.maxX = b + 0.5f;
            slab.maxY = c;
        } else {
            // Just inside the east edge of tile column h.
            slab.minX = c - 0.16f;
            slab.minY = a - 0.5f;
            slab.maxX = c;
            slab.maxY = b + 0.5f;
        }
        // Doubling starts at 1 for an empty array. The array may be longer than the returned
        // index, so readers must go by that count and not by its size.
        if (static_cast<std::size_t>(index) >= slabs.size()) {
            slabs.resize(std::max<std::size_t>(std::max<std::size_t>(1, slabs.size() * 2),
                                               static_cast<std::size_t>(index) + 1));
        }
        slabs[static_cast<std::size_t>(index)] = slab;
        ++index;
    }
    return index;
}

// The light must be on the outer side of the face, with 0.08 of a tile of slack: the south edge of
// row 10 lies at 10.5 and accepts lights from y 10.42 on. A kind other than 1 is tested as an east
// edge.
bool VesmarWallShadeMath::Visible(int32_t kind, int32_t tileX, int32_t tileY, float lightX, float lightY) {
    if (kind == 1) {
        return lightY >= static_cast<float>(tileY) + 0.5f - 0.08f;
    }
    return lightX >= static_cast<float>(tileX) + 0.5f - 0.08f;
}

// Finds the two corners that bound the slab as seen from the light. A light inside the slab, or
// within 0.04 of it, gives false and zero corners.
bool VesmarWallShadeMath::Silhouette(const VesmarWallSlab& slab, Vector2& cornerA, Vector2& cornerB,
                                     float lightX, float lightY) {
    cornerA = {};
    cornerB = {};
    if (lightX > slab.minX - 0.04f && lightX < slab.maxX + 0.04f && lightY > slab.minY - 0.04f &&
        lightY < slab.maxY + 0.04f) {
        return false;
    }
    const Vector2 light{lightX, lightY};
    const Vector2 o = Minus({(slab.minX + slab.maxX) * 0.5f, (slab.minY + slab.maxY) * 0.5f}, light);
    float smallest = 0;
    float largest = 0;
    for (int k = 0; k < 4; ++k) {
        const Vector2 corner{(k & 1) != 0 ? slab.maxX : slab.minX, (k & 2) != 0 ? slab.maxY : slab.minY};
        const Vector2 v = Minus(corner, light);
        // The signed angle from the direction of the slab's centre to that of the corner. The
        // light is outside the rectangle here, so the corners span less than half a turn and the
        // angles do not wrap.
        const float angle = std::atan2(o.x * v.y - o.y * v.x, Dot(o, v));
        if (k == 0 || angle < smallest) {
            smallest = angle;
            cornerA = corner;
        }
        if (k == 0 || angle > largest) {
            largest = angle;
            cornerB = corner;
        }
    }
    const Vector2 da = Minus(cornerA, light);
    const Vector2 db = Minus(cornerB, light);
    // Shadow divides by these distances, so a corner within 0.001 of a tile of the light (1e-6
    // squared) is refused.
    return Dot(da, da) > 1e-6f && Dot(db, db) > 1e-6f;
}

void VesmarWallShadeMath::Shadow(std::span<Vector2> quad, Vector2 cornerA, Vector2 cornerB, Vector2 light,
                                 float minLength, float push) {
    // The clamps below need a lower bound no greater than MaxReach.
    if (minLength > MaxReach) {
        throw std::range_error("Shadow reach above 300 tiles");
    }
    if (quad.size() < 4) {
        throw std::range_error("Shadow needs room for four points");
    }
    const Vector2 t = Normalize(Minus(cornerA, light));
    const Vector2 u = Normalize(Minus(cornerB, light));
    // Each side is pushed outwards, away from the other corner.
    const Vector2 nA =
        Dot(Minus(cornerB, cornerA), {-t.y, t.x}) > 0 ? Vector2{t.y, -t.x} : Vector2{-t.y, t.x};
    const Vector2 nB =
        Dot(Minus(cornerA, cornerB), {-u.y, u.x}) > 0 ? Vector2{u.y, -u.x} : Vector2{-u.y, u.x};
    // g is perpendicular to the line between the corners and is then turned away from the light.
    // If the corners coincide it stays near zero, and the 0.04 floor below keeps the division
    // finite.
    Vector2 g{cornerA.y - cornerB.y, cornerB.x - cornerA.x};
    if (LengthOf(g) >= 1e-6f) {
        g = Normalize(g);
    }
    if (Dot(Minus(cornerA, light), g) < 0) {
        g = {-g.x, -g.y};
    }
    // Rays that graze the edge run longer, up to the cap.
    const float rA = std::clamp(minLength / std::max(0.04f, Dot(t, g)), minLength, MaxReach);
    // Dividing by the ray's share along g puts both far points at the same depth. With minLength
    // 10, a share of 0.5 runs 20 tiles, and a share of 0.01 counts as 0.04 and runs 250.
    const float rB = std::clamp(minLength / std::max(0.04f, Dot(u, g)), minLength, MaxReach);
    const Vector2 p0{cornerA.x + nA.x * push, cornerA.y + nA.y * push};
    const Vector2 p1{cornerB.x + nB.x * push, cornerB.y + nB.y * push};
    // The points go round the outline, near A, near B, far B, far A, as Clip joins neighbours and
    // closes the last to the first.
    quad[0] = p0;
    quad[1] = p1;
    quad[2] = {p1.x + u.x * rB, p1.y + u.y * rB};
    quad[3] = {p0.x + t.x * rA, p0.y + t.y * rA};
}

// Both axes narrow one range of the segment, which starts as 0 to 1. From (0, 0) to (10, 0), a
// slab at x 4 to 5 leaves 0.4 to 0.5. Touching counts as crossing.
bool VesmarWallShadeMath::Crosses(const VesmarWallSlab& slab, Vector2 from, Vector2 to) {
    float sMin = 0.0f;
    float sMax = 1.0f;
    return Slab(sMin, sMax, from.x, to.x - from.x, slab.minX, slab.maxX) &&
           Slab(sMin, sMax, from.y, to.y - from.y, slab.minY, slab.maxY);
}

bool VesmarWallShadeMath::Slab(float& sMin, float& sMax, float origin, float direction, float lo, float hi) {
    // The segment hardly moves along this axis, so it is either between the bounds for its whole
    // length or misses them; dividing would blow up.
    if (std::fabs(direction) < 1e-6f) {
        return lo <= origin && origin <= hi;
    }
    float s1 = (lo - origin) / direction;
    float s2 = (hi - origin) / direction;
    if (s1 > s2) {
        std::swap(s1, s2);
    }
    sMin = std::max(sMin, s1);
    sMax = std::min(sMax, s2);
    return sMax >= sMin;
}

bool VesmarWallShadeMath::Clear(std::span<const VesmarWallSlab> slabs, Vector2 point, Vector2 light) {
    return std::none_of(slabs.begin(), slabs.end(),
                        [&](const VesmarWallSlab& slab) { return Crosses(slab, light, point); });
}

bool VesmarWallShadeMath::Lights(uint8_t edgeFlags, int32_t tileX, int32_t tileY,
                                 std::span<const VesmarWallSlab> slabs, bool isWindow, Vector2 light) {
    const float x = static_cast<float>(tileX);
    const float y = static_cast<float>(tileY);
    // A window with the light in its own tile is lit whatever its edge flags and the slabs say.
    if (isWindow && std::fabs(light.x - x) <= 0.5f && std::fabs(light.y - y) <= 0.5f) {
        return true;
    }
    // The face is tested just outside the tile edge, so its own slab does not hide it.
    if ((edgeFlags & LeftEdge) != 0 && Visible(1, tileX, tileY, light.x, light.y) &&
        Clear(slabs, {x, y + 0.5f + 0.06f}, light)) {
        return true;
    }
    return (edgeFlags & RightEdge) != 0 && Visible(2, tileX, tileY, light.x, light.y) &&
           Clear(slabs, {x + 0.5f + 0.06f, y}, light);
}

int32_t VesmarWallShadeMath::Clip(std::span<const Vector2> points, std::span<Vector2> out, float minX,
                                  float minY, float maxX, float maxY) {
    if (points.size() > static_cast<std::size_t>(MaxClipPoints)) {
        throw std::range_error("Clip takes at most 12 points");
    }
    // Each cut adds at most one point to a convex polygon, so four cuts of twelve points need sixteen.
    std::array<Vector2, MaxClipPoints + 4> a{};
    std::array<Vector2, MaxClipPoints + 4> b{};
    std::copy(points.begin(), points.end(), a.begin());
    auto n = static_cast<std::size_t>(points.size());
    // The cuts alternate between the two buffers, so after four the polygon is back in a, which is
    // what gets copied out.
    n = static_cast<std::size_t>(ClipEdge(std::span(a).first(n), b, true, minX, true));
    n = static_cast<std::size_t>(ClipEdge(std::span(b).first(n), a, true, maxX, false));
    n = static_cast<std::size_t>(ClipEdge(std::span(a).first(n), b, false, minY, true));
    n = static_cast<std::size_t>(ClipEdge(std::span(b).first(n), a, false, maxY, false));
    const std::size_t copied = std::min(n, out.size());
    std::copy_n(a.begin(), copied, out.begin());
    return static_cast<int32_t>(copied);
}

// Each point is paired with the one before it, the first with the last. A crossing is written
// before the current point, which keeps the outline in order.
int32_t VesmarWallShadeMath::ClipEdge(std::span<const Vector2> input, std::span<Vector2> output, bool alongX,
                                      float bound, bool keepAbove) {
    const auto along = [alongX](Vector2 p) { return alongX ? p.x : p.y; };
    const auto inside = [&](Vector2 p) { return keepAbove ? along(p) >= bound : along(p) <= bound; };
    std::size_t written = 0;
    const auto emit = [&](Vector2 p) {
        if (written < output.size()) {
            output[written++] = p;
        }
    };
    for (std::size_t i = 0; i < input.size(); ++i) {
        const Vector2 current = input[i];
        const Vector2 previous = input[i == 0 ? input.size() - 1 : i - 1];
        const bool currentIn = inside(current);
        if (currentIn != inside(previous)) {
            // The two points lie on different sides, so the divisor is not zero. From x 2 to x 6
            // with the bound at 3, t is 0.25.
            const float t = (bound - along(previous)) / (along(current) - along(previous));
            emit(alongX ? Vector2{bound, previous.y + (current.y - previous.y) * t}
                        : Vector2{previous.x + (current.x - previous.x) * t, bound});
        }
        if (currentIn) {
            emit(current);
        }
    }
    return static_cast<int32_t>(written);
}

// Tile (10, 8) at height 5 lands at x 2 * 22 = 44 and y 18 * 22 - 20 = 376.
Vector2 VesmarWallShadeMath::Project(int32_t z, Vector2 point) {
    return {(point.x - point.y) * 22.0f, (point.x + point.y) * 22.0f - static_cast<float>(z) * 4.0f};
}
