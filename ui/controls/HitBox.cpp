// HitBox: an invisible click area that shows a translucent highlight while the mouse is over it.
#include "ui/controls/HitBox.h"

#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "ui/IUIManager.h"

namespace Game::UI::Controls {

// Sets up a fixed rectangle that draws nothing of its own until the UI manager reports it as the
// control under the mouse, when a white fill at its alpha is queued.
HitBox::HitBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
               const std::u16string& tooltip, float alpha) {
    X = x;
    Y = y;
    Width = width;
    Height = height;
    Alpha = alpha;
    CanMove = false;
    WantsUpdateSize = false;
    // Wins hit tests over the ordinary controls it overlaps.
    Control::set_Priority(0);
    if (!tooltip.empty())
        SetTooltip(tooltip);
}

void HitBox::QueueFill(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float depth) const {
    const Platform::Rectangle area{x, y, Width, Height};
    const float alpha = Alpha;
    // Copies are captured, so the callback does not depend on the control. The third component of
    // the hue vector carries the opacity.
    lists.AddGumpNoAtlas([area, alpha, depth](EldmoorBatcher2D& batcher) {
        const Platform::Texture2D* white = SolidColorTextureCache::GetTexture(0xFFFFFFFF);
        if (!white)
            return false;
        batcher.Draw(*white, area, {0, 0, alpha}, depth);
        return true;
    });
}

bool HitBox::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::shared_ptr<IUIManager> manager = IUIManager::get_Current();
    // The comparison is by identity: when the manager reports a child or an overlapping control
    // instead, no fill is queued.
    if (manager && manager->get_MouseOverControl().get() == this)
        QueueFill(lists, x, y, depth);
    // The base call comes after the fill, so whatever it adds is queued later.
    return Control::AddToRenderLists(lists, x, y, depth);
}

} // namespace Game::UI::Controls
