// VesmarWaterMath: the pure maths of the water: shore distance, stillness, depth, packing, wind, hulls and
// swimmers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/Vector2.h"

// The world is read only through the predicates passed in. The two tables are built by
// StaticInit (or on first use); main thread only.
class VesmarWaterMath {
public:
    // "No value" of the integer predicates and results.
    static constexpr int32_t None = std::numeric_limits<int32_t>::min();
    // Tile kinds of the predicates.
    static constexpr int32_t Land = 0;
    static constexpr int32_t Water = 1;
    static constexpr int32_t Unknown = 2;

    // Kind of tile (x, y): Land, Water (or a bank) or Unknown.
    using KindPredicate = std::function<int32_t(int32_t x, int32_t y)>;
    // Shore distance of corner (x, y) in tiles.
    using ShorePredicate = std::function<float(int32_t x, int32_t y)>;
    // Non-zero when tile (x, y) holds water.
    using WetPredicate = std::function<int32_t(int32_t x, int32_t y)>;
    // Dry land height of tile (x, y), or None.
    using GroundPredicate = std::function<int32_t(int32_t x, int32_t y)>;
    // Whether hull offset (x, y) is a tile of the hull.
    using ContainsPredicate = std::function<bool(int32_t x, int32_t y)>;

    static void StaticInit();
    static const std::array<float, 100>& Weights();
    static const std::array<float, 257>& Distances();

    // Shores, stillness and depth.
    static float LandShare(const KindPredicate& kind, int32_t x, int32_t y, bool& fresh);
    static float ShoreDistance(const KindPredicate& kind, int32_t x, int32_t y, bool& fresh);
    static int32_t ShoreStep(float distance);
    static float ShoreOf(int32_t step);
    // The predicates clear `fresh` themselves when they rest on unknown tiles.
    static float Widest(const ShorePredicate& shoreOf, const WetPredicate& wet, int32_t x, int32_t y);
    static float Still(float widest);
    static int32_t StillStep(float stillness);
    static void PackShore(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, float& shorePack,
                          float& tilePack);
    static float PackStill(int32_t a, int32_t b, int32_t c, int32_t d);
    static float PackOrigin(int32_t x, int32_t y);
    static int32_t CornerDepth(const GroundPredicate& ground, int32_t level, int32_t x, int32_t y);
    static bool Held(int32_t z, int32_t c0, int32_t c1, int32_t c2, int32_t c3, bool h0, bool h1, bool h2,
                     bool h3);
    static int32_t BankLevel(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g,
                             int32_t h);
    static bool BedBehind(int32_t d0, int32_t d1, int32_t d2, int32_t d3);
    // Pixels with red in the low byte.
    static bool DarkBed(const uint32_t* pixels, size_t count);
    static bool Tops(int32_t aZ, bool aLow, int32_t bZ, bool bLow);
    static float WindFor(int32_t type, int32_t count);
    static float WindTowards(float current, float target, float elapsed);
    // The water clock in seconds, repeating every 64 s.
    static float Seconds(int64_t ms);

    // Boats.
    static std::vector<float> HullShares(const ContainsPredicate& contains, int32_t minX, int32_t minY,
                                         int32_t width, int32_t height);
    static float HullShareAt(const std::vector<float>& grid, int32_t minX, int32_t minY, int32_t width,
                             int32_t height, float x, float y);
    static Platform::Vector2 TilesOf(float offsetX, float offsetY);
    static void BoatSpeed(float& vx, float& vy, float dx, float dy, float elapsed);
    static float WakeFoam(float along, float across, float half, float speed);
    static float BoatFoam(float hullShare, float bowShare, float wake, float speed);
    static float Smooth(float x);

    // Swimmers.
    static float SinkFor(float extentY, float shore);
    static float RingRadius(float extentX);
    static float Approach(float current, float target, float step);
    static bool RisesFromWater(uint16_t body);
    static bool FliesOverWater(uint16_t body);
    static void ScreenWay(uint8_t direction, float& x, float& y);
    static int32_t SignedStep(float v);
    static int32_t UnitStep(float v);
};
