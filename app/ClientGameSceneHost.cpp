// ClientGameSceneHost: the game scene's calls that reach the program's parts.
#include "app/ClientGameSceneHost.h"

#include "app/Client.h"
#include "app/GameController.h"
#include "game/World.h"
#include "game/managers/HouseCustomizationManager.h"
#include "login/LoginScene.h"
#include "packets/PacketHandlers.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"

std::shared_ptr<UIManager> ClientGameSceneHost::Windows() {
    return std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
}

void ClientGameSceneHost::SendPropertyRequests(World& world) {
    PacketHandlers::Handler().SendReraVedodaRequests(world);
}

void ClientGameSceneHost::ClearWindows() {
    if (const std::shared_ptr<UIManager> windows = Windows())
        windows->Clear();
}

void ClientGameSceneHost::SetContainerScale(float scale) {
    if (const std::shared_ptr<UIManager> windows = Windows())
        windows->ContainerScale = scale;
}

bool ClientGameSceneHost::IsMouseOverWorld() {
    const std::shared_ptr<UIManager> windows = Windows();
    return windows && windows->get_IsMouseOverWorld();
}

void ClientGameSceneHost::ClosePopupOutsideMouse() {
    const std::shared_ptr<UIManager> windows = Windows();
    const std::shared_ptr<UIManager::Control> popup = windows ? windows->get_PopupMenu() : nullptr;
    if (!popup)
        return;
    const std::int64_t x = Mouse::Position.x;
    const std::int64_t y = Mouse::Position.y;
    if (!(popup->X <= x && x < std::int64_t(popup->X) + popup->Width && popup->Y <= y &&
          y < std::int64_t(popup->Y) + popup->Height))
        windows->ShowGamePopup(nullptr);
}

bool ClientGameSceneHost::IsDraggingWindow() {
    const std::shared_ptr<UIManager> windows = Windows();
    return windows && windows->get_IsDragging();
}

IGameSceneHost::ChatLineState ClientGameSceneHost::ChatLine() {
    const std::shared_ptr<UIManager> windows = Windows();
    ChatLineState state;
    state.Focused = !windows || !windows->get_KeyboardFocusControl();
    return state;
}

void ClientGameSceneHost::FocusChatLine() {
    if (const std::shared_ptr<UIManager> windows = Windows())
        windows->set_KeyboardFocusControl(nullptr);
}

bool ClientGameSceneHost::DesignerPlacing(World& world) {
    // Holding the button paints components only; erasing and picking take a press each.
    const HouseCustomizationManager* designer = world.HouseCustomizationManager.get();
    return designer && designer->SelectedGraphic != 0 && !designer->EraseMode && !designer->PickMode;
}

void ClientGameSceneHost::DesignerTargetWorld(World& world, GameObject& object) {
    if (HouseCustomizationManager* designer = world.HouseCustomizationManager.get())
        designer->OnTargetWorld(&object);
}

void ClientGameSceneHost::SwitchToLoginScene(World&, bool reconnecting) {
    GameController* game = Client::get_Game();
    std::unique_ptr<Scene> scene = game ? game->Services().scenes->CreateLoginScene() : nullptr;
    LoginScene* login = dynamic_cast<LoginScene*>(scene.get());
    if (!scene)
        return;
    game->SetScene(std::move(scene));
    // Right after it is set, so that its next frame logs in again at once.
    if (login && reconnecting)
        login->Reconnecting = true;
}
