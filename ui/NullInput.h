// NullInput: the input side before the mouse and keyboard land: it keeps the mouse state only, and
// its game reads the process's mouse and keyboard.
#pragma once

#include "ui/IInput.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"

class NullInput : public IInput {
public:
    MouseState& get_Mouse() override { return mouse_; }
    Mouse& get_MouseInput() override { return Mouse::Process(); }
    Input::Keyboard& get_KeyboardInput() override { return Input::Keyboard::Process(); }
    void MakeCurrent() override {
        Mouse::Process().MakeCurrent();
        Input::Keyboard::Process().MakeCurrent();
    }
    void UpdateMouse() override {}
    void MouseButtonPress(int /*button*/) override { mouse_.SuppressDoubleClick = false; }
    void MouseButtonRelease(int /*button*/) override {}
    void KeyDown(const Platform::Event& /*event*/) override {}
    void KeyUp(const Platform::Event& /*event*/) override {}

private:
    MouseState mouse_;
};
