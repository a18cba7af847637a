// CheckerTrans: a 50% black shade over a rectangle of a server window.
#include "ui/controls/CheckerTrans.h"

#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "ui/controls/LayoutParts.h"

namespace Game::UI::Controls {

// Takes its rectangle from four required words and queues one fill over it, without handling the
// mouse. The command holds copies of area and depth, so it does not refer back to the control.
CheckerTrans::CheckerTrans(const std::vector<std::u16string>& parts) {
    LayoutParts::Require(parts, 5);
    X = LayoutParts::Int(parts, 1);
    Y = LayoutParts::Int(parts, 2);
    Width = LayoutParts::Int(parts, 3);
    Height = LayoutParts::Int(parts, 4);
    AcceptsMouse = false;
    FromServerLayout = true;
}

bool CheckerTrans::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    const Platform::Rectangle area{x, y, Width, Height};
    const float at = depth;
    lists.AddGumpNoAtlas([area, at](EldmoorBatcher2D& batcher) {
        const Platform::Texture2D* black = SolidColorTextureCache::GetTexture(0xFF000000);
        if (!black)
            return false;
        // The third component is the opacity, fixed at one half; the control's own Alpha plays no
        // part.
        batcher.Draw(*black, area, {0, 0, 0.5f}, at);
        return true;
    });
    return true;
}

} // namespace Game::UI::Controls
