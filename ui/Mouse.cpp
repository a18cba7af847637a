// Mouse: one game's mouse state: position in interface pixels, buttons, click positions and the
// double-click bookkeeping; and the one the controls read.
#include "ui/Mouse.h"

#include "core/SaturatingConvert.h"

// Tracks the buttons and the pointer for one game. Presses and releases set the button flags and
// the pointer capture, while Update alone reads the device and moves Position. A press stores
// Position as the last Update left it, so Update should run first for the click position, and the
// drag offsets measured from it, to be current.
void Mouse::ButtonPress(MouseButtonType button) {
    CancelDoubleClick = false;
    switch (button) {
    case MouseButtonType::Left:
        LButtonPressed = true;
        LClickPosition = Position;
        break;
    case MouseButtonType::Middle:
        MButtonPressed = true;
        MClickPosition = Position;
        break;
    case MouseButtonType::Right:
        RButtonPressed = true;
        RClickPosition = Position;
        break;
    case MouseButtonType::XButton1:
    case MouseButtonType::XButton2:
        XButtonPressed = true;
        break;
    default:
        break;
    }
    // Asked for on each press, whichever button it is; ButtonRelease lets go once left, right and
    // middle are all up.
    if (device_)
        device_->Capture(true);
}

// The flag is cleared before the capture test, so releasing left while right is still down keeps
// the capture.
void Mouse::ButtonRelease(MouseButtonType button) {
    switch (button) {
    case MouseButtonType::Left:
        LButtonPressed = false;
        break;
    case MouseButtonType::Middle:
        MButtonPressed = false;
        break;
    case MouseButtonType::Right:
        RButtonPressed = false;
        break;
    case MouseButtonType::XButton1:
    case MouseButtonType::XButton2:
        XButtonPressed = false;
        break;
    default:
        break;
    }
    // The side buttons do not hold the capture.
    if (!LButtonPressed && !RButtonPressed && !MButtonPressed && device_)
        device_->Capture(false);
}

// Pressed at (100, 50) with the pointer now at (130, 45), this gives (30, -5).
Platform::Point Mouse::get_LDragOffset() const {
    if (!LButtonPressed)
        return {};
    return {Position.x - LClickPosition.x, Position.y - LClickPosition.y};
}

Platform::Point Mouse::get_MDragOffset() const {
    if (!MButtonPressed)
        return {};
    return {Position.x - MClickPosition.x, Position.y - MClickPosition.y};
}

void Mouse::Update() {
    if (device_) {
        const IMouseDevice::Screen screen = device_->GetScreen();
        // A minimised window has no client area to scale against.
        if (screen.windowWidth > 0 && screen.windowHeight > 0) {
            int32_t x = 0;
            int32_t y = 0;
            if (InWindow) {
                const Platform::Vector2 p = device_->PointerInWindow();
                x = SaturatingConvert::ToInt32(p.x);
                y = SaturatingConvert::ToInt32(p.y);
            } else {
                const Platform::Vector2 p = device_->PointerOnDesktop();
                // Outside the window the position comes from the desktop and may be negative:
                // desktop x 500 with the window at 600 gives -100. The subtraction is done in
                // double so that it cannot overflow before the result is clamped.
                x = SaturatingConvert::ToInt32(double(SaturatingConvert::ToInt32(p.x)) -
                                               screen.windowPosition.x);
                y = SaturatingConvert::ToInt32(double(SaturatingConvert::ToInt32(p.y)) -
                                               screen.windowPosition.y);
            }
            const int32_t ratioX = screen.backBufferWidth / screen.windowWidth;
            const int32_t ratioY = screen.backBufferHeight / screen.windowHeight;
            // With a back buffer 1920 wide, a window 960 wide and a dpiScale of 2, x = 100 gives 2
            // * 100 / 2 = 100.
            Position.x = SaturatingConvert::ToInt32(float(ratioX) * float(x) / screen.dpiScale);
            Position.y = SaturatingConvert::ToInt32(float(ratioY) * float(y) / screen.dpiScale);
        }
    }
    // Stands outside the device test, so the flag is refreshed even when the position is not.
    ButtonHeld = LButtonPressed || RButtonPressed || MButtonPressed;
}
