// GreyLine: a one-pixel grey line or frame side.
#include "ui/controls/GreyLine.h"

#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "ui/IUIRenderLists.h"

namespace Game::UI::Controls {

namespace {
// Draws a solid rectangle of the control's size in one fixed opaque grey and lets the mouse
// through. The draw step is queued as a callback that fetches the shared colour texture when it
// runs.
constexpr std::uint32_t Grey = 0xFF808080;
}

GreyLine::GreyLine(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    X = x;
    Y = y;
    Width = width;
    Height = height;
    AcceptsMouse = false;
}

bool GreyLine::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    const std::int32_t w = Width, h = Height;
    const float d = depth;
    // Position, size and depth are captured by value, since depth is a reference the caller may
    // change before the callback runs. The vector {0, 0, 1} means no hue at full opacity.
    lists.AddGumpNoAtlas([x, y, w, h, d](EldmoorBatcher2D& batcher) {
        if (Platform::Texture2D* texture = SolidColorTextureCache::GetTexture(Grey))
            batcher.Draw(*texture, Platform::Rectangle{x, y, w, h}, {0, 0, 1}, d);
        return true;
    });
    return true;
}

} // namespace Game::UI::Controls
