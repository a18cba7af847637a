// IWorldViewport: the world viewport window as the window manager reaches it.
#pragma once

#include "platform/Point.h"

class IWorldViewport {
public:
    virtual ~IWorldViewport() = default;
    // The world view's size from a size in physical pixels; the size applied, in logical pixels.
    virtual Platform::Point ResizeGameWindow(Platform::Point size) = 0;
    virtual void SetGameWindowPosition(Platform::Point position) = 0;
    // Moves the view inside a client area of the size, and shrinks it only where it is larger.
    virtual void FitClientArea(Platform::Point client) = 0;
};
