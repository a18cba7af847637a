// A mouse device whose pointer and screen the test sets, recording the capture; and a scope that
// puts the process-wide mouse and keyboard state back to its start.
#pragma once

#include <memory>
#include <vector>

#include "ui/IMouseDevice.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"

namespace TestSupport {

class FakeMouseDevice : public IMouseDevice {
public:
    Platform::Vector2 inWindow;
    Platform::Vector2 onDesktop;
    Screen screen{{0, 0}, 100, 100, 100, 100, 1.0f};
    // Each Capture call, on or off.
    std::vector<bool> captures;

    Platform::Vector2 PointerInWindow() override { return inWindow; }
    Platform::Vector2 PointerOnDesktop() override { return onDesktop; }
    Screen GetScreen() override { return screen; }
    void Capture(bool on) override { captures.push_back(on); }
};

class ScopedInputState {
public:
    ScopedInputState() { Reset(); }
    ~ScopedInputState() { Reset(); }
    ScopedInputState(const ScopedInputState&) = delete;
    ScopedInputState& operator=(const ScopedInputState&) = delete;

    static void Reset() {
        Mouse::Current().State = {};
        Mouse::Current().Position = Mouse::Current().LClickPosition = Mouse::Current().RClickPosition =
            Mouse::Current().MClickPosition = {};
        Mouse::Current().LButtonPressed = Mouse::Current().RButtonPressed = Mouse::Current().MButtonPressed =
            Mouse::Current().XButtonPressed = false;
        Mouse::Current().set_Device(nullptr);
        Input::Keyboard::Current().Shift = Input::Keyboard::Current().Ctrl = Input::Keyboard::Current().Alt =
            false;
        Input::Keyboard::Current().LastKey = 0;
    }
};

} // namespace TestSupport
