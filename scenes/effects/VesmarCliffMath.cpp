// VesmarCliffMath: how long a steep land edge is, how it is cut into mirrored bands, and which textures
// may repeat unseen.
#include "scenes/effects/VesmarCliffMath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Measures a sloping tile edge, cuts a long one into bands that run back and forth through the
// middle of the texture, and tests whether that middle can repeat without showing. The two shares
// bound the repeated part, and Plain samples the same part: cells 5 to 10 of 16 reach from 5/16 =
// 0.3125 to 11/16 = 0.6875, so these constants have to change together.
constexpr float CapShare = 0.3125f;
constexpr float FarShare = 0.6875f;
constexpr int32_t Lines = 16;
constexpr int32_t FirstCell = 5;
constexpr int32_t LastCell = 10;
constexpr double MaxSpread = 0.0016;

void Put(std::span<float> list, size_t index, float value) {
    if (index >= list.size()) {
        throw std::runtime_error("Cliff bands beyond the array");
    }
    list[index] = value;
}

} // namespace

float VesmarCliffMath::Stretch(int32_t drop) {
    // A flat edge gives sqrt(22 * 22 + 484) = 31.1127 and so a stretch of 1.
    const float rise = float(drop) * 4.0f + 22.0f;
    return std::sqrt(rise * rise + 484.0f) / 31.1127f;
}

int32_t VesmarCliffMath::Bands(std::span<float> positions, std::span<float> texCoords, float stretch) {
    const auto both = [&](size_t index, float position, float texCoord) {
        Put(positions, index, position);
        Put(texCoords, index, texCoord);
    };
    both(0, 0, 0);
    if (!(stretch >= 2)) {
        both(1, 1, 1);
        return 1;
    }
    const float inset = 0.625f / stretch;
    const int32_t k = int32_t(std::nearbyint(((stretch - 1.25f) / 0.5625f - 1.0f) * 0.5f));
    // An odd count makes the last middle band end at FarShare, from where the closing cap goes on
    // to 1. A stretch of 4 gives k = 2, n = 5 and 7 bands; the limit of 7 gives 9 bands, whose 10
    // edges fill MaxBandPoints.
    const int32_t n = std::clamp(2 * k + 1, 1, 7);
    both(1, inset, CapShare);
    for (int32_t i = 1; i <= n; ++i) {
        both(size_t(i) + 1, inset + float(i) * (1.0f - 2.0f * inset) / float(n),
             i % 2 != 0 ? FarShare : CapShare);
    }
    both(size_t(n) + 2, 1, 1);
    return n + 2;
}

bool VesmarCliffMath::Plain(std::span<const uint32_t> pixels, int32_t size, bool secondAxis) {
    if (size <= 0 || pixels.size() / size_t(size) < size_t(size)) {
        return false;
    }
    const int32_t c = size / Lines;
    for (int32_t line = 0; line < Lines; ++line) {
        double r0[LastCell - FirstCell + 1], r1[LastCell - FirstCell + 1];
        double m0 = 0, m1 = 0;
        for (int32_t k = FirstCell; k <= LastCell; ++k) {
            uint64_t s0 = 0, s1 = 0, s2 = 0;
            for (int32_t a = 0; a < c; ++a) {
                for (int32_t b = 0; b < c; ++b) {
                    const int32_t row = secondAxis ? k * c + b : line * c + a;
                    const int32_t column = secondAxis ? line * c + a : k * c + b;
                    const uint32_t p = pixels[size_t(row) * size_t(size) + size_t(column)];
                    s0 += p & 0xFF;
                    s1 += (p >> 8) & 0xFF;
                    s2 += (p >> 16) & 0xFF;
                }
            }
            const uint64_t total = s0 + s1 + s2;
            // Dividing by the sum takes brightness out, so light and dark cells of one colour
            // compare equal; a black cell divides by 1.
            const double t = total == 0 ? 1.0 : double(total);
            r0[k - FirstCell] = double(s0) / t;
            r1[k - FirstCell] = double(s1) / t;
            m0 += r0[k - FirstCell];
            m1 += r1[k - FirstCell];
        }
        m0 /= LastCell - FirstCell + 1;
        m1 /= LastCell - FirstCell + 1;
        for (int32_t i = 0; i <= LastCell - FirstCell; ++i) {
            const double a = r0[i] - m0, b = r1[i] - m1;
            // Two shares suffice, as the third follows from them; one cell too far from its line's
            // mean refuses the texture.
            if (a * a + b * b > MaxSpread) {
                return false;
            }
        }
    }
    return true;
}
