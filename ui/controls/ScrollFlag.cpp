// ScrollFlag: the thumb-only scroll bar: a flag that slides down the height of its area.
#include "ui/controls/ScrollFlag.h"

#include <algorithm>

#include "render/EldmoorBatcher2D.h"
#include "ui/InterfaceArt.h"

namespace Game::UI::Controls {

// Shows one flag art as the whole bar and turns its offset into the value that ScrollBarBase
// keeps. The constructor takes its size from the art, and the owner then sets a larger Height to
// give it travel. Pointer input arrives through the base class, which asks Contains whether the
// flag was hit and calls CalculateByPosition while it is dragged.
ScrollFlag::ScrollFlag() {
    ScrollStep = 50;
    AcceptsMouse = true;
    const InterfaceArt::Sprite flag = InterfaceArt::Gump(FlagArt);
    if (!flag.Texture) {
        InterfaceArt::ReportDropped("ScrollFlag", FlagArt);
        Dispose();
        return;
    }
    Width = flag.Source.width;
    Height = flag.Source.height;
    const InterfaceArt::Sprite up = InterfaceArt::Gump(UpArt);
    const InterfaceArt::Sprite down = InterfaceArt::Gump(DownArt);
    // Missing arrow art gives an empty rectangle, for which Inside is false at every point.
    RectUpButton = {0, 0, up.Texture ? up.Source.width : 0, up.Texture ? up.Source.height : 0};
    RectDownButton = {0, flag.Source.height, down.Texture ? down.Source.width : 0,
                      down.Texture ? down.Source.height : 0};
    WantsUpdateSize = false;
}

std::int32_t ScrollFlag::GetScrollableArea() const {
    const InterfaceArt::Sprite flag = InterfaceArt::Gump(FlagArt);
    return Height - (flag.Texture ? flag.Source.height : 0);
}

void ScrollFlag::CalculateByPosition(std::int32_t x, std::int32_t y) {
    if (y == LastSliderY)
        return;
    const InterfaceArt::Sprite flag = InterfaceArt::Gump(FlagArt);
    const std::int32_t half = (flag.Texture ? flag.Source.height : 0) / 2;
    const std::int32_t scrollable = GetScrollableArea();
    // The flag is held by its middle: one 40 high with the pointer at y 100 goes to offset 80. A
    // travel below 0 is raised to 0 to keep the bounds in order.
    const std::int32_t p = std::clamp(y - half, 0, std::max(scrollable, 0));
    SliderPosition = p;
    ClickX = x;
    LastSliderY = p;
    if (y < half)
        LastSliderY = half;
    else if (y > Height - half)
        LastSliderY = Height - half;
    Value = ValueAt(p, scrollable);
}

bool ScrollFlag::Contains(std::int32_t x, std::int32_t y) {
    if (!InterfaceArt::Exists(FlagArt))
        return false;
    // The art is picked relative to where the flag now hangs: with the flag at 80, y 100 tests row
    // 20 of the art.
    return InterfaceArt::PickGump(FlagArt, x, y - SliderPosition);
}

bool ScrollFlag::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    // Decided when queued, not when drawn; without a range the command draws nothing.
    const bool shown = MaxValue != MinValue;
    const std::int32_t slider = SliderPosition;
    const float at = depth;
    lists.AddGumpWithAtlas([=](EldmoorBatcher2D& batcher) {
        const InterfaceArt::Sprite flag = InterfaceArt::Gump(FlagArt);
        if (!shown || !flag.Texture)
            return false;
        batcher.Draw(*flag.Texture, Platform::Vector2{float(x), float(y + slider)}, {0, 0, 1}, at,
                     flag.Source);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

} // namespace Game::UI::Controls
