// Mouse: one game's mouse state: position in interface pixels, buttons, click positions and the
// double-click bookkeeping; and the one the controls read.
#pragma once

#include <cstdint>
#include <memory>

#include "base/enums/MouseButtonType.h"
#include "core/CurrentInstance.h"
#include "platform/Point.h"
#include "ui/IMouseDevice.h"
#include "ui/MouseState.h"

// The state the controls read is Mouse::Current().
class Mouse : public CurrentInstance<Mouse> {
public:
    explicit Mouse(std::shared_ptr<IMouseDevice> device = nullptr) : device_(std::move(device)) {}
    // The names below alias this one's own state.
    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;

    // The part of the state the event filter reads and writes; the names below alias it.
    MouseState State{};

    Platform::Point Position{};
    Platform::Point LClickPosition{};
    Platform::Point RClickPosition{};
    Platform::Point MClickPosition{};
    // The time of the last single press, 0 when cancelled, 0xFFFFFFFF after a handled double click.
    std::uint32_t& LastLeftButtonClickTime = State.PressTime[0];
    std::uint32_t& LastMidButtonClickTime = State.PressTime[1];
    std::uint32_t& LastRightButtonClickTime = State.PressTime[2];
    // A handler sets it during a press to keep that press from starting a double click.
    bool& CancelDoubleClick = State.SuppressDoubleClick;
    bool LButtonPressed = false;
    bool RButtonPressed = false;
    bool MButtonPressed = false;
    // Either side button.
    bool XButtonPressed = false;
    // Left, right or middle held as of the last Update; pointer motion is then a drag.
    bool& ButtonHeld = State.AnyButtonHeld;
    bool& InWindow = State.InsideWindow;

    void ButtonPress(MouseButtonType button);
    void ButtonRelease(MouseButtonType button);
    // The pointer's offset from where the button went down while it is held, else (0, 0).
    Platform::Point get_LDragOffset() const;
    Platform::Point get_MDragOffset() const;
    // Reads the pointer. Without a device, or while the window has no client area, the position
    // stays where it was.
    void Update();

    const std::shared_ptr<IMouseDevice>& get_Device() const { return device_; }
    void set_Device(std::shared_ptr<IMouseDevice> device) { device_ = std::move(device); }

private:
    std::shared_ptr<IMouseDevice> device_;
};
