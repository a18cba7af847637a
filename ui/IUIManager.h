// IUIManager: the window manager's keyboard focus as controls reach it, and the manager of the run.
#pragma once

#include <memory>

namespace Game::UI::Controls {
class Control;
}

class IUIManager {
public:
    virtual ~IUIManager() = default;

    // None when no control holds the focus, or the one that held it was disposed.
    virtual std::shared_ptr<Game::UI::Controls::Control> get_KeyboardFocusControl() = 0;
    // The old focus loses it; the new one, when it takes keys and is not focused yet, gains it.
    virtual void set_KeyboardFocusControl(std::shared_ptr<Game::UI::Controls::Control> control) = 0;
    // The control under the mouse as of the last update; none when there is none.
    virtual std::shared_ptr<Game::UI::Controls::Control> get_MouseOverControl() = 0;
    // Whether the game scene is the running scene.
    virtual bool get_IsGameScene() = 0;

    // The window manager of the run; none until one is set, and none once it is gone.
    static std::shared_ptr<IUIManager> get_Current() { return current_.lock(); }
    static void set_Current(std::weak_ptr<IUIManager> manager) { current_ = std::move(manager); }

private:
    static inline std::weak_ptr<IUIManager> current_;
};
