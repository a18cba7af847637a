// IWorldViewport: the world viewport window as the window manager reaches it.
#pragma once

#include "platform/Point.h"

class IWorldViewport {
public:
    virtual ~IWorldViewport() = default;
    // The world view's size from a size in physical pixels; the size applied, in logical pixels.
    virtual Platform::Point ResizeGameWindow(Platform::Point size) = 0;
    virtual void SetGameWindowPosition(Platform::Point position) = 0;
    // Shows the view at its own place (of the frame) brought inside a client area of the size, at the
    // size the player chose, shrunk only where the area is smaller.
    virtual void FitClientArea(Platform::Point client, Platform::Point own) = 0;
};
