// The promise of every frame read: whole frames or empty ones, within one read's texel budget.
#pragma once

#include "base/animations/AnimationsLoader.h"
#include "support/FuzzCheck.h"

#include <cstdint>
#include <span>

namespace Fuzz {

// Takes the frames of one read together with the stored size of that same read, since the budget
// is worked out from that size.
inline void CheckFrames(std::span<const FrameInfo> frames, std::size_t storedBytes) {
    std::int64_t texels = 0;
    for (const FrameInfo& frame : frames) {
        // An empty frame is a valid result; its width and height are not looked at.
        if (frame.Pixels.empty())
            continue;
        // HasSize is asked before the product is used, and both sides are widened before
        // multiplying. A 44 x 60 frame must hold 2640 pixels.
        Require(frame.HasSize() && frame.Pixels.size() == static_cast<std::size_t>(frame.Width) *
                                                              static_cast<std::size_t>(frame.Height),
                "a frame with pixels holds width x height of them");
        Require(static_cast<std::int64_t>(frame.Pixels.size()) <= AnimationsLoader::MaxFrameTexels,
                "no frame is larger than the largest frame");
        texels += static_cast<std::int64_t>(frame.Pixels.size());
    }
    Require(texels <= AnimationsLoader::DecodeTexelBudget(storedBytes),
            "one read stays within its texel budget");
}

} // namespace Fuzz
