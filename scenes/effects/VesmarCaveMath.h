// VesmarCaveMath: the cave mask, the connected high ground around the player that hides as roof.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

// Stateless; the caller owns the mask and the fill stack.
class VesmarCaveMath {
public:
    static constexpr int32_t Side = 96;
    static constexpr int32_t Half = 48;
    static constexpr int32_t Cells = Side * Side;
    static constexpr int32_t Centre = Half * Side + Half;
    // What the ground lookup gives for a tile without land.
    static constexpr int32_t NoGround = INT32_MIN;

    using GroundAt = std::function<int32_t(int32_t x, int32_t y)>;

    // Clears the mask and floods it from the centre over land higher than z. Throws
    // std::runtime_error when the mask cannot hold the centre, the stack is empty or the fill
    // needs more stack than given. Cells beyond a short mask are left out of the fill.
    static void Roof(const GroundAt& groundAt, int32_t cx, int32_t cy, int32_t z, std::span<uint8_t> mask,
                     std::span<int32_t> stack);
    // True outside the window around the centre, else the tile's mask byte.
    static bool IsRoof(std::span<const uint8_t> mask, int32_t cx, int32_t cy, int32_t x, int32_t y);
};
