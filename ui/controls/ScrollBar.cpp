// ScrollBar: the standard vertical scroll bar: two arrows, a track of three arts and a thumb.
#include "ui/controls/ScrollBar.h"

#include <algorithm>

#include "render/EldmoorBatcher2D.h"
#include "ui/InterfaceArt.h"

namespace Game::UI::Controls {

namespace {

// Lays out and draws a bar whose measures come from its art, while ScrollBarBase holds the value,
// the range and the pressed flags. The constructor sets the button and track rectangles from the
// height it is given; travel, dragging and drawing measure the art again and use the current
// Height. A press goes to the base, which calls back into CalculateByPosition, and
// AddToRenderLists copies the state into a command that draws later. Art without a texture
// measures zero by zero, so the layout goes on without it.
struct Size {
    std::int32_t w = 0, h = 0;
};

Size ArtSize(std::uint16_t art) {
    const InterfaceArt::Sprite sprite = InterfaceArt::Gump(art);
    return sprite.Texture ? Size{sprite.Source.width, sprite.Source.height} : Size{};
}

} // namespace

ScrollBar::ScrollBar(std::int32_t x, std::int32_t y, std::int32_t height) {
    ScrollStep = 50;
    X = x;
    Y = y;
    Height = height;
    AcceptsMouse = true;
    const Size up = ArtSize(UpArt);
    const Size down = ArtSize(DownArt);
    const Size thumb = ArtSize(ThumbArt);
    const Size top = ArtSize(TrackTopArt);
    Width = top.w;
    RectUpButton = {0, 0, up.w, up.h};
    RectDownButton = {0, height - down.h, down.w, down.h};
    // Centred on the track: a track 14 wide with a thumb of 10 puts it at x 2.
    RectSlider = {(top.w - thumb.w) / 2, up.h, thumb.w, thumb.h};
    RectTrack = {0, up.h, thumb.w, height - down.h - up.h};
}

// A height of 200 with arrows of 20 and a thumb of 30 leaves 130. A short bar can give zero or
// less, which CalculateByPosition and ValueAt both allow for.
std::int32_t ScrollBar::GetScrollableArea() const {
    return Height - ArtSize(UpArt).h - ArtSize(DownArt).h - ArtSize(ThumbArt).h;
}

void ScrollBar::CalculateByPosition(std::int32_t x, std::int32_t y) {
    if (y == LastSliderY)
        return;
    const std::int32_t upHeight = ArtSize(UpArt).h;
    const std::int32_t downHeight = ArtSize(DownArt).h;
    const std::int32_t half = ArtSize(ThumbArt).h / 2;
    const std::int32_t scrollable = GetScrollableArea();
    // The pointer holds the thumb by its middle: with an arrow of 20 and half a thumb of 15, y 100
    // gives offset 65. The upper bound is kept at 0 or more because std::clamp needs its bounds in
    // order.
    const std::int32_t p = std::clamp(y - (upHeight + half), 0, std::max(scrollable, 0));
    SliderPosition = p;
    ClickX = x;
    LastSliderY = p;
    if (y < upHeight + half)
        LastSliderY = upHeight + half;
    else if (y > Height - downHeight - half)
        LastSliderY = Height - downHeight - half;
    // Written directly and not through set_Value, so a drag raises no ValueChanged.
    Value = ValueAt(p, scrollable);
}

bool ScrollBar::Contains(std::int32_t x, std::int32_t y) {
    return x >= 0 && x <= Width && y >= 0 && y <= Height;
}

void ScrollBar::OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) {
    ScrollBarBase::OnMouseDown(x, y, button);
    if (SliderDragging && Inside(RectTrack, x, y))
        CalculateByPosition(x, y);
}

bool ScrollBar::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (Height <= 0 || !IsVisible)
        return false;
    // Copied into locals so the command captures values and not the bar, which may have changed or
    // gone by the time it runs.
    const std::int32_t height = Height;
    const bool upPressed = UpPressed;
    const bool downPressed = DownPressed;
    const bool thumb = MinValue < MaxValue;
    const std::int32_t slider = SliderPosition;
    const float at = depth;
    lists.AddGumpWithAtlas([=](EldmoorBatcher2D& batcher) {
        const Platform::Vector3 hue{0, 0, 1};
        const auto draw = [&](std::uint16_t art, std::int32_t px, std::int32_t py) {
            const InterfaceArt::Sprite s = InterfaceArt::Gump(art);
            if (s.Texture)
                batcher.Draw(*s.Texture, Platform::Vector2{float(px), float(py)}, hue, at, s.Source);
        };
        const auto tiled = [&](std::uint16_t art, std::int32_t px, std::int32_t py, std::int32_t w,
                               std::int32_t h) {
            const InterfaceArt::Sprite s = InterfaceArt::Gump(art);
            if (s.Texture)
                batcher.DrawTiled(*s.Texture, Platform::Rectangle{px, py, w, h}, s.Source, hue, at);
        };
        const Size up = ArtSize(UpArt);
        const Size down = ArtSize(DownArt);
        const Size top = ArtSize(TrackTopArt);
        const Size bottom = ArtSize(TrackBottomArt);
        const Size knob = ArtSize(ThumbArt);
        const std::int32_t middle = height - up.h - down.h;
        const std::int32_t inner = middle - top.h - bottom.h;
        std::int32_t track = middle;
        // The end arts are drawn only when the middle art keeps some room between them. Height 200
        // with arrows of 20 and ends of 30 leaves 100 for it; with no room left the middle art
        // fills the whole span between the arrows.
        if (inner > 0) {
            track = inner;
            draw(TrackTopArt, x, y + up.h);
            tiled(TrackMiddleArt, x, y + ArtSize(UpPressedArt).h + top.h, top.w, inner);
            draw(TrackBottomArt, x, y + height - down.h - bottom.h);
        } else {
            tiled(TrackMiddleArt, x, y + up.h, top.w, middle);
        }
        draw(upPressed ? UpPressedArt : UpArt, x, y);
        draw(downPressed ? DownPressedArt : DownArt, x, y + height - down.h);
        if (thumb && track > 0)
            draw(ThumbArt, x + (top.w - knob.w) / 2, y + up.h + slider);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

} // namespace Game::UI::Controls
