// MouseEventType: the event numbers of the mouse handlers.
#pragma once

#include <cstdint>

enum class MouseEventType : std::int32_t {
    Move = 0,
    Down = 1,
    Up = 2,
    WheelScroll = 3,
    WheelScrollUp = 4,
    WheelScrollDown = 5,
};
