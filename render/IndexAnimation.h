// IndexAnimation: the animation cache's record of one body: its stored frame blocks and decoded rows.
#pragma once

#include "base/animations/AnimationDirection.h"
#include "base/animations/AnimationFlags.h"
#include "base/animations/AnimationGroupsType.h"
#include "render/AnimationFrameInfo.h"

#include <array>
#include <cstdint>
#include <vector>

struct IndexAnimation {
    static constexpr std::int32_t RowCount = 5;

    // One direction row of a group: where its frames are stored and, once read, the frames.
    struct Row {
        AnimationDirection entry;
        // Read once; a row without frames stays empty for good.
        bool read = false;
        std::vector<AnimationFrameInfo> frames;
    };
    // Animation files store each row apart; packed files store the group once, in every row's entry.
    struct Group {
        std::array<Row, RowCount> rows;
    };

    // Unknown until the record is filled from the loader.
    AnimationGroupsType type = AnimationGroupsType::Unknown;
    bool filled = false;
    // 0 is the first animation file.
    std::int32_t fileIndex = 0;
    AnimationFlags flags = AnimationFlags::None;
    // The hue that the body's conversion gives.
    std::uint16_t hue = 0;
    std::vector<Group> groups;

    bool IsPacked() const { return HasFlag(flags, AnimationFlags::UseEopAnimation); }
};
