// GumpPicInPic: a cut-out of one interface art stretched over the control, and its server layout
// form.
#include "ui/controls/GumpPicInPic.h"

#include "render/EldmoorBatcher2D.h"
#include "ui/InterfaceArt.h"
#include "ui/controls/ControlHue.h"
#include "ui/controls/LayoutParts.h"

namespace Game::UI::Controls {

// Draws a chosen rectangle of one interface art, scaled to the control's size. The layout
// constructor parses its words and delegates here, so both ways start with the cut-out and the
// control equally large. Source stays relative to the art and is turned into texture coordinates
// when drawing.
GumpPicInPic::GumpPicInPic(std::int32_t x, std::int32_t y, std::uint16_t graphic, std::uint16_t sourceX,
                           std::uint16_t sourceY, std::uint16_t width, std::uint16_t height) {
    X = x;
    Y = y;
    set_Graphic(graphic);
    // Must follow set_Graphic, which sets the size to that of the whole art.
    Width = width;
    Height = height;
    Source = {sourceX, sourceY, width, height};
    FromServerLayout = true;
}

GumpPicInPic::GumpPicInPic(const std::vector<std::u16string>& parts)
    : GumpPicInPic(LayoutParts::Int(parts, 1), LayoutParts::Int(parts, 2), LayoutParts::UInt16(parts, 3),
                   LayoutParts::UInt16(parts, 4), LayoutParts::UInt16(parts, 5),
                   LayoutParts::UInt16(parts, 6), LayoutParts::UInt16(parts, 7)) {}

bool GumpPicInPic::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const InterfaceArt::Sprite art = InterfaceArt::Gump(Graphic);
    if (art.Texture) {
        const Platform::Vector3 hue = ControlHue::Gump(Hue, PartialHue, Alpha);
        const Platform::Rectangle destination{x, y, Width, Height};
        // The art may lie anywhere in its texture, so its origin is added: art at (512, 256) with
        // a cut-out at (10, 20) reads from (522, 276).
        const Platform::Rectangle source{art.Source.x + Source.x, art.Source.y + Source.y, Source.width,
                                         Source.height};
        // A copy, because depth is a reference and the callback must keep the value of this
        // moment.
        const float at = depth;
        lists.AddGumpWithAtlas([art, destination, source, hue, at](EldmoorBatcher2D& batcher) {
            batcher.Draw(*art.Texture, destination, hue, at, source);
            return true;
        });
    }
    return Control::AddToRenderLists(lists, x, y, depth);
}

bool GumpPicInPic::Contains(std::int32_t, std::int32_t) {
    // The art's mask is not consulted, so transparent parts of the cut-out hit as well.
    return true;
}

} // namespace Game::UI::Controls
