// MouseWheelEventArgs: the event datum of a wheel turn.
#pragma once

#include "ui/MouseEventType.h"

class MouseWheelEventArgs {
public:
    // Only the three wheel values; any other fails with "Wrong scroll direction: <value>".
    explicit MouseWheelEventArgs(MouseEventType direction);

    MouseEventType Direction;
};
