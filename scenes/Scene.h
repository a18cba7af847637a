// Scene: the base of every scene that the game controller drives, with its camera and life flags.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Event.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"
#include "render/Camera.h"

class EldmoorBatcher2D;
class RenderTargets;

// Every handler is neutral here, so a scene overrides only what it needs. Main thread only.
class Scene {
public:
    static constexpr float MinimumZoom = 0.5f;
    static constexpr float MaximumZoom = 2.5f;
    static constexpr float ZoomStep = 0.1f;

    Scene();
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    ::Camera Camera;
    // World objects drawn in the last frame.
    std::int32_t RenderedObjectsCount = 0;

    // Overrides call this first: the frame's elapsed time and the pointer of the input driver
    // (Mouse::Current().Position) go into the camera and its matrices are rebuilt.
    virtual void Update();
    // The world into the render targets.
    virtual bool Draw(EldmoorBatcher2D& /*batcher*/, RenderTargets& /*renderTargets*/) { return true; }
    // The scene's own layer above the world, before the windows.
    virtual void DrawUI(EldmoorBatcher2D& /*batcher*/) {}
    // Overrides set the loaded flag first (call this first) and clear it last.
    virtual void Load() { isLoaded_ = true; }
    virtual void Unload() { isLoaded_ = false; }
    virtual bool OnMouseUp(int /*button*/) { return false; }
    virtual bool OnMouseWheel(bool /*up*/) { return false; }
    virtual bool OnMouseDragging() { return false; }
    // True when the key ran one of the client's hotkeys (a macro, the hotbar, the assistant, push to
    // talk): the text the same press types is then dropped.
    virtual bool OnKeyDown(const Platform::Event& /*event*/) { return false; }
    virtual void OnKeyUp(const Platform::Event& /*event*/) {}

    // Only the world scene takes presses and double clicks; it overrides these three.
    virtual bool IsGameScene() const { return false; }
    virtual bool OnMouseDown(int /*button*/) { return false; }
    virtual bool OnMouseDoubleClick(int /*button*/) { return false; }

    // The camera's bounds in window pixels.
    virtual Platform::Rectangle CameraBounds() const { return Camera.Bounds; }

    bool IsLoaded() const { return isLoaded_; }
    bool IsDestroyed() const { return isDestroyed_; }
    // Unloads the scene once and marks it destroyed; later calls do nothing.
    void Dispose();

private:
    bool isLoaded_ = false;
    bool isDestroyed_ = false;
};
