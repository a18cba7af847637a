// Animations: the cache of animation frames by body, action and direction row, in atlas pages with hit masks.
//
// A body's record is filled from the loader the first time the body is asked
// for; a direction row is decoded the first time it is asked for and kept for
// the run. Hit masks are keyed by Key().
#pragma once

#include "render/AnimationFrameInfo.h"
#include "render/IndexAnimation.h"
#include "render/PixelPicker.h"
#include "render/TextureAtlas.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class AnimationsLoader;

namespace Platform {
class GraphicsDevice;
}

class Animations {
public:
    static constexpr std::int32_t PageSize = 4096;
    static constexpr std::size_t InitialBodies = 2048;
    static constexpr std::uint8_t MaxActions = 80;
    static constexpr std::uint8_t NoFrameOverride = 255;

    Animations(AnimationsLoader& loader, Platform::GraphicsDevice& device);

    // The frames of one direction row (possibly none). `hue` gets the body's replacement hue and
    // `packed` whether the frames come from packed animation files. With `restricting`, only
    // people and equipment give frames; `corpse` replaces the body through the corpse table.
    std::span<const AnimationFrameInfo> GetAnimationFrames(std::uint16_t body, std::uint8_t action,
                                                           std::uint8_t row, std::uint16_t& hue, bool& packed,
                                                           bool restricting = false, bool corpse = false);
    // Centre and size of a frame (the override unless it is 255, else the animation index) of the
    // row that the direction folds to; (0, 0, 0, 100 mounted or 60) when there is none.
    void GetAnimationDimensions(std::uint8_t animationIndex, std::uint16_t body, std::uint8_t direction,
                                std::uint8_t action, bool mounted, std::uint8_t frameOverride,
                                std::int32_t& centerX, std::int32_t& centerY, std::int32_t& width,
                                std::int32_t& height);
    // Whether pixel (x, y) of that frame is opaque, after the body's conversion.
    bool PixelCheck(std::uint16_t body, std::uint8_t action, std::uint8_t row, bool packed,
                    std::uint16_t frame, std::int32_t x, std::int32_t y);
    // Replaces a body of the first animation file (not packed) through the body or corpse table.
    void ConvertBodyIfNeeded(std::uint16_t& body, bool corpse = false);
    // Whether row 0 of the action has a first frame with a texture; false for a body beyond the
    // table or an action from 80 up.
    bool AnimationExists(std::uint16_t body, std::uint8_t action, bool restricting = false);
    // The body's record, made and filled on first use (the table grows to hold the body); `hue`
    // gets the hue of the body's conversion. Records stay where they are for the run.
    IndexAnimation* GetIndexAnim(std::uint16_t body, std::uint16_t& hue);

    // The hit-mask key of a frame: body, frame number, action, direction row and the packed flag.
    static constexpr std::uint64_t Key(std::uint16_t body, std::uint16_t frame, std::uint8_t action,
                                       std::uint8_t row, bool packed) {
        return static_cast<std::uint64_t>(body) | static_cast<std::uint64_t>(frame) << 16 |
               static_cast<std::uint64_t>(action) << 32 | static_cast<std::uint64_t>(row) << 40 |
               (packed ? 1ull << 48 : 0ull);
    }
    // The stored row of a direction: 3 -> 0, 2 and 4 -> 1, 1 and 5 -> 2, 0 and 6 -> 3, 7 -> 4;
    // a direction above 7 is taken as the row itself.
    static std::uint8_t DirectionToRow(std::uint8_t direction);

    PixelPicker& get_Picker() { return picker_; }
    const PixelPicker& get_Picker() const { return picker_; }
    TextureAtlas& get_Atlas() { return atlas_; }
    std::size_t get_BodyCount() const { return bodies_.size(); }

private:
    void Fill(std::uint16_t body, IndexAnimation& record);
    void ReadRow(std::uint16_t body, std::uint8_t action, std::uint8_t row, const IndexAnimation& record,
                 IndexAnimation::Row& slot);

    AnimationsLoader& loader_;
    TextureAtlas atlas_;
    PixelPicker picker_;
    std::vector<std::unique_ptr<IndexAnimation>> bodies_;
};
