// VesmarShadows: the object shadows queued during a frame, drawn in one stencilled pass.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/DepthStencilState.h"
#include "platform/Rectangle.h"
#include "platform/Vector2.h"

class EldmoorBatcher2D;

namespace Platform {
class Texture2D;
}

// The stencil marks every pixel a shadow has darkened, so overlapping shadows darken it once.
// One per game scene (its world passes hold it); main thread only.
class VesmarShadows {
public:
    static constexpr size_t InitialCapacity = 256;

    struct Entry {
        const Platform::Texture2D* texture = nullptr;
        // The sprite's top-left in the world target.
        Platform::Vector2 position;
        Platform::Rectangle region;
        bool mirrored = false;
        float depth = 0;
        // The share (0.2..1) of the full shadow length that is drawn.
        float reach = 1;
    };

    // Set only by the snapshot harness, for every scene: shadows are drawn at once instead of queued.
    static inline bool Immediate = false;

    // Depth test less-or-equal without writes; draws where the stencil is not 1 and sets it to 1.
    static const Platform::DepthStencilState& ShadowStencil();

    // Forgets the previous frame's entries.
    void Begin();
    void Add(EldmoorBatcher2D& batcher, const Platform::Texture2D& texture, const Platform::Rectangle& region,
             bool mirrored, Platform::Vector2 position, float depth, float reach);
    // Draws and empties the queue; a second pass in a frame draws only what came after the first.
    void Draw(EldmoorBatcher2D& batcher);

    int32_t get_Count() const { return count_; }
    // The shadows queued since Begin, drawn or not.
    int32_t get_ShadowsAdded() const { return added_; }
    // The queued entries in order.
    std::span<const Entry> get_Queue() const { return {queue_.data(), static_cast<size_t>(count_)}; }
    size_t get_Capacity() const { return queue_.size(); }

private:
    std::vector<Entry> queue_ = std::vector<Entry>(InitialCapacity);
    int32_t count_ = 0;
    int32_t added_ = 0;
};
