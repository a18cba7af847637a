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
class VesmarSky;
class World;
struct StaticTiles;

namespace Platform {
class Texture2D;
}

// One per game scene (its world passes hold it); main thread only. The scene calls Begin once a frame
// before it walks the chunks,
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

    // Set only by the snapshot harness, for every scene: levels used in place of the real ones when 0
    // or more, and the pass off.
    static inline float WetOverride = -1;
    static inline float SnowOverride = -1;
    static inline bool BenchOff = false;

    // Over the scene's sky (whether the player is underground), which outlives it.
    explicit VesmarGround(const VesmarSky& sky);
    ~VesmarGround();
    VesmarGround(const VesmarGround&) = delete;
    VesmarGround& operator=(const VesmarGround&) = delete;

    void Begin(const Profile* profile, World& world);
    void Collect(Land& land);
    void Draw(EldmoorBatcher2D& batcher);
    // Levels and the last update and place forgotten; the arrival time stays.
    void Reset();

    float get_Wet() const { return WetOverride >= 0 ? WetOverride : wet_; }
    float get_Snow() const { return SnowOverride >= 0 ? SnowOverride : snow_; }
    bool get_Active() const { return active_; }
    bool get_Full() const { return full_; }
    bool get_Raining() const { return raining_; }
    float get_Intensity() const { return intensity_; }
    uint32_t get_Arrival() const { return arrival_; }
    std::span<Land* const> get_List() const { return list_; }
    const Platform::Texture2D* get_Picture() const { return picture_.get(); }
    // Read by the snapshot harness's timing report.
    int64_t get_CollectTime() const { return collectTime_; }
    int32_t get_Overlays() const { return overlays_; }
    int64_t get_DrawTime() const { return drawTime_; }

    // Recomputes the tile's cover and thresholds.
    void Look(Land& land);
    // Surface, roof, bridge or wet: the land under it gets no detail.
    static bool Covers(const StaticTiles& tileData);
    static Platform::Rectangle CellAt(int32_t column, int32_t row);
    // One overlay over the tile, its corners faded by the factors (top, right, left, bottom).
    void Lay(EldmoorBatcher2D& batcher, const Land& land, int32_t column, int32_t row, float f0, float f1,
             float f2, float f3);
    void EnsurePicture(EldmoorBatcher2D& batcher);
    // The premultiplied colour (R, G, B, A) of a picture texel of cell (column j, row r).
    static std::array<float, 4> Texel(int32_t r, int32_t j, float u, float v, float q);

private:
    const VesmarSky& sky_;
    std::vector<Land*> list_ = [] {
        std::vector<Land*> list;
        list.reserve(InitialCapacity);
        return list;
    }();
    std::unique_ptr<Platform::Texture2D> picture_;
    bool active_ = false;
    bool full_ = false;
    bool raining_ = false;
    float wet_ = 0;
    float snow_ = 0;
    float intensity_ = 0;
    uint32_t lastUpdate_ = 0;
    uint32_t arrival_ = 0;
    int32_t lastX_ = INT_MIN;
    int32_t lastY_ = 0;
    int32_t lastMap_ = -1;
    World* world_ = nullptr;
    const Map* map_ = nullptr;
    int64_t collectTime_ = 0;
    int32_t overlays_ = 0;
    int64_t drawTime_ = 0;
};
