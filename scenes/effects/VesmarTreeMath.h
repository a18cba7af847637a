// VesmarTreeMath: the smooth noise that gives each tree its sway strength, bend and phase.
#pragma once

#include <cstdint>

class VesmarTreeMath {
public:
    // A hash of the lattice point in 0..1 (32-bit unsigned arithmetic).
    static float Lattice(uint32_t a, uint32_t b, uint32_t c);
    // Eased trilinear value noise.
    static float Noise(double x, double y, double z);
    // The sway strength at a tile and time in seconds: 0.06..0.5 in calm air, 0.45..1 in full wind.
    static float Air(int32_t tileX, int32_t tileY, double t, float wind);
    static float Bend(int32_t tileX, int32_t tileY, double t, float strength);
    // A fixed phase 0..63 per tile.
    static int32_t Step(int32_t tileX, int32_t tileY);
    // The sway pass's time in seconds, wrapping every 64 seconds.
    static float Clock(int64_t ms);
};
