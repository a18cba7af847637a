// ColorBox: a solid rectangle in one hue.
#include "ui/controls/ColorBox.h"

#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "ui/controls/ControlHue.h"

namespace Game::UI::Controls {

// Draws by tinting a white texture with the hue vector. The fill is a static helper that takes its
// area and hue as arguments, so a derived box can fill an inset rectangle through the same path.
ColorBox::ColorBox(std::int32_t width, std::int32_t height, std::uint16_t hue) : Hue(hue) {
    CanMove = false;
    Width = width;
    Height = height;
    WantsUpdateSize = false;
}

void ColorBox::QueueFill(IUIRenderLists& lists, const Platform::Rectangle& area, std::uint16_t hue,
                         float depth) {
    // Opacity is fixed at 1, so the control's Alpha does not affect the fill.
    const Platform::Vector3 vector = ControlHue::Plain(hue, 1.0f);
    lists.AddGumpNoAtlas([area, vector, depth](EldmoorBatcher2D& batcher) {
        const Platform::Texture2D* white = SolidColorTextureCache::GetTexture(0xFFFFFFFF);
        // Without a texture at draw time the command returns false and the area stays unpainted.
        if (!white)
            return false;
        batcher.Draw(*white, area, vector, depth);
        return true;
    });
}

bool ColorBox::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    QueueFill(lists, {x, y, Width, Height}, Hue, depth);
    return true;
}

} // namespace Game::UI::Controls
