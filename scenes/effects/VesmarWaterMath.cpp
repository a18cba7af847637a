// VesmarWaterMath: the pure maths of the water: shore distance, stillness, depth, packing, wind, hulls and
// swimmers.
#include "scenes/effects/VesmarWaterMath.h"

#include <algorithm>
#include <cmath>

#include "core/SaturatingConvert.h"
#include "render/VesmarLandFold.h"
#include "scenes/effects/VesmarSkyMath.h"

namespace {

// Turns tile kinds, heights, times and boat movements into the numbers that describe the water.
// Apart from the two tables declared here the functions keep no state: they read the world through
// callbacks and hand back values. The main path leads from land shares to shore distances, from
// the widest distance within reach to stillness, and on to small integer steps that the packing
// functions can join into single floats.
struct Tables {
    std::array<float, 100> weights{};
    std::array<float, 257> distances{};
    bool built = false;
};

Tables& TableStore() {
    static Tables tables;
    return tables;
}

float Clamp(float v, float lo, float hi) {
    return std::min(hi, std::max(lo, v));
}

int32_t Round(float v) {
    return SaturatingConvert::RoundToInt32(v);
}

int64_t Mod(int64_t v, int64_t m) {
    const int64_t r = v % m;
    return r < 0 ? r + m : r;
}

// Fills the weights, then the distances, which invert the land share: entry e holds the distance
// from a straight shore at which the share is e / 256, from 5 tiles out at entry 0 to -5 inland at
// entry 256.
void Build(Tables& t) {
    float sum = 0;
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            const float di = float(i) - 4.5f, dj = float(j) - 4.5f;
            const float w = std::exp(-(di * di + dj * dj) / 7.22f);
            t.weights[size_t(i * 10 + j)] = w;
            sum += w;
        }
    }
    for (float& w : t.weights) {
        w /= sum;
    }
    // Raised before the distances are filled, since LandShare looks at this flag; were it still
    // false, LandShare would go through Weights and Ready back into Build without end.
    t.built = true;
    // The land share of a straight shore k tiles into the window.
    std::array<float, 11> share{};
    for (int32_t k = 0; k <= 10; ++k) {
        bool fresh = true;
        // The window spans u from -5 to 4, so k = 0 leaves no water, k = 5 puts the shore through
        // the corner and k = 10 leaves no land.
        share[size_t(k)] = VesmarWaterMath::LandShare(
            [k](int32_t u, int32_t) { return u >= 5 - k ? VesmarWaterMath::Water : VesmarWaterMath::Land; },
            0, 0, fresh);
    }
    // Exactly all land and all water, whatever the float sum gives.
    share[0] = 1;
    share[10] = 0;
    for (int32_t e = 0; e <= 256; ++e) {
        const float b = float(e) / 256.0f;
        float d = 5;
        if (b >= share[0]) {
            d = -5;
        } else {
            for (int32_t j = 0; j < 10; ++j) {
                const float s0 = share[size_t(j)], s1 = share[size_t(j + 1)];
                if (s0 >= b && b >= s1) {
                    d = s0 - s1 < 0.000001f ? float(j - 5) : float(j - 5) + (s0 - b) / (s0 - s1);
                    break;
                }
            }
        }
        t.distances[size_t(e)] = d;
    }
}

Tables& Ready() {
    Tables& t = TableStore();
    if (!t.built) {
        Build(t);
    }
    return t;
}

} // namespace

void VesmarWaterMath::StaticInit() {
    Ready();
}

const std::array<float, 100>& VesmarWaterMath::Weights() {
    return Ready().weights;
}

const std::array<float, 257>& VesmarWaterMath::Distances() {
    return Ready().distances;
}

// Adds the weights of the land tiles from x - 5 to x + 4, and likewise in y. An unknown tile adds
// nothing, like water, but clears fresh. The flag is set on entry, so a caller that gathers
// several corners must combine the results itself.
float VesmarWaterMath::LandShare(const KindPredicate& kind, int32_t x, int32_t y, bool& fresh) {
    // The weights exist before the distance table asks for shares.
    const auto& weights = TableStore().built ? TableStore().weights : Weights();
    fresh = true;
    float sum = 0;
    for (int32_t i = 0; i < 10; ++i) {
        for (int32_t j = 0; j < 10; ++j) {
            const int32_t k = kind(x + j - 5, y + i - 5);
            if (k == Land) {
                sum += weights[size_t(i * 10 + j)];
            } else if (k == Unknown) {
                fresh = false;
            }
        }
    }
    return sum;
}

// Interpolates between two table entries. All land gives s = 256, index 255 and fraction 1, hence
// the last entry, -5, which the final clamp lifts to -1.
float VesmarWaterMath::ShoreDistance(const KindPredicate& kind, int32_t x, int32_t y, bool& fresh) {
    const auto& d = Distances();
    const float s = Clamp(LandShare(kind, x, y, fresh), 0, 1) * 256.0f;
    const int32_t i = std::min(int32_t(s), 255);
    const float v = d[size_t(i)] + (s - float(i)) * (d[size_t(i + 1)] - d[size_t(i)]);
    return Clamp(v, -1, 5);
}

// Spreads -1 to 5 over 64 steps: a distance of 3 gives 4 / 6 * 63 = 42, and ShoreOf turns 42 back
// into 3.
int32_t VesmarWaterMath::ShoreStep(float distance) {
    return Round((Clamp(distance, -1, 5) + 1) / 6 * 63);
}

float VesmarWaterMath::ShoreOf(int32_t step) {
    return float(std::clamp(step, 0, 63)) * 6 / 63 - 1;
}

// Walks from corner to corner, nearest first, for the largest shore distance within 6 corners. It
// stops once 2 is reached, because Still gives 0 from there on, so a result of 2 or more need not
// be the true maximum.
float VesmarWaterMath::Widest(const ShorePredicate& shoreOf, const WetPredicate& wet, int32_t x, int32_t y) {
    float best = shoreOf(x, y);
    if (best >= 2) {
        return best;
    }
    constexpr int32_t Side = 13, Centre = 6;
    std::array<bool, Side * Side> visited{};
    std::array<int32_t, Side * Side> queue{};
    int32_t head = 0, tail = 0;
    visited[size_t(Centre * Side + Centre)] = true;
    queue[size_t(tail++)] = Centre * Side + Centre;
    // East, west, south, north: the step and the two tiles beside the edge crossed (relative to
    // the corner left).
    struct Step {
        int32_t dx, dy, ax, ay, bx, by;
    };
    static constexpr Step Steps[4] = {
        {1, 0, 0, -1, 0, 0}, {-1, 0, -1, -1, -1, 0}, {0, 1, -1, 0, 0, 0}, {0, -1, -1, -1, 0, -1}};
    while (head < tail) {
        const int32_t cell = queue[size_t(head++)];
        const int32_t cx = cell % Side, cy = cell / Side;
        const int32_t X = x + cx - Centre, Y = y + cy - Centre;
        for (const Step& s : Steps) {
            const int32_t nx = cx + s.dx, ny = cy + s.dy;
            if (nx < 0 || ny < 0 || nx >= Side || ny >= Side || visited[size_t(ny * Side + nx)]) {
                continue;
            }
            // Dry tiles on both sides of an edge block it, so waters parted by land do not count
            // as one. The corner behind stays unmarked, as another route may reach it.
            if (wet(X + s.ax, Y + s.ay) == 0 && wet(X + s.bx, Y + s.by) == 0) {
                continue;
            }
            visited[size_t(ny * Side + nx)] = true;
            queue[size_t(tail++)] = ny * Side + nx;
            best = std::max(best, shoreOf(X + s.dx, Y + s.dy));
            if (best >= 2) {
                return best;
            }
        }
    }
    return best;
}

// Full stillness up to 0.8, none from 2, a smooth curve between: 1.4 gives t = 0.5 and a result of
// 0.5.
float VesmarWaterMath::Still(float widest) {
    const float t = Clamp((widest - 0.8f) / 1.2f, 0, 1);
    return 1 - t * t * (3 - 2 * t);
}

int32_t VesmarWaterMath::StillStep(float stillness) {
    return Round(Clamp(stillness, 0, 1) * 7);
}

// Joins base 64 digits, so a to d must be 0 to 63 or they spill into the next. The largest
// shorePack, 262143, is still exact in a float.
void VesmarWaterMath::PackShore(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, float& shorePack,
                                float& tilePack) {
    shorePack = float(a + 64 * b + 4096 * c);
    tilePack = float(64 * e + d);
}

float VesmarWaterMath::PackStill(int32_t a, int32_t b, int32_t c, int32_t d) {
    return float((a + 8 * b + 64 * c + 512 * d) * 512);
}

// Wraps negative coordinates too: (-1, -1) gives 63 + 64 * 63 = 4095.
float VesmarWaterMath::PackOrigin(int32_t x, int32_t y) {
    return float(Mod(x, 64) + 64 * Mod(y, 64));
}

// Ground at the level itself has depth 1; zero or less is dry. A positive depth is kept if dry
// ground stands within one tile (depth 1 or 2) or four tiles (deeper). Otherwise, or where the
// ground is None, the result is 60.
int32_t VesmarWaterMath::CornerDepth(const GroundPredicate& ground, int32_t level, int32_t x, int32_t y) {
    auto depthOver = [level](int32_t g) {
        return int32_t(std::clamp<int64_t>(int64_t(level) - g + 1, -60, 60));
    };
    const int32_t g = ground(x, y);
    if (g == None) {
        return 60;
    }
    const int32_t d = depthOver(g);
    if (d <= 0) {
        return d;
    }
    const int32_t r = d < 3 ? 1 : 4;
    for (int32_t i = 1; i <= r; ++i) {
        for (int32_t dy = -i; dy <= i; ++dy) {
            for (int32_t dx = -i; dx <= i; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != i) {
                    continue;
                }
                const int32_t g2 = ground(x + dx, y + dy);
                if (g2 != None && depthOver(g2) <= 0) {
                    return d;
                }
            }
        }
    }
    return 60;
}

// A corner passes when its flag is set or it lies at most 1 below z: with z = 5, a corner at 4
// passes and one at 3 needs the flag.
bool VesmarWaterMath::Held(int32_t z, int32_t c0, int32_t c1, int32_t c2, int32_t c3, bool h0, bool h1,
                           bool h2, bool h3) {
    if ((!h0 && z - c0 > 1) || (!h1 && z - c1 > 1) || (!h2 && z - c2 > 1)) {
        return false;
    }
    return h3 || z - c3 < 2;
}

// The highest of e to h is the level. It counts if one of a to d lies at least 2 below it and each
// lower one has the level in its own partner, a with e, b with f and so on. Values 0, 0, 5, 5 with
// partners 5, 5, None, None give 5; were f 4, the result would be None.
int32_t VesmarWaterMath::BankLevel(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f,
                                   int32_t g, int32_t h) {
    const int32_t l = std::max({e, f, g, h});
    if (l == None) {
        return None;
    }
    if (int64_t(l) - std::min({a, b, c, d}) <= 1) {
        return None;
    }
    if ((a < l && e != l) || (b < l && f != l) || (c < l && g != l) || (d < l && h != l)) {
        return None;
    }
    return l;
}

// Down selects the test: a drop of 6.6 from d0 to d3, or 3.3 on one side of the mean of d1 and d2.
// In the second case 8, 5, 4, 4 passes with 8 - 4.5 = 3.5.
bool VesmarWaterMath::BedBehind(int32_t d0, int32_t d1, int32_t d2, int32_t d3) {
    if (std::max({d0, d1, d2, d3}) >= 60) {
        return true;
    }
    if (VesmarLandFold::Down(d0, d1, d2, d3)) {
        return float(d0 - d3) >= 6.6f;
    }
    const float m = float(d1 + d2) / 2;
    return float(d0) - m >= 3.3f || m - float(d3) >= 3.3f;
}

// Compares the weighted mean brightness of one pixel in seven with 56.1, so grey 56 is dark and
// grey 57 is not. The sums stay scaled by 100, and no pixels count as dark.
bool VesmarWaterMath::DarkBed(const uint32_t* pixels, size_t count) {
    if (count == 0 || pixels == nullptr) {
        return true;
    }
    int64_t sum = 0, weighed = 0;
    for (size_t i = 0; i < count; i += 7) {
        const uint32_t p = pixels[i];
        sum += 30 * int64_t(p & 0xFF) + 59 * int64_t((p >> 8) & 0xFF) + 11 * int64_t((p >> 16) & 0xFF);
        ++weighed;
    }
    return sum < 5610 * weighed;
}

// On equal heights b wins only when it is low and a is not. Equal entries top each other, so this
// is no strict order for a sort.
bool VesmarWaterMath::Tops(int32_t aZ, bool aLow, int32_t bZ, bool bLow) {
    return aZ > bZ || (aZ == bZ && (aLow || !bLow));
}

float VesmarWaterMath::WindFor(int32_t type, int32_t count) {
    const float s = float(std::min(std::max(count, 0), 70)) / 70;
    switch (type) {
    case 0:
        return 0.45f + 0.25f * s;
    case 1:
        return 0.8f + 0.2f * s;
    case 2:
        return 0.22f;
    case 3:
        return 0.42f;
    default:
        return 0.32f;
    }
}

float VesmarWaterMath::WindTowards(float current, float target, float elapsed) {
    return VesmarSkyMath::Towards(current, target, std::max(0.0f, elapsed), 12000);
}

// Wrapped as an integer first, because a float would lose the milliseconds of a large count.
float VesmarWaterMath::Seconds(int64_t ms) {
    return float(Mod(ms, 64000)) / 1000;
}

// Gives each tile corner of the box the weighted share of hull among the 4 by 4 tiles around it.
// Rows hold width + 1 corners, and HullShareAt needs the same box to read them.
std::vector<float> VesmarWaterMath::HullShares(const ContainsPredicate& contains, int32_t minX, int32_t minY,
                                               int32_t width, int32_t height) {
    float kernel[4][4];
    float total = 0;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const float dr = float(r) - 1.5f, dc = float(c) - 1.5f;
            kernel[r][c] = std::exp((dr * dr + dc * dc) / -0.98f);
            total += kernel[r][c];
        }
    }
    std::vector<float> grid(size_t(std::max(0, width + 1)) * size_t(std::max(0, height + 1)));
    for (int32_t i = 0; i <= height; ++i) {
        for (int32_t k = 0; k <= width; ++k) {
            float value = 0;
            for (int32_t r = 0; r < 4; ++r) {
                for (int32_t c = 0; c < 4; ++c) {
                    if (contains(minX + k + c - 2, minY + i + r - 2)) {
                        value += kernel[r][c];
                    }
                }
            }
            grid[size_t(i * (width + 1) + k)] = value / total;
        }
    }
    return grid;
}

// Blends the four corners around the point, along x and then y. A point on or outside the border,
// a NaN or a grid too small for the box gives 0.
float VesmarWaterMath::HullShareAt(const std::vector<float>& grid, int32_t minX, int32_t minY, int32_t width,
                                   int32_t height, float x, float y) {
    const float lx = x - float(minX), ly = y - float(minY);
    if (!(lx > 0 && lx < float(width) && ly > 0 && ly < float(height)) ||
        grid.size() < size_t(width + 1) * size_t(height + 1)) {
        return 0;
    }
    const int32_t ix = std::min(int32_t(lx), width - 1), iy = std::min(int32_t(ly), height - 1);
    const float fx = lx - float(ix), fy = ly - float(iy);
    const size_t row = size_t(width + 1);
    const float a = grid[size_t(iy) * row + size_t(ix)], b = grid[size_t(iy) * row + size_t(ix + 1)];
    const float c = grid[size_t(iy + 1) * row + size_t(ix)], d = grid[size_t(iy + 1) * row + size_t(ix + 1)];
    const float top = a + (b - a) * fx, bottom = c + (d - c) * fx;
    return top + (bottom - top) * fy;
}

// An offset of 22 right and 22 down is one tile along x; 22 left and 22 down is one along y.
Platform::Vector2 VesmarWaterMath::TilesOf(float offsetX, float offsetY) {
    return {(offsetX + offsetY) / 44, (offsetY - offsetX) / 44};
}

// Eases the speed, in tiles per second, towards the latest movement, fully after 450 ms. From
// rest, one tile in 225 ms is 4.44, of which half is taken. A long gap or a jump resets it.
void VesmarWaterMath::BoatSpeed(float& vx, float& vy, float dx, float dy, float elapsed) {
    if (!(elapsed > 0)) {
        return;
    }
    if (elapsed > 1000 || std::abs(dx) > 2 || std::abs(dy) > 2) {
        vx = vy = 0;
        return;
    }
    const float k = std::min(1.0f, elapsed / 450);
    vx += (dx * 1000 / elapsed - vx) * k;
    vy += (dy * 1000 / elapsed - vy) * k;
}

float VesmarWaterMath::Smooth(float x) {
    const float t = Clamp(x, 0, 1);
    return t * t * (3 - 2 * t);
}

// The wake is 7 * s tiles long, and the first test keeps a zero s out of that division. The band
// widens with f and fades over its last quarter, beyond its edge and ahead of along = 0; well
// inside the edge it is dimmed to 0.58. The value across must be an unsigned distance from the
// centre line.
float VesmarWaterMath::WakeFoam(float along, float across, float half, float s) {
    if (s <= 0 || along <= -1.5f || along >= 7 * s) {
        return 0;
    }
    const float f = std::max(0.0f, along) / (7 * s);
    const float edge = half * (0.5f + 0.7f * f) + 0.2f;
    return (0.25f + 0.75f * (1 - f)) * (1 - Smooth((f - 0.75f) * 4)) * 0.5f * s *
           Smooth((edge + 0.9f - across) / 0.9f) * (0.58f + 0.42f * Smooth((across - edge + 1.4f) / 1.2f)) *
           Smooth((1.5f + along) / 1.5f);
}

// From u = 0.5 the hull share alone decides. Below, the strongest of the three foams counts,
// capped at 0.55; the rim alone climbs to 0.5 and meets the upper branch without a jump.
float VesmarWaterMath::BoatFoam(float u, float e, float w, float s) {
    s = Clamp(s, 0, 1);
    if (u >= 0.5f) {
        return std::min(1.0f, (u - 0.5f) * 2.2f + 0.5f);
    }
    const float g = 0.75f + 0.25f * s;
    const float rim = (Smooth((u - 0.3f) / 0.2f) * (1 - g) + g) * u;
    return std::min(0.55f, std::max(rim, std::max(0.9f * s * e, w)));
}

// A height of 40 gives 12 in full depth, from shore 1.4 on; at shore 0.6 half of that, 6, and at
// -0.2 or less nothing.
float VesmarWaterMath::SinkFor(float extentY, float shore) {
    const float t = Clamp((shore + 0.2f) / 1.6f, 0, 1);
    return float(Round(t * t * (3 - 2 * t) * Clamp(0.3f * extentY, 6, 22)));
}

float VesmarWaterMath::RingRadius(float extentX) {
    return Clamp(0.42f * extentX, 14, 36);
}

float VesmarWaterMath::Approach(float current, float target, float step) {
    step = std::max(0.0f, step);
    if (target > current) {
        return std::min(target, current + step);
    }
    return std::max(target, current - step);
}

bool VesmarWaterMath::RisesFromWater(uint16_t body) {
    switch (body) {
    case 16:
    case 77:
    case 144:
    case 145:
    case 150:
    case 151:
        return true;
    default:
        return false;
    }
}

bool VesmarWaterMath::FliesOverWater(uint16_t body) {
    switch (body) {
    case 5:
    case 6:
    case 13:
    case 22:
    case 26:
    case 30:
    case 39:
    case 58:
    case 73:
    case 74:
    case 128:
    case 164:
    case 165:
    case 317:
    case 574:
        return true;
    default:
        return false;
    }
}

// Returns a unit vector, with y stretched before the length is taken. Direction 2 goes from (1, 1)
// to (1, 1.613) to about (0.53, 0.85). Higher bits of the direction are dropped.
void VesmarWaterMath::ScreenWay(uint8_t direction, float& x, float& y) {
    static constexpr int8_t Ways[8][2] = {{1, -1}, {1, 0},  {1, 1},   {0, 1},
                                          {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
    const auto& w = Ways[direction & 7];
    const float vx = float(w[0]), vy = float(w[1]) / 0.62f;
    const float length = std::sqrt(vx * vx + vy * vy);
    x = vx / length;
    y = vy / length;
}

// Maps -1 to 0 and 1 to 63; zero falls between steps 31 and 32.
int32_t VesmarWaterMath::SignedStep(float v) {
    return Round((Clamp(v, -1, 1) * 0.5f + 0.5f) * 63);
}

int32_t VesmarWaterMath::UnitStep(float v) {
    return Round(Clamp(v, 0, 1) * 63);
}
