// AlphaBlendControl: a translucent black fill of the control's rectangle, tinted by its hue.
#include "ui/controls/AlphaBlendControl.h"

#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "ui/controls/ControlHue.h"

namespace Game::UI::Controls {

// Queues one rectangle fill per call. Area, hue vector and depth are copied while the lists are
// built, so the queued command needs nothing from the control when it runs. Alpha becomes part of
// the hue vector at queueing time.
AlphaBlendControl::AlphaBlendControl(float alpha) {
    Alpha = alpha;
    AcceptsMouse = false;
}

bool AlphaBlendControl::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                         float& depth) {
    if (get_IsDisposed())
        return false;
    const Platform::Rectangle area{x, y, Width, Height};
    const Platform::Vector3 hue = ControlHue::Plain(Hue, Alpha);
    const float at = depth;
    lists.AddGumpNoAtlas([area, hue, at](EldmoorBatcher2D& batcher) {
        // The texture is looked up only when the command runs; without one the command returns
        // false and draws nothing.
        const Platform::Texture2D* black = SolidColorTextureCache::GetTexture(0xFF000000);
        if (!black)
            return false;
        batcher.Draw(*black, area, hue, at);
        return true;
    });
    return true;
}

} // namespace Game::UI::Controls
