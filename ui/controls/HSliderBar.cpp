// HSliderBar: the standard horizontal slider, optionally paired with others so that their values
// share a total.
#include "ui/controls/HSliderBar.h"

#include <algorithm>
#include <cstdlib>

#include "core/SaturatingConvert.h"
#include "core/Utf.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "ui/InterfaceArt.h"
#include "ui/Mouse.h"

namespace Game::UI::Controls {

namespace {

// Holds an integer within a range and turns it into a knob position along a bar. Dragging,
// releasing and wheel turns become a requested value, which set_Value clamps, writes to the text,
// balances against the paired sliders and announces. CalculateOffset derives Percent and KnobX
// from the stored value, and drawing reads only KnobX. set_Value and CalculateOffset call each
// other, which settles once the value lies inside the range. The range and the bar width therefore
// have to be in place before either runs.
constexpr std::uint16_t BarLeft = 213, BarMiddle = 214, BarRight = 215, MetalKnob = 216, BlueKnob = 2117;

// Callers do their sums in 64 bits and narrow here, so a result past either end of int32 sticks at
// that end instead of wrapping round.
std::int32_t Clamp32(std::int64_t value) {
    return std::int32_t(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

HSliderBar::HSliderBar(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t min, std::int32_t max,
                       std::int32_t value, HSliderBarStyle style, bool hasText, std::uint8_t font,
                       std::uint16_t hue, bool isUnicode, bool textAbove)
    : Style(style) {
    X = x;
    Y = y;
    if (hasText) {
        Text = RenderedText::Create(u"", hue, font, isUnicode, FontStyle::None, TEXT_ALIGN_TYPE::Left, 0, 30,
                                    false);
        TextAbove = textAbove;
    }
    MinValue = min;
    MaxValue = max;
    BarWidth = width;
    Width = width;
    const InterfaceArt::Sprite knob =
        InterfaceArt::Gump(style == HSliderBarStyle::BlueWidgetNoBar ? BlueKnob : MetalKnob);
    if (knob.Texture)
        Height = knob.Source.height;
    // value_ starts at -1, so with a minimum of 0 this first call already moves it to 0. Paired is
    // still empty here, so no other slider is touched.
    CalculateOffset();
    set_Value(value);
}

// Missing art counts as width 0, which lets the knob position run over the full bar width.
std::int32_t HSliderBar::KnobWidth() const {
    const InterfaceArt::Sprite knob =
        InterfaceArt::Gump(Style == HSliderBarStyle::BlueWidgetNoBar ? BlueKnob : MetalKnob);
    return knob.Texture ? knob.Source.width : 0;
}

void HSliderBar::ShowValue() {
    if (Text)
        Text->set_Text(Utf::ToUtf16(std::to_string(value_)));
}

void HSliderBar::set_Value(std::int32_t value) {
    if (value == value_)
        return;
    const std::int32_t old = value_;
    // The request was compared before clamping, so asking for 120 at a maximum and value of 100
    // gets past the early return. The value stays 100 and no paired slider moves, but ValueChanged
    // is still raised.
    if (value > MaxValue)
        value = MaxValue;
    if (value < MinValue)
        value = MinValue;
    value_ = value;
    ShowValue();
    if (value_ != old) {
        // The change after clamping is passed on, not the one asked for. From 90, a request for
        // 120 with maximum 100 takes 10 from the others. The subtraction is 64-bit because two
        // int32 values can lie further apart than int32 holds.
        ModifyPairedValues(std::int64_t(value_) - old);
        CalculateOffset();
    }
    std::monostate none;
    ValueChanged.Raise(nullptr, none);
}

void HSliderBar::CalculateOffset() {
    if (value_ < MinValue)
        set_Value(MinValue);
    else if (value_ > MaxValue)
        set_Value(MaxValue);
    const std::int64_t range = std::int64_t(MaxValue) - MinValue;
    // An empty range gives 0 percent instead of a division by zero. With range 0 to 200 and value
    // 50, Percent is 25; a bar of 110 with a knob of 10 then puts KnobX at 25.
    Percent = range > 0 ? float(std::int64_t(value_) - MinValue) / float(range) * 100.0f : 0.0f;
    KnobX = std::max(0, SaturatingConvert::ToInt32(float(BarWidth - KnobWidth()) * Percent / 100.0f));
}

// The inverse of CalculateOffset, with x measured from the slider's left edge. With 100 pixels of
// travel and a range of 10 to 210, x = 25 gives step 50 and value 60. Positions beyond the bar
// give values outside the range, which set_Value clamps.
void HSliderBar::CalculateNew(std::int32_t x) {
    const float travel = float(std::int64_t(BarWidth) - KnobWidth());
    const std::int64_t range = std::int64_t(MaxValue) - MinValue;
    const std::int32_t step = SaturatingConvert::ToInt32(float(x) / travel * 100.0f * float(range) / 100.0f);
    set_Value(Clamp32(std::int64_t(step) + MinValue));
    // set_Value returns early when the value is unchanged, so the knob is placed again here in
    // case the public range or bar width was altered.
    CalculateOffset();
}

// Spreads the change over the paired sliders one unit at a time, in turn. With delta 5 and two
// others at 10, starting at index 0, they end at 7 and 8.
void HSliderBar::ModifyPairedValues(std::int64_t delta) {
    if (Paired.empty())
        return;
    std::int64_t n = std::llabs(delta);
    const std::int64_t count = std::int64_t(Paired.size());
    // The mathematical modulo: a negative value still starts inside the list.
    std::size_t i = std::size_t(((std::int64_t(value_) % count) + count) % count);
    bool moved = false;
    while (n > 0) {
        // The list holds weak pointers, so a slider that is gone or disposed is passed over.
        const std::shared_ptr<HSliderBar> other = Paired[i].lock();
        if (other && !other->get_IsDisposed()) {
            bool step = false;
            if (delta < 1) {
                if (other->value_ < other->MaxValue) {
                    // value_ is written directly because set_Value would make the other slider
                    // balance its own pairs, this one included. As a result the other slider
                    // raises no ValueChanged for the step.
                    ++other->value_;
                    step = true;
                }
            } else if (other->value_ > other->MinValue) {
                --other->value_;
                step = true;
            }
            if (step) {
                other->CalculateOffset();
                other->ShowValue();
                --n;
                moved = true;
            }
        }
        if (++i >= Paired.size()) {
            i = 0;
            // Reaching the end of the list with no step since the last wrap ends the loop, and the
            // rest of n is dropped. Without this, sliders at their limits would keep it running
            // forever.
            if (!moved)
                break;
            moved = false;
        }
    }
}

bool HSliderBar::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const HSliderBarStyle style = Style;
    const std::int32_t knobX = KnobX;
    const std::int32_t barWidth = BarWidth;
    const float at = depth;
    // The callback works on local copies and does not use the slider itself.
    lists.AddGumpWithAtlas([=](EldmoorBatcher2D& batcher) {
        const Platform::Vector3 hue{0, 0, 1};
        const auto draw = [&](std::uint16_t art, std::int32_t px) {
            const InterfaceArt::Sprite s = InterfaceArt::Gump(art);
            if (s.Texture)
                batcher.Draw(*s.Texture, Platform::Vector2{float(px), float(y)}, hue, at, s.Source);
        };
        if (style == HSliderBarStyle::BlueWidgetNoBar) {
            draw(BlueKnob, x + knobX);
            return true;
        }
        const InterfaceArt::Sprite left = InterfaceArt::Gump(BarLeft);
        const InterfaceArt::Sprite middle = InterfaceArt::Gump(BarMiddle);
        const InterfaceArt::Sprite right = InterfaceArt::Gump(BarRight);
        const std::int32_t leftWidth = left.Texture ? left.Source.width : 0;
        const std::int32_t rightWidth = right.Texture ? right.Source.width : 0;
        draw(BarLeft, x);
        // The middle art fills what the end pieces leave: a bar of 150 with ends of 10 gets 130
        // pixels starting at x + 10. The knob is drawn last so that it lies over the bar.
        if (middle.Texture)
            batcher.DrawTiled(*middle.Texture,
                              Platform::Rectangle{x + leftWidth, y, barWidth - rightWidth - leftWidth,
                                                  middle.Source.height},
                              middle.Source, hue, at);
        draw(BarRight, x + barWidth - rightWidth);
        draw(MetalKnob, x + knobX);
        return true;
    });
    if (Text) {
        if (TextAbove)
            lists.AddText(Text, x, y - Text->Height, depth, 1.0f, 0);
        else
            lists.AddText(Text, x + BarWidth + 2, y + (Height >> 1) - (Text->Height >> 1), depth, 1.0f, 0);
    }
    return Control::AddToRenderLists(lists, x, y, depth);
}

void HSliderBar::Update() {
    Control::Update();
    // The drag follows the global mouse position, made local by subtracting X and the parent's X,
    // so it continues when the pointer leaves the slider.
    if (Dragging)
        CalculateNew(Clamp32(std::int64_t(Mouse::Current().Position.x) - X - get_ParentX()));
}

void HSliderBar::OnMouseDown(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button == MouseButtonType::Left)
        Dragging = true;
}

void HSliderBar::OnMouseUp(std::int32_t x, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return;
    Dragging = false;
    // The release point sets the final value, so a plain click on the bar also moves the knob.
    CalculateNew(x);
}

void HSliderBar::OnMouseWheel(MouseEventType direction) {
    if (direction == MouseEventType::WheelScrollUp)
        set_Value(Clamp32(std::int64_t(value_) + 1));
    else if (direction == MouseEventType::WheelScrollDown)
        set_Value(Clamp32(std::int64_t(value_) - 1));
    CalculateOffset();
}

void HSliderBar::Dispose() {
    if (Text)
        Text->Destroy();
    // Clearing the pointer keeps a repeated Dispose from destroying the text twice and makes
    // ShowValue and drawing skip it.
    Text = nullptr;
    Control::Dispose();
}

} // namespace Game::UI::Controls
