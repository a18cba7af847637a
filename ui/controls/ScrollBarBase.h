// ScrollBarBase: the value model and input of the vertical scroll bars: range, step, arrows with
// accelerating repeat, and a draggable thumb.
#pragma once

#include <cstdint>
#include <variant>

#include "platform/Rectangle.h"
#include "ui/Control.h"

namespace Game::UI::Controls {

class ScrollBarBase : public Control {
public:
    // Shared by every bar (one arrow is held at a time); back to 1 at every left release on a bar.
    static inline std::int32_t RepeatCount = 1;
    static inline std::int32_t RepeatStep = 1;

    std::int32_t get_Value() const { return Value; }
    // Clamped to the range; raises ValueChanged unless the value asked for is the current one.
    void set_Value(std::int32_t value);
    std::int32_t get_MinValue() const { return MinValue; }
    // Raises the value to it when below, without the event.
    void set_MinValue(std::int32_t value);
    std::int32_t get_MaxValue() const { return MaxValue; }
    // Not below 0; lowers the value to it when above, without the event.
    void set_MaxValue(std::int32_t value);

    // The pixels the thumb can travel.
    virtual std::int32_t GetScrollableArea() const = 0;
    // Moves the thumb to a pointer position (relative to the bar) and derives the value.
    virtual void CalculateByPosition(std::int32_t x, std::int32_t y) = 0;
    // The thumb offset the value gives; 0 without a range.
    std::int32_t GetSliderYPosition() const;

    using Token = ControlEvent<std::monostate>::Token;
    Token add_ValueChanged(ControlEvent<std::monostate>::Handler handler) {
        return ValueChanged.Add(std::move(handler));
    }
    void remove_ValueChanged(Token token) { ValueChanged.Remove(token); }

    void Update() override;
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseWheel(MouseEventType direction) override;

    ControlEvent<std::monostate> ValueChanged;
    float NextRepeatTime = 0;
    std::int32_t SliderPosition = 0;
    std::int32_t ScrollStep = 50;
    std::int32_t ClickX = 0;
    std::int32_t LastSliderY = 0;
    bool UpPressed = false;
    bool DownPressed = false;
    bool SliderDragging = false;
    Platform::Rectangle RectUpButton;
    Platform::Rectangle RectDownButton;
    Platform::Rectangle RectSlider;
    Platform::Rectangle RectTrack;

protected:
    // The value a thumb offset gives within a travel of `scrollable` pixels.
    std::int32_t ValueAt(std::int32_t position, std::int32_t scrollable) const;
    static bool Inside(const Platform::Rectangle& r, std::int32_t x, std::int32_t y) {
        return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
    }

    std::int32_t Value = 0;
    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 0;
};

} // namespace Game::UI::Controls
