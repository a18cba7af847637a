// InputDriver: the input side of the game controller: feeds the events into Mouse and
// Input::Keyboard, and every key to the game's key listener.
#include "ui/InputDriver.h"

#include "ui/Keyboard.h"
#include "ui/Mouse.h"

InputDriver::InputDriver(std::shared_ptr<IMouseDevice> device, KeyListener keys)
    : device_(std::move(device)), keys_(std::move(keys)) {
    Mouse::set_Device(device_);
}

InputDriver::~InputDriver() {
    if (Mouse::get_Device() == device_)
        Mouse::set_Device(nullptr);
}

MouseState& InputDriver::get_Mouse() {
    return Mouse::State;
}

void InputDriver::UpdateMouse() {
    Mouse::Update();
}

void InputDriver::MouseButtonPress(int button) {
    Mouse::ButtonPress(static_cast<MouseButtonType>(button));
}

void InputDriver::MouseButtonRelease(int button) {
    Mouse::ButtonRelease(static_cast<MouseButtonType>(button));
}

void InputDriver::KeyDown(const Platform::Event& event) {
    const std::int32_t key = Input::Keyboard::OnKeyDown(event);
    if (keys_)
        keys_(key, true);
}

void InputDriver::KeyUp(const Platform::Event& event) {
    const std::int32_t key = Input::Keyboard::OnKeyUp(event);
    if (keys_)
        keys_(key, false);
}
