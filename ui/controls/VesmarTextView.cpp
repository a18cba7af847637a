// VesmarTextView: a fixed-size, wrapped HTML text that scrolls with the wheel and a thin strip.
#include "ui/controls/VesmarTextView.h"

#include <algorithm>

#include "base/art/HuesLoader.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "ui/Mouse.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Controls {

namespace {

// Links and coloured spans start from colour 30 of the light caption hue, as red, green, blue, 0xFF.
std::uint32_t StartColour() {
    // Without a hue loader the fallback 0xFF010101 is used, which repacks below to 0x010101FF, a
    // near black.
    const HuesLoader* hues = RenderedText::GetServices().Hues;
    const std::uint32_t packed = hues ? hues->GetPolygoneColor(30, VesmarPalette::Text) : 0xFF010101u;
    // The packed colour holds red in its lowest byte, so the three channels swap ends here. The
    // packed top byte is dropped and the last byte is always 0xFF.
    return (packed & 0xFF) << 24 | ((packed >> 8) & 0xFF) << 16 | ((packed >> 16) & 0xFF) << 8 | 0xFF;
}

// Takes 64 bits so that callers can pass a product before it is narrowed. A negative high counts
// as 0, because std::clamp needs its low bound not to exceed its high one.
std::int32_t Clamp(std::int64_t value, std::int32_t high) {
    return std::int32_t(std::clamp<std::int64_t>(value, 0, std::max(high, 0)));
}

} // namespace

VesmarTextView::VesmarTextView(std::int32_t width, std::int32_t height, const std::u16string& text) {
    Width = width;
    Height = height;
    CanMove = false;
    AcceptsMouse = true;
    // Created empty and filled last, so that the start colour is already set when the HTML
    // arrives. The strip's width is taken off the wrap width, which keeps the lines clear of it.
    Text = RenderedText::Create(u"", VesmarPalette::Text, 1, true, FontStyle::Outline, TEXT_ALIGN_TYPE::Left,
                                width - StripWidth, 30, true);
    Text->HtmlColor = StartColour();
    Text->set_Text(text);
}

void VesmarTextView::set_Text(const std::u16string& text) {
    if (Text)
        Text->set_Text(text);
    // An offset kept from the previous text could lie beyond the end of the new one.
    Scroll = 0;
}

std::int32_t VesmarTextView::TextHeight() const {
    return Text ? Text->Height : 0;
}

// A 500 pixel text in a 200 pixel view gives 300. Zero means that everything fits, and the other
// methods take it as "no strip".
std::int32_t VesmarTextView::get_MaxScroll() const {
    return std::max(TextHeight() - Height, 0);
}

std::int32_t VesmarTextView::get_ThumbHeight() const {
    if (get_MaxScroll() == 0)
        return Height;
    // The thumb's share of the strip is the view's share of the text: 200 * 200 / 500 = 80 pixels.
    // The minimum of 16 keeps it large enough to grab under a very long text.
    return std::max(std::int32_t(std::int64_t(Height) * Height / TextHeight()), 16);
}

std::int32_t VesmarTextView::ThumbY() const {
    const std::int32_t max = get_MaxScroll();
    if (max == 0)
        return 0;
    // With a travel of 120 and a maximum of 300, a scroll of 150 puts the thumb at 60. ScrollFor
    // is the inverse.
    return std::int32_t(std::int64_t(Scroll) * (Height - get_ThumbHeight()) / max);
}

std::int32_t VesmarTextView::ScrollFor(std::int32_t y) const {
    const std::int32_t travel = Height - get_ThumbHeight();
    // A view no taller than the thumb leaves no travel, and the division below needs one above
    // zero.
    if (travel <= 0)
        return 0;
    return Clamp(std::int64_t(y) * get_MaxScroll() / travel, get_MaxScroll());
}

bool VesmarTextView::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t w = Width;
    const std::int32_t h = Height;
    const std::int32_t max = get_MaxScroll();
    const std::int32_t scroll = std::min(Scroll, max);
    const std::int32_t thumbY = ThumbY();
    const std::int32_t thumbHeight = get_ThumbHeight();
    // The draw command captures these locals by value and not the control, so a scroll that
    // happens before it runs does not change what it draws.
    RenderedText* text = Text;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        if (text)
            text->Draw(batcher, x, y, 0, scroll, d, w - StripWidth, h, 0);
        if (max > 0) {
            VesmarPanel::Fill(batcher, VesmarPalette::DimGold, x + w - 3, y, 3, h, 96 / 255.0f, d);
            VesmarPanel::Fill(batcher, VesmarPalette::Gold, x + w - 3, y + thumbY, 3, thumbHeight, 1, d);
        }
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarTextView::Update() {
    Control::Update();
    if (!Dragging)
        return;
    // The button is polled here, so a drag ends even if the release never reaches OnMouseUp.
    if (!Mouse::Current().LButtonPressed) {
        Dragging = false;
        return;
    }
    const std::int32_t travel = Height - get_ThumbHeight();
    // Computed from where the drag began and not from the last update, so rounding does not add
    // up. With a travel of 120 and a maximum of 300, 40 pixels down adds 100.
    if (travel > 0)
        Scroll = Clamp(DragStartScroll + (std::int64_t(Mouse::Current().Position.y) - DragStartY) *
                                             get_MaxScroll() / travel,
                       get_MaxScroll());
}

void VesmarTextView::OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button != MouseButtonType::Left || get_MaxScroll() <= 0 || x < Width - StripWidth)
        return;
    const std::int32_t thumbY = ThumbY();
    const std::int32_t thumbHeight = get_ThumbHeight();
    // A press beside the thumb centres it on the pointer; a press on it leaves the scroll alone,
    // so the thumb does not jump.
    if (y < thumbY || y > thumbY + thumbHeight)
        Scroll = ScrollFor(y - thumbHeight / 2);
    Dragging = true;
    // Taken from the global mouse position, as in Update, since y is relative to the control. The
    // start scroll is stored after any jump above.
    DragStartY = Mouse::Current().Position.y;
    DragStartScroll = Scroll;
}

void VesmarTextView::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType) {
    Dragging = false;
}

void VesmarTextView::OnMouseWheel(MouseEventType direction) {
    if (direction == MouseEventType::WheelScrollUp)
        Scroll = std::max(Scroll - WheelStep, 0);
    else if (direction == MouseEventType::WheelScrollDown)
        Scroll = std::min(Scroll + WheelStep, get_MaxScroll());
}

void VesmarTextView::Dispose() {
    if (Text)
        Text->Destroy();
    // A cleared pointer makes the height 0 and keeps a second Dispose from destroying the text
    // again.
    Text = nullptr;
    Control::Dispose();
}

} // namespace Game::UI::Controls
