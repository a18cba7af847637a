// ScrollBarBase: the value model and input of the vertical scroll bars: range, step, arrows with
// accelerating repeat, and a draggable thumb.
#include "ui/controls/ScrollBarBase.h"

#include <algorithm>

#include "config/FrameClock.h"
#include "core/SaturatingConvert.h"
#include "ui/Mouse.h"

namespace Game::UI::Controls {

namespace {

// Steps near the ends of the int range stay in it.
std::int32_t Step(std::int32_t value, std::int64_t delta) {
    return std::int32_t(std::clamp<std::int64_t>(value + delta, INT32_MIN, INT32_MAX));
}

} // namespace

void ScrollBarBase::set_Value(std::int32_t value) {
    // Compared before clamping: at 100 of 100, a request for 150 passes this test and raises the
    // event with the value still 100.
    if (value == Value)
        return;
    if (value > MaxValue)
        value = MaxValue;
    if (value < MinValue)
        value = MinValue;
    // Stored before the event, so a handler that reads the bar gets the new value.
    Value = value;
    std::monostate none;
    ValueChanged.Raise(nullptr, none);
}

void ScrollBarBase::set_MinValue(std::int32_t value) {
    MinValue = value;
    if (Value < MinValue)
        Value = MinValue;
}

void ScrollBarBase::set_MaxValue(std::int32_t value) {
    if (value == MaxValue)
        return;
    MaxValue = value < 0 ? 0 : value;
    if (Value > MaxValue)
        Value = MaxValue;
}

std::int32_t ScrollBarBase::GetSliderYPosition() const {
    if (MaxValue == MinValue)
        return 0;
    // Value 30 in a range of 0 to 120 with 200 pixels of travel gives 50. The differences are
    // taken in 64 bits because a range across the whole int width would overflow 32.
    return SaturatingConvert::RoundToInt32(double(std::int64_t(Value) - MinValue) /
                                           double(std::int64_t(MaxValue) - MinValue) * GetScrollableArea());
}

std::int32_t ScrollBarBase::ValueAt(std::int32_t position, std::int32_t scrollable) const {
    // A bar too short for its thumb has nowhere to move it.
    if (scrollable <= 0)
        return MinValue;
    // The inverse of GetSliderYPosition: offset 50 of 200 in a range of 0 to 120 gives 30.
    return SaturatingConvert::RoundToInt32(
        double(position) / double(scrollable) * double(std::int64_t(MaxValue) - MinValue) + MinValue);
}

void ScrollBarBase::Update() {
    Control::Update();
    if (SliderDragging) {
        // Turns the pointer's screen position into one relative to the bar, as CalculateByPosition
        // expects.
        CalculateByPosition(Mouse::Current().Position.x - X - get_ParentX(),
                            Mouse::Current().Position.y - Y - get_ParentY());
    }
    if (MaxValue <= MinValue) {
        MaxValue = MinValue;
        Value = MinValue;
    }
    // Taken from the value again each update, after the drag, so the thumb settles on whole values
    // and also follows changes made through set_Value.
    SliderPosition = GetSliderYPosition();
    // At most one repeat a frame: the next is due 2 ms later.
    if ((UpPressed || DownPressed) && float(FrameClock::Now) > NextRepeatTime) {
        NextRepeatTime = float(FrameClock::Now) + 2;
        if (UpPressed)
            set_Value(Step(Value, -(std::int64_t(RepeatStep) + 1)));
        else
            set_Value(Step(Value, std::int64_t(RepeatStep) + 1));
        ++RepeatCount;
        // The count starts at 1, so the seventh repeat brings it to 8 and the step grows from 2 to
        // 3; after that it grows at every eighth repeat.
        if (RepeatCount % 8 == 0)
            ++RepeatStep;
    }
}

void ScrollBarBase::OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return;
    // Makes the first step due at the next update instead of waiting for a time left from an
    // earlier press.
    NextRepeatTime = 0;
    SliderDragging = false;
    // The arrows are tested before Contains, since a bar's Contains may cover its arrows too and
    // would start a drag there.
    if (Inside(RectDownButton, x, y)) {
        DownPressed = true;
    } else if (Inside(RectUpButton, x, y)) {
        UpPressed = true;
    } else if (Contains(x, y)) {
        SliderDragging = true;
        CalculateByPosition(x, y);
    }
}

void ScrollBarBase::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return;
    UpPressed = false;
    DownPressed = false;
    SliderDragging = false;
    RepeatCount = 1;
    RepeatStep = 1;
}

void ScrollBarBase::OnMouseWheel(MouseEventType direction) {
    if (direction == MouseEventType::WheelScrollUp)
        set_Value(Step(Value, -std::int64_t(ScrollStep)));
    else if (direction == MouseEventType::WheelScrollDown)
        set_Value(Step(Value, ScrollStep));
}

} // namespace Game::UI::Controls
