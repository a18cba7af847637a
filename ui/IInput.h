// IInput: the mouse and keyboard state as the game controller drives it.
#pragma once

#include "platform/Event.h"
#include "ui/MouseState.h"

class Mouse;
namespace Input {
class Keyboard;
}

class IInput {
public:
    virtual ~IInput() = default;

    // The state that the event filter reads and writes; it lives as long as the input side.
    virtual MouseState& get_Mouse() = 0;
    // The game's whole mouse and keyboard state, as its own code reaches it.
    virtual Mouse& get_MouseInput() = 0;
    virtual Input::Keyboard& get_KeyboardInput() = 0;
    // Makes that state the one the controls read (Mouse::Current, Input::Keyboard::Current), for the
    // game's update, draw and events.
    virtual void MakeCurrent() = 0;
    // Takes the pointer position and the buttons held.
    virtual void UpdateMouse() = 0;
    // Clears MouseState::SuppressDoubleClick before the press is dispatched.
    virtual void MouseButtonPress(int button) = 0;
    virtual void MouseButtonRelease(int button) = 0;
    // Modifier state and voice push-to-talk.
    virtual void KeyDown(const Platform::Event& event) = 0;
    virtual void KeyUp(const Platform::Event& event) = 0;
};
