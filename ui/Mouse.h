// Mouse: the process-wide mouse state: position in interface pixels, buttons, click positions and
// the double-click bookkeeping.
#pragma once

#include <cstdint>
#include <memory>

#include "base/enums/MouseButtonType.h"
#include "platform/Point.h"
#include "ui/IMouseDevice.h"
#include "ui/MouseState.h"

class Mouse {
public:
    // The part of the state the event filter reads and writes; the names below alias it.
    static inline MouseState State{};

    static inline Platform::Point Position{};
    static inline Platform::Point LClickPosition{};
    static inline Platform::Point RClickPosition{};
    static inline Platform::Point MClickPosition{};
    // The time of the last single press, 0 when cancelled, 0xFFFFFFFF after a handled double click.
    static inline std::uint32_t& LastLeftButtonClickTime = State.PressTime[0];
    static inline std::uint32_t& LastMidButtonClickTime = State.PressTime[1];
    static inline std::uint32_t& LastRightButtonClickTime = State.PressTime[2];
    // A handler sets it during a press to keep that press from starting a double click.
    static inline bool& CancelDoubleClick = State.SuppressDoubleClick;
    static inline bool LButtonPressed = false;
    static inline bool RButtonPressed = false;
    static inline bool MButtonPressed = false;
    // Either side button.
    static inline bool XButtonPressed = false;
    // Left, right or middle held as of the last Update; pointer motion is then a drag.
    static inline bool& ButtonHeld = State.AnyButtonHeld;
    static inline bool& InWindow = State.InsideWindow;

    static void ButtonPress(MouseButtonType button);
    static void ButtonRelease(MouseButtonType button);
    // The pointer's offset from where the button went down while it is held, else (0, 0).
    static Platform::Point get_LDragOffset();
    static Platform::Point get_MDragOffset();
    // Reads the pointer. Without a device, or while the window has no client area, the position
    // stays where it was.
    static void Update();

    static std::shared_ptr<IMouseDevice> get_Device() { return device_; }
    static void set_Device(std::shared_ptr<IMouseDevice> device) { device_ = std::move(device); }

private:
    static inline std::shared_ptr<IMouseDevice> device_;
};
