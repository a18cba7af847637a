// GumpPicTiled: one interface art repeated over the control, and its server layout form.
#include "ui/controls/GumpPicTiled.h"

#include "ui/InterfaceArt.h"
#include "ui/controls/ArtCommand.h"
#include "ui/controls/ControlHue.h"
#include "ui/controls/LayoutParts.h"

namespace Game::UI::Controls {

// Fills the control with repeats of one interface art and tests hits against the art's mask as if
// it were repeated too. Choosing an art resets the size to one tile, so a larger area is set
// afterwards, as the layout constructor does.
GumpPicTiled::GumpPicTiled(std::uint16_t graphic) {
    CanMove = true;
    AcceptsMouse = true;
    set_Graphic(graphic);
}

GumpPicTiled::GumpPicTiled(const std::vector<std::u16string>& parts)
    : GumpPicTiled(LayoutParts::UInt16(parts, 5)) {
    X = LayoutParts::Int(parts, 1);
    Y = LayoutParts::Int(parts, 2);
    Width = LayoutParts::Int(parts, 3);
    Height = LayoutParts::Int(parts, 4);
    FromServerLayout = true;
}

void GumpPicTiled::set_Graphic(std::uint16_t graphic) {
    // Setting the current art again returns early and so keeps a size given by the owner.
    if (graphic == Graphic || graphic == 0xFFFF)
        return;
    Graphic = graphic;
    const InterfaceArt::Sprite art = InterfaceArt::Gump(graphic);
    if (!art.Texture) {
        InterfaceArt::ReportDropped("GumpPicTiled", graphic);
        // Missing art disposes the control, though Graphic already holds the new number.
        Dispose();
        return;
    }
    Width = art.Source.width;
    Height = art.Source.height;
}

bool GumpPicTiled::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const InterfaceArt::Sprite art = InterfaceArt::Gump(Graphic);
    ArtCommand::Queue(*this, lists, x, y, art, ControlHue::Gump(Hue, false, Alpha), depth,
                      ArtCommand::Fill::Tile);
    return Control::AddToRenderLists(lists, x, y, depth);
}

bool GumpPicTiled::Contains(std::int32_t x, std::int32_t y) {
    const InterfaceArt::Sprite art = InterfaceArt::Gump(Graphic);
    if (!art.Texture)
        return false;
    const std::int32_t artWidth = art.Source.width;
    const std::int32_t artHeight = art.Source.height;
    // A size of 0 stands for one tile of the art.
    std::int32_t width = Width == 0 ? artWidth : Width;
    std::int32_t height = Height == 0 ? artHeight : Height;
    std::int32_t px = x - Offset.x;
    std::int32_t py = y - Offset.y;
    if (px > artWidth) {
        // Steps the point back tile by tile while shrinking the remaining width alike. With art 50
        // wide and a control of 120, x 110 becomes 60 with 70 left, then 10 with 20 left, so
        // column 10 of the mask is tested.
        while (width > artWidth) {
            px -= artWidth;
            width -= artWidth;
            if (px <= artWidth)
                break;
        }
    }
    if (py > artHeight) {
        while (height > artHeight) {
            py -= artHeight;
            height -= artHeight;
            if (py <= artHeight)
                break;
        }
    }
    // Rejects points beyond the control's edge: in the same example x 130 ends as 30 with 20 left.
    if (px > width || py > height)
        return false;
    return InterfaceArt::PickGump(Graphic, px, py);
}

} // namespace Game::UI::Controls
