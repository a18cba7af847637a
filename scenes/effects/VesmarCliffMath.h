// VesmarCliffMath: how long a steep land edge is, how it is cut into mirrored bands, and which textures
// may repeat unseen.
#pragma once

#include <cstdint>
#include <span>

class VesmarCliffMath {
public:
    // Band counts fit a draw's arrays of this length.
    static constexpr int32_t MaxBandPoints = 10;

    // The length of a tile edge rising by drop height units, relative to a flat edge.
    static float Stretch(int32_t drop);
    // Fills the band edges of the stretched length and the texture coordinates they show; the
    // number of bands. Throws std::runtime_error when either array is too short.
    static int32_t Bands(std::span<float> positions, std::span<float> texCoords, float stretch);
    // Whether a square texture of side size (row-major 32-bit pixels) keeps its colour shares
    // along one axis; false when the pixels do not cover the square.
    static bool Plain(std::span<const uint32_t> pixels, int32_t size, bool secondAxis);
};
