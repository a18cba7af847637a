// Scene: the camera's per-frame update and disposal.
#include "scenes/Scene.h"

#include "config/FrameClock.h"
#include "ui/Mouse.h"

// Feeds the frame's time and pointer into the camera before its matrices are rebuilt, and lets
// repeated disposal unload only once.
Scene::Scene() : Camera(MinimumZoom, MaximumZoom, ZoomStep) {}

void Scene::Update() {
    Camera.FrameTime = FrameClock::Delta;
    Camera.Mouse = Mouse::Current().Position;
    Camera.MarkDirty();
    Camera.UpdateMatrices();
}

void Scene::Dispose() {
    if (isDestroyed_)
        return;
    Unload();
    isDestroyed_ = true;
}
