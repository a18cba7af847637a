// InputDriver: the input side of the game controller: feeds the events into Mouse and
// Input::Keyboard.
#include "ui/InputDriver.h"

#include "ui/Keyboard.h"
#include "ui/Mouse.h"

InputDriver::InputDriver(std::shared_ptr<IMouseDevice> device) : device_(std::move(device)) {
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
    Input::Keyboard::OnKeyDown(event);
}

void InputDriver::KeyUp(const Platform::Event& event) {
    Input::Keyboard::OnKeyUp(event);
}
