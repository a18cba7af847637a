// MouseEventArgs: the event datum of a mouse press, release, hover or drag, relative to the control.
#pragma once

#include <cstdint>

#include "base/enums/MouseButtonType.h"
#include "ui/ButtonState.h"

struct MouseEventArgs {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    MouseButtonType Button = MouseButtonType::None;
    ::ButtonState ButtonState = ::ButtonState::Released;
};
