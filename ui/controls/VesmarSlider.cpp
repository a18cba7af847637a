// VesmarSlider: the product's horizontal slider with its value label; paired sliders share a
// total by moving their partners against each change.
#include "ui/controls/VesmarSlider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/SaturatingConvert.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "ui/Mouse.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Controls {

// Holds a clamped value that can be dragged, clicked or wheeled, and keeps a label in step with
// it. Input goes through set_Value, which stores the value, refreshes the label, moves paired
// sliders the other way and then raises ValueChanged. ValueAt and ThumbOffset convert between
// pixels and values over the same travel, the bar less the 8 pixel thumb. The constructor sets the
// limits and the label before its first set_Value, which needs both.
VesmarSlider::VesmarSlider(std::int32_t barWidth, std::int32_t minimum, std::int32_t maximum,
                           std::int32_t value, std::uint16_t captionHue)
    : BarWidth(barWidth), Minimum(minimum), Maximum(maximum), value_(minimum) {
    Width = barWidth + 28;
    Height = 14;
    CanMove = false;
    AcceptsMouse = true;
    Label = VesmarLook::Caption(u"", captionHue);
    set_Value(value);
}

void VesmarSlider::set_Value(std::int32_t value) {
    // Clamping needs ordered limits, so reversed ones throw, from the constructor too.
    if (Maximum < Minimum)
        throw std::runtime_error("VesmarSlider: the maximum is below the minimum");
    value = std::clamp(value, Minimum, Maximum);
    // An unchanged value ends here, so a drag that holds still does not raise the event on each
    // Update.
    if (hasValue_ && value == value_ && Label && !Label->get_Text().empty())
        return;
    const std::int64_t change = std::int64_t(value) - value_;
    // The first value is a starting point and not a change, so it moves no partners.
    const bool first = !hasValue_;
    value_ = value;
    hasValue_ = true;
    ShowValue();
    // Partners move before the event is raised, so handlers see them already adjusted.
    if (!first && change != 0)
        ShiftPartners(change);
    std::monostate none;
    ValueChanged.Raise(this, none);
}

void VesmarSlider::ShowValue() {
    if (Label) {
        const std::string digits = std::to_string(value_);
        // The digits and the minus sign are ASCII, so each char widens directly to one UTF-16
        // unit.
        Label->set_Text(std::u16string(digits.begin(), digits.end()));
    }
}

// Spreads the change over the partners one unit at a time, in turn. Going from 30 to 34 with two
// partners at 33 takes 2 from each, leaving 34 + 31 + 31, the same total of 96. Partner fields are
// written directly: going through set_Value would make them shift their own partners in return.
// Their ValueChanged is not raised.
void VesmarSlider::ShiftPartners(std::int64_t change) {
    std::vector<std::shared_ptr<VesmarSlider>> partners;
    for (const std::weak_ptr<VesmarSlider>& weak : partners_)
        if (std::shared_ptr<VesmarSlider> partner = weak.lock())
            partners.push_back(std::move(partner));
    const std::int64_t n = std::int64_t(partners.size());
    if (n == 0)
        return;
    const std::int32_t step = change > 0 ? -1 : 1;
    std::int64_t units = change > 0 ? change : -change;
    // The starting partner depends on the new value, so single steps do not all land on the same
    // one. The second remainder keeps the index from being negative when the value is.
    std::int64_t index = ((value_ % n) + n) % n;
    std::int64_t visited = 0;
    std::int64_t placed = 0;
    while (units > 0) {
        VesmarSlider& partner = *partners[std::size_t(index)];
        const std::int64_t next = std::int64_t(partner.value_) + step;
        // A partner at its limit is passed over and its unit goes to the next one.
        if (next >= partner.Minimum && next <= partner.Maximum) {
            partner.value_ = std::int32_t(next);
            partner.ShowValue();
            --units;
            ++placed;
        }
        index = (index + 1) % n;
        if (++visited == n) {
            // A full round in which no partner could move ends the loop; units still left are
            // dropped, and the total changes by that much.
            if (placed == 0)
                break;
            visited = placed = 0;
        }
    }
}

// Links each slider to all the others through weak pointers, so the group does not keep itself
// alive. Entries must not be null. Links are appended without a check, so a group should be paired
// once: a partner listed twice would move twice a round.
void VesmarSlider::Pair(const std::vector<std::shared_ptr<VesmarSlider>>& sliders) {
    for (const std::shared_ptr<VesmarSlider>& slider : sliders)
        for (const std::shared_ptr<VesmarSlider>& other : sliders)
            if (other != slider)
                slider->partners_.push_back(other);
}

std::int32_t VesmarSlider::ValueAt(std::int32_t x) const {
    const std::int32_t travel = BarWidth - 8;
    // The 4 is half the thumb, putting its middle under the pointer. With a bar of 108 and a range
    // of 0 to 50, x 54 gives 50 / 100 and so 25, for which ThumbOffset returns 50.
    const double t = travel > 0 ? std::clamp(double(x - 4) / double(travel), 0.0, 1.0) : 0.0;
    // Only the share is rounded: rounding after adding the minimum would tie towards its parity.
    return SaturatingConvert::ClampToInt32(
        std::int64_t(Minimum) + SaturatingConvert::RoundToInt32(t * (double(Maximum) - double(Minimum))));
}

std::int32_t VesmarSlider::ThumbOffset() const {
    // Equal limits would otherwise divide by 0.
    if (Maximum <= Minimum)
        return 0;
    const double share = (double(value_) - Minimum) / (double(Maximum) - Minimum);
    return SaturatingConvert::RoundToInt32(share * (BarWidth - 8));
}

bool VesmarSlider::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t h = Height;
    const std::int32_t bar = BarWidth;
    const std::int32_t thumb = x + ThumbOffset();
    RenderedText* label = Label;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        const std::int32_t trackY = y + (h - 6) / 2;
        VesmarPanel::Fill(batcher, VesmarPalette::Dark, x, trackY, bar, 6, 1, d);
        VesmarPanel::Fill(batcher, VesmarPalette::Gold, x + 1, trackY + 1, thumb - x, 4, 0.7f, d);
        VesmarPanel::Outline(batcher, VesmarPalette::DimGold, x, trackY, bar, 6, 191 / 255.0f, d);
        VesmarPanel::Fill(batcher, VesmarPalette::LightGold, thumb, y, 8, h / 2, 1, d);
        // The lower half takes the rest of the height, so an odd height leaves no gap.
        VesmarPanel::Fill(batcher, VesmarPalette::Gold, thumb, y + h / 2, 8, h - h / 2, 1, d);
        VesmarPanel::Outline(batcher, VesmarPalette::DimGold, thumb, y, 8, h, 1, d);
        VesmarLook::Draw(label, batcher, x + bar + 4, y + (h - VesmarLook::Height(label)) / 2, d, 1);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarSlider::Update() {
    Control::Update();
    if (!Dragging)
        return;
    // The button state is read here as well, which ends a drag whose release did not reach this
    // control.
    if (!Mouse::Current().LButtonPressed) {
        Dragging = false;
        return;
    }
    // Turns the pointer's x into one relative to the control, as OnMouseDown gets it; positions
    // past either end are clamped in ValueAt.
    set_Value(ValueAt(Mouse::Current().Position.x - X - get_ParentX()));
}

void VesmarSlider::OnMouseDown(std::int32_t x, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return;
    Dragging = true;
    set_Value(ValueAt(x));
}

void VesmarSlider::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType) {
    Dragging = false;
}

void VesmarSlider::OnMouseWheel(MouseEventType direction) {
    // Testing the limit first also keeps the step of one from overflowing.
    if (direction == MouseEventType::WheelScrollUp && value_ < Maximum)
        set_Value(value_ + 1);
    else if (direction == MouseEventType::WheelScrollDown && value_ > Minimum)
        set_Value(value_ - 1);
}

void VesmarSlider::Dispose() {
    VesmarLook::Destroy(Label);
    Control::Dispose();
}

} // namespace Game::UI::Controls
