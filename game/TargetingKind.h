// TargetingKind: the kinds of pick that the target cursor opens.
#pragma once

#include <cstdint>

enum class TargetingKind : std::int32_t {
    None = -1,
    ServerObject = 0,
    ServerPosition = 1,
    MultiPlacement = 2,
    ClientSide = 3,
    GrabItem = 4,
    SetGrabBag = 5,
    HueCommand = 6,
    IgnorePlayer = 7,
    Callback = 8,
};
