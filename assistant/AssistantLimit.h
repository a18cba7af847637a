// AssistantLimit: the shard's limit on one action kind: how many in a window, and the least gap.
#pragma once

#include <cstdint>
#include <string>

struct AssistantLimit {
    std::uint8_t Action = 0;
    // At most this many actions within WindowMs.
    std::uint32_t Max = 0;
    std::int32_t WindowMs = 0;
    // The least time between two actions of the kind.
    std::int32_t MinGapMs = 0;

    bool HasRate() const { return Max != 0 && WindowMs > 0; }
    bool HasGap() const { return MinGapMs > 0; }

    friend bool operator==(const AssistantLimit&, const AssistantLimit&) = default;
    // "AssistantLimit { Action = 5, Max = 0, ..., HasRate = False, HasGap = True }"
    std::string ToString() const;
};
