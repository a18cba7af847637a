// ClientWorldView: the camera and viewport that place the overhead texts, and the pointer.
#include "app/ClientWorldView.h"

#include "app/ClientGameSceneHost.h"
#include "app/GameContext.h"
#include "gumps/SystemChatControl.h"
#include "scenes/GameScene.h"
#include "ui/Mouse.h"
#include "ui/controls/StbTextBox.h"

IWorldView::WorldView ClientWorldView::GetWorldView() const {
    GameScene* scene = context_.CurrentGameScene();
    if (!scene)
        return {};
    ::Camera& camera = scene->Camera;
    camera.UpdateMatrices();
    WorldView view = WorldView::Of(camera.ViewMatrix(), camera.Bounds);
    // The chat line's text box shows only while the line is active.
    if (const std::shared_ptr<SystemChatControl> chat = ClientGameSceneHost::CurrentChatLine()) {
        const auto& box = chat->get_TextBox();
        if (chat->IsVisible && box && box->IsVisible)
            view.ChatLineHeight = box->Height;
    }
    return view;
}

IWorldView::Point ClientWorldView::MousePosition() const {
    const Platform::Point at = context_.MouseInput().Position;
    return {at.x, at.y};
}
