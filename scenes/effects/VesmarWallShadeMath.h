// VesmarWallShadeMath: the tile-space geometry that keeps light from shining through walls.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Vector2.h"
#include "scenes/effects/VesmarWallSlab.h"

// A tile's centre is at its integer (x, y); its south edge lies at y + 0.5 and its east edge at x + 0.5.
class VesmarWallShadeMath {
public:
    static constexpr uint8_t LeftEdge = 1;
    static constexpr uint8_t RightEdge = 2;
    static constexpr float MaxReach = 300.0f;
    static constexpr int32_t MaxClipPoints = 12;

    // Edge flags of a wall sprite from its 32-bit art pixels (0 is transparent), row-major.
    static uint8_t BaseEdges(std::span<const uint32_t> pixels, int32_t width, int32_t height);
    // Sorts both packed-edge arrays and writes the kind-1 slabs of edges1, then the kind-2 slabs of
    // edges2; the slab array doubles when full. Returns the number of slabs written.
    static int32_t Merge(std::span<uint32_t> edges1, std::span<uint32_t> edges2,
                         std::vector<VesmarWallSlab>& slabs);
    // edges sorted ascending; returns the next free slab index.
    static int32_t MergeOne(std::span<const uint32_t> edges, uint8_t kind, int32_t start,
                            std::vector<VesmarWallSlab>& slabs);
    static bool Visible(int32_t kind, int32_t tileX, int32_t tileY, float lightX, float lightY);
    static bool Silhouette(const VesmarWallSlab& slab, Platform::Vector2& cornerA, Platform::Vector2& cornerB,
                           float lightX, float lightY);
    // Writes four points; throws std::range_error for a reach above 300 or room for fewer than four.
    static void Shadow(std::span<Platform::Vector2> quad, Platform::Vector2 cornerA,
                       Platform::Vector2 cornerB, Platform::Vector2 light, float minLength, float push);
    static bool Crosses(const VesmarWallSlab& slab, Platform::Vector2 from, Platform::Vector2 to);
    static bool Slab(float& sMin, float& sMax, float origin, float direction, float lo, float hi);
    static bool Clear(std::span<const VesmarWallSlab> slabs, Platform::Vector2 point,
                      Platform::Vector2 light);
    static bool Lights(uint8_t edgeFlags, int32_t tileX, int32_t tileY, std::span<const VesmarWallSlab> slabs,
                       bool isWindow, Platform::Vector2 light);
    // Clips a polygon of at most 12 points (more throws std::range_error) to the rectangle, edges
    // inclusive; returns the number of points copied to out.
    static int32_t Clip(std::span<const Platform::Vector2> points, std::span<Platform::Vector2> out,
                        float minX, float minY, float maxX, float maxY);
    // One clipping step against x (alongX) or y at bound, keeping the side above it when keepAbove.
    // Points beyond the output's room are dropped.
    static int32_t ClipEdge(std::span<const Platform::Vector2> input, std::span<Platform::Vector2> output,
                            bool alongX, float bound, bool keepAbove);
    // Tile space to the world target at height z.
    static Platform::Vector2 Project(int32_t z, Platform::Vector2 point);
};
