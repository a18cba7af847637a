// ClientGameSceneHost: the game scene's hold on the window of its controller.
#include "app/ClientGameSceneHost.h"

#include "app/GameContext.h"
#include "app/GameController.h"
#include "platform/GameWindow.h"

void ClientGameSceneHost::SetWindowResizable(bool resizable) {
    if (GameController* game = context_.Game())
        game->Window().SetAllowUserResizing(resizable);
}

void ClientGameSceneHost::SetWindowTitle(const std::string& title) {
    if (GameController* game = context_.Game())
        game->SetWindowTitle(title);
}

std::int32_t ClientGameSceneHost::ScaleWithDpi(std::int32_t value) {
    GameController* game = context_.Game();
    return game ? game->ScaleWithDpi(value) : value;
}

void ClientGameSceneHost::SetMinimumWindowSize(std::int32_t width, std::int32_t height) {
    if (GameController* game = context_.Game())
        game->Window().SetMinimumSize(width, height);
}

void ClientGameSceneHost::SetWindowBorderless(bool borderless) {
    if (GameController* game = context_.Game())
        game->SetWindowBorderless(borderless);
}

void ClientGameSceneHost::MaximizeWindow() {
    if (GameController* game = context_.Game())
        game->MaximizeWindow();
}

void ClientGameSceneHost::SetWindowSize(std::int32_t width, std::int32_t height) {
    if (GameController* game = context_.Game())
        game->SetWindowSize(width, height);
}

// In the window's own pixels, as SetWindowSize takes them back at the next load.
Point2 ClientGameSceneHost::ClientSize() {
    GameController* game = context_.Game();
    if (!game)
        return {};
    const Platform::Rectangle bounds = game->Window().ClientBounds();
    return {bounds.width, bounds.height};
}

bool ClientGameSceneHost::IsWindowMaximized() {
    GameController* game = context_.Game();
    return game && game->IsWindowMaximized();
}
