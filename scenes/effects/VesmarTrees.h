// VesmarTrees: the trees of a frame, swaying in the wind, drawn in one pass after the shadows.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Rectangle.h"
#include "platform/Vector2.h"

class EldmoorBatcher2D;
class Profile;
class VesmarSky;
class World;

namespace Platform {
class Texture2D;
}

// Neighbouring trees move alike as the noise field drifts over the map. One per game scene (its
// world passes hold it); main thread only.
class VesmarTrees {
public:
    static constexpr size_t InitialCapacity = 256;

    struct Entry {
        const Platform::Texture2D* texture = nullptr;
        Platform::Vector2 position;
        Platform::Rectangle region;
        // Hue index and hue mode.
        Platform::Vector2 hue;
        float alpha = 1;
        float depth = 0;
        float strength = 0;
        float bend = 0;
        int32_t phase = 0;
    };

    // Set only by the snapshot harness, for every scene: the pass off, and a clock in place of the
    // frame clock when 0 or more.
    static inline bool BenchOff = false;
    static inline int64_t ClockOverride = -1;

    // Over the scene's sky (its squall, wind and whether the player is underground), which outlives it.
    explicit VesmarTrees(const VesmarSky& sky) : sky_(sky) {}

    // Per frame, before the chunks are walked: whether the pass runs, the wind and the clock.
    void Begin(const Profile* profile, const World& world);
    // Queues a tree; returns its phase.
    int32_t Add(const Platform::Texture2D& texture, const Platform::Rectangle& region, int32_t tileX,
                int32_t tileY, Platform::Vector2 position, Platform::Vector2 hueVector, float alpha,
                float depth);
    // Draws and empties the queue; unmoved sprites when the effect has no sway technique.
    void Draw(EldmoorBatcher2D& batcher);

    bool get_Active() const { return active_; }
    float get_Wind() const { return wind_; }
    int64_t get_Clock() const { return clock_; }
    std::span<const Entry> get_Queue() const { return {queue_.data(), static_cast<size_t>(count_)}; }
    size_t get_Capacity() const { return queue_.size(); }
    // Read by the snapshot harness's timing report.
    int32_t get_TreesLastFrame() const { return treesLastFrame_; }
    int32_t get_TreesAdded() const { return treesAdded_; }

private:
    const VesmarSky& sky_;
    std::vector<Entry> queue_ = std::vector<Entry>(InitialCapacity);
    int32_t count_ = 0;
    bool active_ = false;
    float wind_ = 0;
    int64_t clock_ = 0;
    int32_t treesLastFrame_ = 0;
    int32_t treesAdded_ = 0;
};
