// Scene: the camera's per-frame update, disposal, and the world passes every scene brings along.
#include "scenes/Scene.h"

#include "config/FrameClock.h"
#include "game/RenderLists.h"
#include "scenes/SceneWorldPasses.h"

Scene::Scene() : Camera(MinimumZoom, MaximumZoom, ZoomStep) {
    // The render lists reach the effects above their folder only through these.
    RenderLists::set_Passes(&SceneWorldPasses::Instance());
}

void Scene::Update() {
    Camera.FrameTime = FrameClock::Delta;
    if (MousePosition)
        Camera.Mouse = MousePosition();
    Camera.MarkDirty();
    Camera.UpdateMatrices();
}

void Scene::Dispose() {
    if (isDestroyed_)
        return;
    Unload();
    isDestroyed_ = true;
}
