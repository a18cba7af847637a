// VesmarCliff: steep stretched bank tiles drawn in mirrored bands so that their texture is not smeared.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class EldmoorBatcher2D;
class Land;
class VesmarWater;
class World;

// One per game scene (its world passes hold it); main thread only. The scene clears the list at the
// start of a frame and offers
// every visible land tile to Collect after the water has looked at it; the render lists call Draw
// right after the land lists.
class VesmarCliff {
public:
    // Over the scene's water, which outlives it: no cliff while its level is 0.
    explicit VesmarCliff(const VesmarWater& water) : water_(water) {}

    static constexpr size_t InitialCapacity = 256;
    static constexpr uint32_t TextureIds = 16384;
    // Plainness bits: examined, uniform along the texture's first axis, along its second.
    static constexpr uint8_t Examined = 1;
    static constexpr uint8_t PlainFirst = 2;
    static constexpr uint8_t PlainSecond = 4;

    struct Drop {
        int32_t d0 = 0;
        int32_t d1 = 0;
        int32_t d2 = 0;
        int32_t d3 = 0;
    };

    // Set only by the snapshot harness, for every scene: no cliff is collected.
    static inline bool BenchOff = false;

    void Clear();
    // True when the tile is taken as a cliff; its chunk-mesh quad then stays hidden this frame.
    bool Collect(Land& land);
    // The collected tiles in collection order; the list stays until the next Clear.
    void Draw(EldmoorBatcher2D& batcher);

    // The plainness byte of a texture map, examined once per id and scene; ids beyond the table give 1.
    uint8_t TextureOf(World& world, uint32_t textureId);
    // Corner drops in height units: d0, d1 along the texture's first axis, d2, d3 along its second.
    static Drop Drops(const Land& land);

    std::span<Land* const> get_List() const { return list_; }
    // Read by the snapshot harness's timing report.
    int32_t get_CollectedCount() const { return collectedCount_; }
    int32_t get_PartsDrawn() const { return partsDrawn_; }
    int64_t get_DrawTime() const { return drawTime_; }

    // Forgets the frame's list, the plainness cache and the statistics.
    void Reset();

private:
    const VesmarWater& water_;
    std::vector<Land*> list_ = [] {
        std::vector<Land*> list;
        list.reserve(InitialCapacity);
        return list;
    }();
    std::vector<uint8_t> plainness_ = std::vector<uint8_t>(TextureIds);
    int32_t collectedCount_ = 0;
    int32_t partsDrawn_ = 0;
    int64_t drawTime_ = 0;
};
