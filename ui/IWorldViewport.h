// IWorldViewport: the world viewport window as the window manager reaches it.
#pragma once

#include <cstdint>

#include "platform/Point.h"

class IWorldViewport {
public:
    virtual ~IWorldViewport() = default;
    // The world view's size from a size in physical pixels; the size applied, in logical pixels.
    virtual Platform::Point ResizeGameWindow(Platform::Point size) = 0;
    // Puts the window (its frame) at its own place.
    virtual void SetGameWindowPosition(Platform::Point position) = 0;
    // Takes the size the player chose, shrunk only where a client area of the size is smaller; the
    // manager then keeps the view inside the frame in the area.
    virtual void FitClientArea(Platform::Point client) = 0;
    // The frame's width around the view on each side.
    virtual std::int32_t get_FrameInset() const = 0;
};
