// NullInput: the input side before the mouse and keyboard land: it keeps the mouse state only.
#pragma once

#include "ui/IInput.h"

class NullInput : public IInput {
public:
    MouseState& get_Mouse() override { return mouse_; }
    void UpdateMouse() override {}
    void MouseButtonPress(int /*button*/) override { mouse_.SuppressDoubleClick = false; }
    void MouseButtonRelease(int /*button*/) override {}
    void KeyDown(const Platform::Event& /*event*/) override {}
    void KeyUp(const Platform::Event& /*event*/) override {}

private:
    MouseState mouse_;
};
