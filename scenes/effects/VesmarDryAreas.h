// VesmarDryAreas: keeps the sky's mist out of covered floor by lowering the light target's alpha there.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/BlendState.h"
#include "platform/Rectangle.h"
#include "scenes/effects/VesmarLightView.h"

class EldmoorBatcher2D;
class VesmarSky;

namespace Platform {
class Texture2D;
}

// Owned by the game scene; Draw runs once per frame inside its light pass. Main thread only.
class VesmarDryAreas {
public:
    static constexpr std::int32_t MaxCells = 512;
    static constexpr std::uint32_t CollectInterval = 500;
    static constexpr float FadeMs = 300;
    static constexpr std::int16_t NoFloor = -32768;
    // A ceiling must stand this far above the floor.
    static constexpr std::int32_t MinGap = 12;

    // A soft spot at an edge cell of a covered area; world pixels.
    struct DryPatch {
        std::int32_t X = 0;
        std::int32_t Y = 0;
        std::int32_t Lift = 0;
    };

    struct Statistics {
        std::int64_t nanoseconds = 0;
        std::int32_t sprites = 0;
        // Collections since the pass was made.
        std::uint64_t collections = 0;
    };

    // The scene's glow texture, made on demand.
    using GlowSource = std::function<const Platform::Texture2D*()>;

    // Over the scene's sky (its mist), which outlives the pass.
    explicit VesmarDryAreas(const VesmarSky& sky);

    // With the light target bound and the batcher begun.
    void Draw(EldmoorBatcher2D& batcher, const VesmarLightView& view, const GlowSource& glow);
    // Rebuilds the runs, patches and strips from the loaded chunks of the view.
    void Collect(const VesmarLightView& view);
    bool Wanted(const VesmarLightView& view) const;
    // Whether the lists of the last collection hold anything.
    bool HasLists() const { return DryRunCount > 0 || DryPatchCount > 0 || DryStripCount > 0; }

    std::vector<Platform::Rectangle> DryRuns = std::vector<Platform::Rectangle>(64);
    std::int32_t DryRunCount = 0;
    std::vector<DryPatch> DryPatches = std::vector<DryPatch>(128);
    std::int32_t DryPatchCount = 0;
    std::vector<Platform::Rectangle> DryStrips = std::vector<Platform::Rectangle>(64);
    std::int32_t DryStripCount = 0;
    std::vector<std::int16_t> DryFloor;
    std::vector<std::uint8_t> DryGap;
    std::vector<std::uint8_t> DryInner;
    float DryFade = 0;
    std::uint32_t DryFadeTime = 0;
    std::uint32_t DryCollectTime = 0;
    // The lowest int: the first wanted frame collects.
    std::int32_t DryLastMaxZ = INT_MIN;
    bool DryLastNoDrawRoofs = false;
    std::int32_t DryLastTileMinX = 0;
    std::int32_t DryLastTileMinY = 0;
    std::int32_t DryLastTileMaxX = 0;
    std::int32_t DryLastTileMaxY = 0;

    // Alpha only: the target's alpha times (1 - a).
    Platform::BlendState DryFirst;
    // Alpha only: the target's alpha becomes a.
    Platform::BlendState DrySecond;

    Statistics Stats;

private:
    const VesmarSky& sky_;

    void Empty();
    void Drawn(EldmoorBatcher2D& batcher, const VesmarLightView& view, const GlowSource& glow);
};
