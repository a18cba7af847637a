// VesmarScrollBar: the product's thin vertical scroll bar: a dark track and a gold thumb.
#include "ui/controls/VesmarScrollBar.h"

#include <algorithm>

#include "core/SaturatingConvert.h"
#include "render/EldmoorBatcher2D.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Controls {

// Sizes and draws a thumb in proportion to the scroll range and turns a pointer position back into
// a value. The thumb height is the base of the geometry: the scrollable area is what it leaves of
// the track, and CalculateByPosition maps that area onto the range from MinValue to MaxValue.
VesmarScrollBar::VesmarScrollBar(std::int32_t x, std::int32_t y, std::int32_t height) {
    X = x;
    Y = y;
    Width = 14;
    Height = height;
    ScrollStep = 50;
    CanMove = false;
    AcceptsMouse = true;
}

std::int32_t VesmarScrollBar::get_ThumbHeight() const {
    const std::int64_t range = std::int64_t(MaxValue) - MinValue;
    const std::int64_t h = Height;
    if (range <= 0 || h <= 0)
        return Height;
    // Height 200 with a range of 600 gives 40000 / 800 = 50. The lower limit of 20 is applied
    // first and the height last, so a bar shorter than 20 gets a thumb of its own height. The
    // 64-bit values keep the square from overflowing.
    return std::int32_t(std::min(std::max<std::int64_t>(h * h / (range + h), 20), h));
}

std::int32_t VesmarScrollBar::GetScrollableArea() const {
    return std::max(Height - get_ThumbHeight(), 0);
}

void VesmarScrollBar::CalculateByPosition(std::int32_t, std::int32_t y) {
    const std::int32_t area = GetScrollableArea();
    // The area is 0 when there is no range or the thumb fills the track; this also guards the
    // division below.
    if (area == 0)
        return;
    // Half the thumb is taken off so that its middle goes to the pointer. With the 50 pixel thumb
    // above, y 100 gives offset 75 of 150, half the range, so 300 above the minimum.
    const std::int64_t offset = std::clamp<std::int64_t>(std::int64_t(y) - get_ThumbHeight() / 2, 0, area);
    // Only the share is rounded: rounding after adding the minimum would tie towards its parity.
    const std::int32_t share = SaturatingConvert::RoundToInt32((double(MaxValue) - double(MinValue)) *
                                                               double(offset) / double(area));
    set_Value(SaturatingConvert::ClampToInt32(std::int64_t(MinValue) + share));
}

bool VesmarScrollBar::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed() || Height <= 0 || !IsVisible)
        return false;
    const std::int32_t h = Height;
    const bool thumb = MinValue < MaxValue;
    const std::int32_t thumbY = GetSliderYPosition();
    const std::int32_t thumbHeight = get_ThumbHeight();
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarPanel::Fill(batcher, VesmarPalette::Dark, x + 5, y, 4, h, 1, d);
        VesmarPanel::Outline(batcher, VesmarPalette::DimGold, x + 5, y, 4, h, 96 / 255.0f, d);
        if (thumb)
            VesmarPanel::Fill(batcher, VesmarPalette::Gold, x + 5, y + thumbY, 4, thumbHeight, 1, d);
        return true;
    });
    return true;
}

} // namespace Game::UI::Controls
