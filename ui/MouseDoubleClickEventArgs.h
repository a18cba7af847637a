// MouseDoubleClickEventArgs: the event datum of a double click; a handler sets Result when it took it.
#pragma once

#include <cstdint>

#include "base/enums/MouseButtonType.h"

struct MouseDoubleClickEventArgs {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    MouseButtonType Button = MouseButtonType::None;
    bool Result = false;
};
