// GameMouseDevice: the mouse device over the running game's window, back buffer and DPI scale.
#pragma once

#include <functional>

#include "ui/IMouseDevice.h"

class GameController;

class GameMouseDevice : public IMouseDevice {
public:
    // The game the source gives; without one the window has no client area.
    explicit GameMouseDevice(std::function<GameController*()> game);

    Platform::Vector2 PointerInWindow() override;
    Platform::Vector2 PointerOnDesktop() override;
    Screen GetScreen() override;
    void Capture(bool on) override;

private:
    std::function<GameController*()> game_;
};
