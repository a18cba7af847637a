// LockedFeatures: the feature flags of packet 0xB9.
#pragma once

#include <cstdint>

struct LockedFeatures {
    std::uint32_t Flags = 0;
};
