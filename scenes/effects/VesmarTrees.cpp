// VesmarTrees: the trees of a frame, swaying in the wind, drawn in one pass after the shadows.
#include "scenes/effects/VesmarTrees.h"

#include <algorithm>

#include "config/FrameClock.h"
#include "config/Profile.h"
#include "game/World.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "scenes/effects/VesmarSky.h"
#include "scenes/effects/VesmarTreeMath.h"

// Must run before the frame's first Add, since it empties the queue and fixes the wind and time
// that all trees of the frame share.
void VesmarTrees::Begin(const Profile* profile, const World& world) {
    treesLastFrame_ = treesAdded_;
    treesAdded_ = 0;
    // Entries still queued (no pass drew them) drop their textures.
    for (int32_t i = 0; i < count_; ++i) {
        queue_[static_cast<size_t>(i)].texture = nullptr;
    }
    count_ = 0;
    active_ = profile != nullptr && world.Player != nullptr && profile->VesmarTreeSway && !BenchOff &&
              !VesmarSky::Bench.off && !sky_.get_Underground();
    if (active_) {
        // A full squall adds 0.25 to the wind, and the sum stops at 1. Wind and clock keep their
        // old values while the sway is inactive.
        wind_ = std::clamp(sky_.get_Squall() * 0.25f + sky_.get_Wind(), 0.0f, 1.0f);
        clock_ = ClockOverride >= 0 ? ClockOverride : static_cast<int64_t>(FrameClock::Now);
    }
}

// Queues the tree and returns its phase; nothing is drawn until Draw. Only the texture's address
// is kept, so the texture must stay alive until then. active_ is not tested here.
int32_t VesmarTrees::Add(const Platform::Texture2D& texture, const Platform::Rectangle& region, int32_t tileX,
                         int32_t tileY, Platform::Vector2 position, Platform::Vector2 hueVector, float alpha,
                         float depth) {
    const double t = static_cast<double>(clock_) * 0.001;
    const float strength = VesmarTreeMath::Air(tileX, tileY, t, wind_);
    const float bend = VesmarTreeMath::Bend(tileX, tileY, t, strength);
    const int32_t phase = VesmarTreeMath::Step(tileX, tileY);
    // Doubling keeps repeated growth rare, but it needs a queue that starts with at least one
    // entry.
    if (static_cast<size_t>(count_) == queue_.size()) {
        queue_.resize(queue_.size() * 2);
    }
    queue_[static_cast<size_t>(count_)] = {&texture, position, region, hueVector, alpha,
                                           depth,    strength, bend,   phase};
    ++count_;
    ++treesAdded_;
    return phase;
}

// Draws in the order of the Add calls and leaves the queue empty, so a second call in the same
// frame does nothing.
void VesmarTrees::Draw(EldmoorBatcher2D& batcher) {
    if (count_ == 0) {
        return;
    }
    // Without a sway effect the trees are still drawn, only unmoving. The answer is read once so
    // that BeginSway and EndSway stay paired.
    const bool sway = batcher.Effect().get_HasSway();
    if (sway) {
        batcher.BeginSway(VesmarTreeMath::Clock(clock_));
    }
    for (int32_t i = 0; i < count_; ++i) {
        Entry& e = queue_[static_cast<size_t>(i)];
        const Platform::Vector3 hue{e.hue.x, e.hue.y, e.alpha};
        if (sway) {
            batcher.DrawSway(*e.texture, e.region, e.phase, e.position, hue, e.depth, e.bend, e.strength);
        } else {
            batcher.Draw(*e.texture, e.position, hue, e.depth, e.region);
        }
        // Clears the pointer so that the reused slot does not hold on to a texture after the
        // frame.
        e.texture = nullptr;
    }
    if (sway) {
        batcher.EndSway();
    }
    count_ = 0;
}
