// VesmarTrees: the trees of a frame, swaying in the wind, drawn in one pass after the shadows.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Rectangle.h"
#include "platform/Vector2.h"

class EldmoorBatcher2D;
class Profile;
class World;

namespace Platform {
class Texture2D;
}

// Neighbouring trees move alike as the noise field drifts over the map. Process-wide; main thread only.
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

    // Set only by the snapshot harness: the pass off, and a clock in place of the frame clock
    // when 0 or more.
    static inline bool BenchOff = false;
    static inline int64_t ClockOverride = -1;

    // Per frame, before the chunks are walked: whether the pass runs, the wind and the clock.
    static void Begin(const Profile* profile, const World& world);
    // Queues a tree; returns its phase.
    static int32_t Add(const Platform::Texture2D& texture, const Platform::Rectangle& region, int32_t tileX,
                       int32_t tileY, Platform::Vector2 position, Platform::Vector2 hueVector, float alpha,
                       float depth);
    // Draws and empties the queue; unmoved sprites when the effect has no sway technique.
    static void Draw(EldmoorBatcher2D& batcher);

    static bool get_Active() { return active_; }
    static float get_Wind() { return wind_; }
    static int64_t get_Clock() { return clock_; }
    static std::span<const Entry> get_Queue() { return {queue_.data(), static_cast<size_t>(count_)}; }
    static size_t get_Capacity() { return queue_.size(); }
    // Read by the snapshot harness's timing report.
    static int32_t get_TreesLastFrame() { return treesLastFrame_; }
    static int32_t get_TreesAdded() { return treesAdded_; }

private:
    static std::vector<Entry> queue_;
    static inline int32_t count_ = 0;
    static inline bool active_ = false;
    static inline float wind_ = 0;
    static inline int64_t clock_ = 0;
    static inline int32_t treesLastFrame_ = 0;
    static inline int32_t treesAdded_ = 0;
};

inline std::vector<VesmarTrees::Entry> VesmarTrees::queue_(VesmarTrees::InitialCapacity);
