// VesmarWallShading: keeps lights and glows from shining through roofs, upper floors and walls by drawing
// them through a mask in the light target's alpha.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/BlendState.h"
#include "platform/Rectangle.h"
#include "platform/Vector2.h"
#include "scenes/effects/ShadeGroup.h"
#include "scenes/effects/ShadeJob.h"
#include "scenes/effects/ShadeList.h"
#include "scenes/effects/VesmarLightView.h"

class EldmoorBatcher2D;
class ITextureCaches;
class VesmarSky;

namespace Platform {
class Texture2D;
}

// Owned by the game scene; AddShade and DrawShades run inside its light pass with the light target bound
// and the batcher begun. Main thread only.
class VesmarWallShading {
public:
    static constexpr std::uint32_t RefreshMs = 500;
    static constexpr std::uint32_t SweepMs = 4000;
    static constexpr std::uint32_t UnusedMs = 2000;
    // A new list counts as collected this long ago, so that it collects at once.
    static constexpr std::uint32_t NewListAge = 1512;
    static constexpr std::size_t MaxGroups = 32;
    static constexpr float Dark = 0.005098039f;

    struct Statistics {
        std::int64_t addNanoseconds = 0;
        std::int64_t drawNanoseconds = 0;
        std::int32_t sprites = 0;
        // Collections since the pass was made.
        std::uint64_t collections = 0;
    };

    // Draws light `index` (squared alpha when asked) with the batcher's current state.
    using LightDrawer = std::function<void(std::int32_t index, bool squared)>;

    // Over the scene's sky (its ambient light and detail), which outlives the pass.
    explicit VesmarWallShading(const VesmarSky& sky);
    ~VesmarWallShading();

    // A light (index >= 0) or glow (~index); true when DrawShades will draw it. Draw X and Y are the light's
    // centre in view pixels.
    bool AddShade(const VesmarLightView& view, std::int32_t index, std::uint16_t tileX, std::uint16_t tileY,
                  std::int8_t z, std::int32_t drawX, float stepX, float stepY, std::int32_t drawY,
                  std::int32_t halfWidth, std::int32_t halfHeight);
    // Draws this frame's jobs and empties the job list.
    void DrawShades(EldmoorBatcher2D& batcher, const VesmarLightView& view, bool glows,
                    const LightDrawer& drawLight);

    void CollectShade(const VesmarLightView& view, ShadeList& list, std::int32_t x, std::int32_t y,
                      std::int32_t z, std::int32_t halfWidth, std::int32_t halfHeight, bool glow);
    void CollectWalls(const VesmarLightView& view, ShadeList& list, std::int32_t x, std::int32_t y,
                      std::int32_t floor, std::int32_t halfWidth, std::int32_t halfHeight);
    // From the art's pixels, cached for this pass (its scene's art); 0 when the art cannot be read.
    std::uint8_t WallEdgesOf(ITextureCaches& textures, std::uint16_t graphic);
    static bool HasWalls(const ShadeList& list);
    bool ShadeSelected(std::int32_t job, std::int32_t level, std::int32_t wallJob) const;
    // The marked rectangle in view pixels.
    Platform::Rectangle MarkShades(EldmoorBatcher2D& batcher, const VesmarLightView& view, std::int32_t level,
                                   bool glows, std::int32_t wallJob);
    Platform::Rectangle MarkWalls(EldmoorBatcher2D& batcher, const VesmarLightView& view, const ShadeJob& job,
                                  std::int32_t minX, std::int32_t minY, std::int32_t maxX, std::int32_t maxY);

    std::unordered_map<std::uint64_t, std::unique_ptr<ShadeList>> ShadeLists;
    std::vector<std::uint64_t> ShadeDropKeys;
    std::uint32_t ShadeSweepTime = 0;
    std::vector<ShadeJob> ShadeJobs = std::vector<ShadeJob>(64);
    std::int32_t ShadeJobCount = 0;
    std::unordered_set<std::int32_t> ShadeNearTiles;
    std::unordered_map<std::int32_t, std::unique_ptr<ShadeGroup>> ShadeGroups;
    std::unordered_set<std::uint64_t> ShadeSeen;
    std::vector<std::uint32_t> WallRunsA = std::vector<std::uint32_t>(64);
    std::vector<std::uint32_t> WallRunsB = std::vector<std::uint32_t>(64);
    std::unique_ptr<Platform::Texture2D> AmbientTexture;
    std::uint32_t AmbientColor = 0;
    // The wall edges of each static graphic, read once from its art.
    std::unordered_map<std::uint16_t, std::uint8_t> WallEdges;

    Platform::BlendState ShadeMask;
    Platform::BlendState ShadeLit;
    Platform::BlendState ShadeColour;
    Platform::BlendState ShadeBlend;
    Platform::BlendState ShadeReset;

    Statistics Stats;

private:
    const VesmarSky& sky_;

    void PaintAmbient(EldmoorBatcher2D& batcher, const Platform::Rectangle& rect);
};
