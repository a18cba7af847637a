// InputDriver: the input side of the game controller: owns the game's Mouse and Input::Keyboard,
// feeds the events into them, and every key to the game's key listener.
#include "ui/InputDriver.h"

InputDriver::InputDriver(std::shared_ptr<IMouseDevice> device, KeyListener keys)
    : mouse_(std::move(device)), keys_(std::move(keys)) {
    MakeCurrent();
}

MouseState& InputDriver::get_Mouse() {
    return mouse_.State;
}

void InputDriver::MakeCurrent() {
    mouse_.MakeCurrent();
    keyboard_.MakeCurrent();
}

void InputDriver::UpdateMouse() {
    mouse_.Update();
}

void InputDriver::MouseButtonPress(int button) {
    mouse_.ButtonPress(static_cast<MouseButtonType>(button));
}

void InputDriver::MouseButtonRelease(int button) {
    mouse_.ButtonRelease(static_cast<MouseButtonType>(button));
}

void InputDriver::KeyDown(const Platform::Event& event) {
    const std::int32_t key = keyboard_.OnKeyDown(event);
    if (keys_)
        keys_(key, true);
}

void InputDriver::KeyUp(const Platform::Event& event) {
    const std::int32_t key = keyboard_.OnKeyUp(event);
    if (keys_)
        keys_(key, false);
}
