// InputDriver: the input side of the game controller: feeds the events into Mouse and
// Input::Keyboard, and every key to the game's key listener (voice push-to-talk).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/IInput.h"
#include "ui/IMouseDevice.h"

class InputDriver : public IInput {
public:
    // Hears every key going down and up, as the keyboard state took it.
    using KeyListener = std::function<void(std::int32_t key, bool down)>;

    // Mouse reads the pointer through the device while this driver lives.
    explicit InputDriver(std::shared_ptr<IMouseDevice> device, KeyListener keys = {});
    ~InputDriver() override;
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    MouseState& get_Mouse() override;
    void UpdateMouse() override;
    void MouseButtonPress(int button) override;
    void MouseButtonRelease(int button) override;
    void KeyDown(const Platform::Event& event) override;
    void KeyUp(const Platform::Event& event) override;

private:
    std::shared_ptr<IMouseDevice> device_;
    KeyListener keys_;
};
