// ButtonState: whether a mouse event's button went down or up.
#pragma once

#include <cstdint>

enum class ButtonState : std::int32_t {
    Released = 0,
    Pressed = 1,
};
