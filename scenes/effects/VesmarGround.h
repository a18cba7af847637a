// VesmarGround: weather traces on the land: damp patches, puddles with a rain sheen and snow cover,
// laid as translucent overlays from a small picture painted at first use.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Rectangle.h"

class EldmoorBatcher2D;
class Land;
class Map;
class Profile;
class World;
struct StaticTiles;

namespace Platform {
class Texture2D;
}

// Process-wide; main thread only. The game scene calls Begin once a frame before it walks the chunks,
// Collect for every visible land tile and Reset when it unloads; the render lists call Draw last among
// the world effects.
class VesmarGround {
public:
    static constexpr size_t InitialCapacity = 2048;
    static constexpr int32_t CellSide = 32;
    static constexpr int32_t PictureWidth = 16 * CellSide;
    static constexpr int32_t PictureHeight = 3 * CellSide;
    // Below these levels the pass does nothing.
    static constexpr float Threshold = 0.02f;

    // Set only by the snapshot harness: levels used in place of the real ones when 0 or more, and
    // the pass off.
    static inline float WetOverride = -1;
    static inline float SnowOverride = -1;
    static inline bool BenchOff = false;

    static void Begin(const Profile* profile, World& world);
    static void Collect(Land& land);
    static void Draw(EldmoorBatcher2D& batcher);
    // Levels and the last update and place forgotten; the arrival time stays.
    static void Reset();

    static float get_Wet() { return WetOverride >= 0 ? WetOverride : wet_; }
    static float get_Snow() { return SnowOverride >= 0 ? SnowOverride : snow_; }
    static bool get_Active() { return active_; }
    static bool get_Full() { return full_; }
    static bool get_Raining() { return raining_; }
    static float get_Intensity() { return intensity_; }
    static uint32_t get_Arrival() { return arrival_; }
    static std::span<Land* const> get_List() { return list_; }
    static const Platform::Texture2D* get_Picture() { return picture_.get(); }
    // Read by the snapshot harness's timing report.
    static int64_t get_CollectTime() { return collectTime_; }
    static int32_t get_Overlays() { return overlays_; }
    static int64_t get_DrawTime() { return drawTime_; }

    // Recomputes the tile's cover and thresholds.
    static void Look(Land& land);
    // Surface, roof, bridge or wet: the land under it gets no detail.
    static bool Covers(const StaticTiles& tileData);
    static Platform::Rectangle CellAt(int32_t column, int32_t row);
    // One overlay over the tile, its corners faded by the factors (top, right, left, bottom).
    static void Lay(EldmoorBatcher2D& batcher, const Land& land, int32_t column, int32_t row, float f0,
                    float f1, float f2, float f3);
    static void EnsurePicture(EldmoorBatcher2D& batcher);
    // The premultiplied colour (R, G, B, A) of a picture texel of cell (column j, row r).
    static std::array<float, 4> Texel(int32_t r, int32_t j, float u, float v, float q);

private:
    static std::vector<Land*> list_;
    static std::unique_ptr<Platform::Texture2D> picture_;
    static inline bool active_ = false;
    static inline bool full_ = false;
    static inline bool raining_ = false;
    static inline float wet_ = 0;
    static inline float snow_ = 0;
    static inline float intensity_ = 0;
    static inline uint32_t lastUpdate_ = 0;
    static inline uint32_t arrival_ = 0;
    static inline int32_t lastX_ = INT_MIN;
    static inline int32_t lastY_ = 0;
    static inline int32_t lastMap_ = -1;
    static inline World* world_ = nullptr;
    static inline const Map* map_ = nullptr;
    static inline int64_t collectTime_ = 0;
    static inline int32_t overlays_ = 0;
    static inline int64_t drawTime_ = 0;
};
