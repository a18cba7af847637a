// Scene: the base of every scene that the game controller drives; each handler does nothing here.
#pragma once

#include "platform/Event.h"
#include "platform/Rectangle.h"

class EldmoorBatcher2D;
class RenderTargets;

class Scene {
public:
    virtual ~Scene() = default;

    virtual void Update() {}
    // The world into the render targets.
    virtual bool Draw(EldmoorBatcher2D& /*batcher*/, RenderTargets& /*renderTargets*/) { return true; }
    // The scene's own layer above the world, before the windows.
    virtual void DrawUI(EldmoorBatcher2D& /*batcher*/) {}
    virtual void Load() { isLoaded_ = true; }
    virtual void Unload() { isLoaded_ = false; }
    virtual bool OnMouseUp(int /*button*/) { return false; }
    virtual bool OnMouseWheel(bool /*up*/) { return false; }
    virtual bool OnMouseDragging() { return false; }
    virtual void OnKeyDown(const Platform::Event& /*event*/) {}
    virtual void OnKeyUp(const Platform::Event& /*event*/) {}

    // Only the world scene takes presses and double clicks; it overrides these three.
    virtual bool IsGameScene() const { return false; }
    virtual bool OnMouseDown(int /*button*/) { return false; }
    virtual bool OnMouseDoubleClick(int /*button*/) { return false; }

    // The camera's bounds in window pixels; empty until a scene has a camera.
    virtual Platform::Rectangle CameraBounds() const { return {}; }

    bool IsLoaded() const { return isLoaded_; }
    bool IsDisposed() const { return isDisposed_; }
    // Unloads the scene once; later calls do nothing.
    void Dispose() {
        if (isDisposed_) {
            return;
        }
        Unload();
        isDisposed_ = true;
    }

private:
    bool isLoaded_ = false;
    bool isDisposed_ = false;
};
