// HotkeyBox: captures a key, a mouse button or a wheel turn with its modifier keys as a hotkey.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>

#include "ui/Control.h"

namespace Game::UI::Controls {

class HoveredLabel;
class VesmarButton;

// Made through Create: the panel, caption and buttons join the box once it is in shared ownership.
class HotkeyBox : public Control {
public:
    static std::shared_ptr<HotkeyBox> Create();

    bool get_IsActive() const { return IsActive; }
    // The OK and Cancel buttons show and work only while active.
    void set_IsActive(bool active);
    // Binds and shows a key; both 0 clears. A key without a display name is not bound.
    void SetKey(std::int32_t key, std::uint16_t modifiers);
    void SetMouseButton(MouseButtonType button, std::uint16_t modifiers);
    void SetMouseWheel(bool up, std::uint16_t modifiers);
    // The modifier keys held now, as a modifier mask.
    static std::uint16_t HeldModifiers();

    ControlEvent<std::monostate> HotkeyChanged;
    ControlEvent<std::monostate> HotkeyCancelled;
    Token add_HotkeyChanged(ControlEvent<std::monostate>::Handler handler) {
        return HotkeyChanged.Add(std::move(handler));
    }
    Token add_HotkeyCancelled(ControlEvent<std::monostate>::Handler handler) {
        return HotkeyCancelled.Add(std::move(handler));
    }

    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseWheel(MouseEventType direction) override;
    void OnKeyDown(std::int32_t key, std::uint16_t mod) override;
    // 0 (OK) reports the binding, 1 (Cancel) drops the key; either ends the capture.
    void OnButtonClick(std::int32_t buttonId) override;

    std::shared_ptr<HoveredLabel> get_Caption() const { return caption_; }
    std::shared_ptr<VesmarButton> get_OkButton() const { return ok_; }
    std::shared_ptr<VesmarButton> get_CancelButton() const { return cancel_; }

    std::int32_t KeyCode = 0;
    MouseButtonType Button = MouseButtonType::None;
    std::uint16_t Modifiers = 0;
    bool IsActive = false;
    bool IsWheel = false;
    bool WheelIsUp = false;

private:
    HotkeyBox();
    void Build();
    void LabelOnMouseUp();
    void ResetBinding();
    void Show(const std::u16string& name);

    std::shared_ptr<HoveredLabel> caption_;
    std::shared_ptr<VesmarButton> ok_;
    std::shared_ptr<VesmarButton> cancel_;
};

} // namespace Game::UI::Controls
