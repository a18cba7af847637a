// IWindows: the window manager and the control holding the keyboard focus, as the game controller
// reaches them.
#pragma once

#include <cstdint>
#include <string>

class EldmoorBatcher2D;

class IWindows {
public:
    virtual ~IWindows() = default;

    virtual void Update() = 0;
    // The windows, back to front.
    virtual void Draw(EldmoorBatcher2D& batcher) = 0;
    virtual void OnMouseButtonDown(int button) = 0;
    virtual void OnMouseButtonUp(int button) = 0;
    // Each answers whether a window handled it.
    virtual bool OnMouseDoubleClick(int button) = 0;
    virtual bool OnMouseWheel(bool up) = 0;
    virtual bool OnMouseDragging() = 0;
    // Whether a control was pressed with the button and waits for its release.
    virtual bool HasPressedControl(int button) = 0;
    // The control under the mouse follows the pointer now rather than at the next update.
    virtual void RefreshMouseOver() = 0;

    // The control holding the keyboard focus.
    virtual void FocusKeyDown(int32_t key, uint16_t mod) = 0;
    virtual void FocusKeyUp(int32_t key, uint16_t mod) = 0;
    virtual void FocusTextInput(const std::u16string& text) = 0;

    // The world viewport window, sized to the window when the profile asks for it.
    virtual bool HasWorldViewport() = 0;
    virtual void ResizeWorldViewport(int32_t width, int32_t height) = 0;
};
