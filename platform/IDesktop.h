// IDesktop: what the system's window manager decides about the game window: its frame, its
// maximised state and the displays it can stand on.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/GameWindow.h"
#include "platform/Rectangle.h"

namespace Platform {

class IDesktop {
public:
    virtual ~IDesktop() = default;

    // The frame's border widths; nothing when the system cannot tell.
    virtual std::optional<WindowBorders> BordersSize() = 0;
    virtual bool IsBorderless() = 0;
    virtual void SetBordered(bool bordered) = 0;
    virtual bool IsMaximized() = 0;
    virtual void Maximize() = 0;
    virtual void Restore() = 0;
    virtual bool AllowUserResizing() = 0;

    // The display holding the point, nothing when no display does.
    virtual std::optional<int32_t> DisplayForPoint(int32_t x, int32_t y) = 0;
    // A display's bounds less the system's bars; nothing when it cannot tell.
    virtual std::optional<Rectangle> DisplayUsableBounds(int32_t display) = 0;
    // The display the window stands on.
    virtual int32_t WindowDisplay() = 0;
    // The current mode of the window's display.
    virtual std::optional<DisplayMode> CurrentDisplayMode() = 0;
};

} // namespace Platform
