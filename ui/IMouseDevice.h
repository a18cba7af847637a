// IMouseDevice: where Mouse reads the pointer and the window's geometry, and turns capture on and off.
#pragma once

#include <cstdint>

#include "platform/Point.h"
#include "platform/Vector2.h"

class IMouseDevice {
public:
    // The window and its back buffer as the pointer is scaled against them.
    struct Screen {
        // The window's position on the desktop and its client size, in window units.
        Platform::Point windowPosition;
        std::int32_t windowWidth = 0;
        std::int32_t windowHeight = 0;
        std::int32_t backBufferWidth = 0;
        std::int32_t backBufferHeight = 0;
        float dpiScale = 1.0f;
    };

    virtual ~IMouseDevice() = default;

    // The pointer relative to the window, and on the desktop, in window units.
    virtual Platform::Vector2 PointerInWindow() = 0;
    virtual Platform::Vector2 PointerOnDesktop() = 0;
    virtual Screen GetScreen() = 0;
    // While captured, presses and releases outside the window still reach the client.
    virtual void Capture(bool on) = 0;
};
