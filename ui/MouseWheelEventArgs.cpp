// MouseWheelEventArgs: the event datum of a wheel turn.
#include "ui/MouseWheelEventArgs.h"

#include <stdexcept>
#include <string>

// Direction is set before the switch, but a throw here ends construction, so it never yields an
// object holding Move (0), Down (1) or Up (2).
MouseWheelEventArgs::MouseWheelEventArgs(MouseEventType direction) : Direction(direction) {
    switch (direction) {
    case MouseEventType::WheelScroll:
    case MouseEventType::WheelScrollUp:
    case MouseEventType::WheelScrollDown:
        return;
    default:
        throw std::runtime_error("Wrong scroll direction: " + std::to_string(static_cast<int>(direction)));
    }
}
