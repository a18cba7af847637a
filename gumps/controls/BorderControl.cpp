// BorderControl: a frame of tiled interface art around the control's rectangle.
#include "gumps/controls/BorderControl.h"

#include "render/EldmoorBatcher2D.h"
#include "ui/InterfaceArt.h"

namespace Game::UI::Controls {

BorderControl::BorderControl(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                             std::int32_t borderSize)
    : BorderSize(borderSize) {
    X = x;
    Y = y;
    Width = width;
    Height = height;
    AcceptsMouse = true;
    CanMove = true;
    WantsUpdateSize = false;
}

bool BorderControl::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const InterfaceArt::Sprite across = InterfaceArt::Gump(HorizontalArt);
    const InterfaceArt::Sprite down = InterfaceArt::Gump(VerticalArt);
    const std::int32_t w = Width;
    const std::int32_t h = Height;
    const std::int32_t b = BorderSize;
    // The hue number itself, not hue - 1: the frame's shader mode reads it so.
    const Platform::Vector3 hue = Hue != 0 ? Platform::Vector3{float(Hue), 1, 1} : Platform::Vector3{0, 0, 1};
    const float z = depth;
    lists.AddGumpWithAtlas([across, down, x, y, w, h, b, hue, z](EldmoorBatcher2D& batcher) {
        if (across.Texture) {
            batcher.DrawTiled(*across.Texture, {x, y, w, b}, across.Source, hue, z);
            batcher.DrawTiled(*across.Texture, {x, y + h - b, w, b}, across.Source, hue, z);
        }
        if (down.Texture) {
            batcher.DrawTiled(*down.Texture, {x, y, b, h}, down.Source, hue, z);
            // The right strip starts half the art's width lower and is shorter by the border.
            batcher.DrawTiled(*down.Texture, {x + w - b, y + down.Source.width / 2, b, h - b}, down.Source,
                              hue, z);
        }
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

} // namespace Game::UI::Controls
