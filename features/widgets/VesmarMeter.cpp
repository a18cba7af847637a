// VesmarMeter: a value bar with an optional text.
#include "features/widgets/VesmarMeter.h"

#include <algorithm>

#include "base/text/InvariantNumber.h"
#include "core/SaturatingConvert.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarLook;
using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;

// Shows a value as a filled bar, with an optional text on top. Set turns value and maximum into a
// fraction and, when text is on, remakes the rendered text; drawing turns the stored fraction into
// pixels. The meter owns the rendered text, so it is destroyed before a new one replaces it and
// again on Dispose.
VesmarMeter::VesmarMeter(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                         bool showText)
    : ShowText(showText) {
    X = x;
    Y = y;
    Width = width;
    Height = height;
    CanMove = true;
    AcceptsMouse = true;
    WantsUpdateSize = false;
}

void VesmarMeter::Set(std::int32_t value, std::int32_t max, std::uint32_t colour) {
    Colour = colour;
    // 30 of 120 gives 0.25, while 150 of 100 is held at 1 and a negative value at 0. Testing max
    // first avoids a division by zero.
    Fraction = max > 0 ? std::clamp(float(double(value) / double(max)), 0.0f, 1.0f) : 0.0f;
    if (!ShowText)
        return;
    std::u16string text = InvariantNumber::ToString(value);
    // Without a maximum the text is the value alone: 30 rather than 30/120.
    if (max > 0) {
        text += u'/';
        text += InvariantNumber::ToString(max);
    }
    // Both conditions matter: an unchanged text whose rendered form is gone has to be made again.
    if (text == text_ && rendered_)
        return;
    text_ = std::move(text);
    VesmarLook::Destroy(rendered_);
    rendered_ = VesmarLook::Caption(text_, TextHue);
}

bool VesmarMeter::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t w = Width, h = Height;
    // The 2 leaves one pixel for the outline on each side: a width of 102 at 0.25 fills 25 pixels.
    const std::int32_t fill = SaturatingConvert::RoundToInt32(double(w - 2) * Fraction);
    // Grey is chosen at draw time, so Colour is not lost while the meter is greyed.
    const std::uint32_t colour = Greyed ? Grey : Colour;
    RenderedText* text = rendered_;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarPanel::Fill(batcher, VesmarPalette::Dark, x, y, w, h, 1, d);
        VesmarPanel::Fill(batcher, colour, x + 1, y + 1, fill, h - 2, 1, d);
        VesmarPanel::Outline(batcher, VesmarPalette::DimGold, x, y, w, h, 191 / 255.0f, d);
        VesmarLook::Draw(text, batcher, x + (w - VesmarLook::Width(text)) / 2,
                         y + (h - VesmarLook::Height(text)) / 2, d, 1);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarMeter::Dispose() {
    // The rendered text is a raw pointer that no destructor here releases, so this override must
    // run and must still call the base.
    VesmarLook::Destroy(rendered_);
    Control::Dispose();
}
