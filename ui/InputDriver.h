// InputDriver: the input side of the game controller: owns the game's Mouse and Input::Keyboard,
// feeds the events into them, and every key to the game's key listener (voice push-to-talk).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/IInput.h"
#include "ui/IMouseDevice.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"

class InputDriver : public IInput {
public:
    // Hears every key going down and up, as the keyboard state took it.
    using KeyListener = std::function<void(std::int32_t key, bool down)>;

    // The mouse reads the pointer through the device. The new state is the current one until
    // another game's is made current.
    explicit InputDriver(std::shared_ptr<IMouseDevice> device, KeyListener keys = {});
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    MouseState& get_Mouse() override;
    Mouse& get_MouseInput() override { return mouse_; }
    Input::Keyboard& get_KeyboardInput() override { return keyboard_; }
    void MakeCurrent() override;
    void UpdateMouse() override;
    void MouseButtonPress(int button) override;
    void MouseButtonRelease(int button) override;
    void KeyDown(const Platform::Event& event) override;
    void KeyUp(const Platform::Event& event) override;

private:
    Mouse mouse_;
    Input::Keyboard keyboard_;
    KeyListener keys_;
};
