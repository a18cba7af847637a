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
    const Platform::Matrix& m = camera.ViewMatrix();
    WorldView view;
    view.M11 = m.m11;
    view.M12 = m.m12;
    view.M21 = m.m21;
    view.M22 = m.m22;
    view.M41 = m.m41;
    view.M42 = m.m42;
    view.X = camera.Bounds.x;
    view.Y = camera.Bounds.y;
    view.Width = camera.Bounds.width;
    view.Height = camera.Bounds.height;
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
