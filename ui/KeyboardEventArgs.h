// KeyboardEventArgs: the event datum of a key press or release (platform key code and modifier bits).
#pragma once

#include <cstdint>

struct KeyboardEventArgs {
    enum Kind : std::int32_t { Down = 0, Up = 1 };

    std::int32_t Key = 0;
    std::uint16_t Mod = 0;
    Kind KeyboardEvent = Down;
};
