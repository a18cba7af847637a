// Pointer: where the mouse pointer is, and the mouse capture.
#pragma once

#include "platform/Vector2.h"

namespace Platform {

class Pointer {
public:
    // Relative to the window that has the mouse focus, in window units.
    static Vector2 InWindow();
    // On the desktop.
    static Vector2 OnDesktop();
    // While captured, presses and releases outside the window still arrive; false when the video
    // driver cannot capture.
    static bool Capture(bool on);
};

} // namespace Platform
