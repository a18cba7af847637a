// Scene: the camera's per-frame update and disposal.
#include "scenes/Scene.h"

#include "config/FrameClock.h"

Scene::Scene() : Camera(MinimumZoom, MaximumZoom, ZoomStep) {}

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
