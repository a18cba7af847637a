// GameMouseDevice: the mouse device over the running game's window, back buffer and DPI scale.
#include "app/GameMouseDevice.h"

#include "app/GameController.h"
#include "platform/GameWindow.h"
#include "platform/GraphicsDevice.h"
#include "platform/GraphicsDeviceManager.h"
#include "platform/Pointer.h"

GameMouseDevice::GameMouseDevice(std::function<GameController*()> game) : game_(std::move(game)) {}

Platform::Vector2 GameMouseDevice::PointerInWindow() {
    return Platform::Pointer::InWindow();
}

Platform::Vector2 GameMouseDevice::PointerOnDesktop() {
    return Platform::Pointer::OnDesktop();
}

IMouseDevice::Screen GameMouseDevice::GetScreen() {
    Screen screen;
    GameController* game = game_ ? game_() : nullptr;
    const Platform::GraphicsDevice* device = game ? game->Graphics().Device() : nullptr;
    if (!device)
        return screen;
    // The pointer comes in window units, so the client size is taken in them too.
    const Platform::Rectangle window = game->Window().WindowBounds();
    screen.windowPosition = {window.x, window.y};
    screen.windowWidth = window.width;
    screen.windowHeight = window.height;
    const Platform::PresentationParameters& presentation = device->Presentation();
    screen.backBufferWidth = presentation.backBufferWidth;
    screen.backBufferHeight = presentation.backBufferHeight;
    screen.dpiScale = game->get_DpiScale();
    return screen;
}

void GameMouseDevice::Capture(bool on) {
    Platform::Pointer::Capture(on);
}
