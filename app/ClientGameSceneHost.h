// ClientGameSceneHost: the running program behind the game scene, as far as it has landed: the
// frame's property-list requests go to the packet handlers of the run, and the world's input asks
// the window manager of the run.
#pragma once

#include <memory>

#include "scenes/IGameSceneHost.h"

class UIManager;

// The window manager is the one the controls reach the focus through (IUIManager::get_Current);
// every window call does nothing, or answers "nothing there", while there is none.
class ClientGameSceneHost : public IGameSceneHost {
public:
    void SendPropertyRequests(World& world) override;

    void ClearWindows() override;
    void SwitchToLoginScene(World& world, bool reconnecting) override;
    void SetContainerScale(float scale) override;
    bool IsMouseOverWorld() override;
    void ClosePopupOutsideMouse() override;
    bool IsDraggingWindow() override;
    // Until the chat line lands, the world holds the keys whenever no control holds the focus.
    ChatLineState ChatLine() override;
    void FocusChatLine() override;
    // The world's house designer.
    bool DesignerPlacing(World& world) override;
    void DesignerTargetWorld(World& world, GameObject& object) override;

private:
    static std::shared_ptr<UIManager> Windows();
};
