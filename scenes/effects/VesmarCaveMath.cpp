// VesmarCaveMath: the cave mask, the connected high ground around the player that hides as roof.
#include "scenes/effects/VesmarCaveMath.h"

#include <algorithm>
#include <stdexcept>

// Marks the high ground joined to the centre tile in a Side by Side byte mask, then answers tile
// look-ups from it. Roof flood-fills over the four edge neighbours with the caller's stack; IsRoof
// reads the finished mask and must be given the same cx and cy, since cells are stored relative to
// them. The centre is marked without a height test.
void VesmarCaveMath::Roof(const GroundAt& groundAt, int32_t cx, int32_t cy, int32_t z,
                          std::span<uint8_t> mask, std::span<int32_t> stack) {
    std::fill(mask.begin(), mask.end(), uint8_t(0));
    if (mask.size() <= size_t(Centre) || stack.empty()) {
        throw std::runtime_error("Cave mask or fill stack too small");
    }
    mask[size_t(Centre)] = 1;
    stack[0] = Centre;
    size_t count = 1;
    static constexpr int32_t Steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (count > 0) {
        const int32_t e = stack[--count];
        const int32_t ex = e % Side, ey = e / Side;
        for (const auto& step : Steps) {
            const int32_t nx = ex + step[0], ny = ey + step[1];
            if (nx < 0 || nx >= Side || ny < 0 || ny >= Side) {
                continue;
            }
            const int32_t n = ny * Side + nx;
            if (size_t(n) >= mask.size() || mask[size_t(n)] != 0) {
                continue;
            }
            const int32_t height = groundAt(cx + nx - Half, cy + ny - Half);
            if (height == NoGround || height <= z) {
                continue;
            }
            if (count == stack.size()) {
                throw std::runtime_error("Cave fill stack overflow");
            }
            // Marked before it is pushed, so no cell enters the stack twice and Cells entries are
            // enough for any ground.
            mask[size_t(n)] = 1;
            stack[count++] = n;
        }
    }
}

bool VesmarCaveMath::IsRoof(std::span<const uint8_t> mask, int32_t cx, int32_t cy, int32_t x, int32_t y) {
    const int64_t dx = int64_t(x) - cx, dy = int64_t(y) - cy;
    if (dx < -Half || dx >= Half || dy < -Half || dy >= Half) {
        return true;
    }
    // The window runs from -48 to 47 on both axes: offset (0, 0) gives cell 4656, which is Centre.
    const size_t cell = size_t((dy + Half) * Side + (dx + Half));
    // A short mask is treated as the outside.
    return cell >= mask.size() || mask[cell] != 0;
}
