// GumpPicBase: the shared part of the pictures of one interface art: its art, hue and hit mask.
#include "ui/controls/GumpPicBase.h"

#include "ui/InterfaceArt.h"

namespace Game::UI::Controls {

GumpPicBase::GumpPicBase() {
    CanMove = true;
    AcceptsMouse = true;
}

void GumpPicBase::set_Graphic(std::uint16_t graphic) {
    Graphic = graphic;
    const InterfaceArt::Sprite art = InterfaceArt::Gump(graphic);
    if (!art.Texture) {
        InterfaceArt::ReportDropped("GumpPic", graphic);
        Dispose();
        return;
    }
    Width = art.Source.width;
    Height = art.Source.height;
}

bool GumpPicBase::Contains(std::int32_t x, std::int32_t y) {
    if (!InterfaceArt::Exists(Graphic))
        return false;
    if (InterfaceArt::PickGump(Graphic, x - Offset.x, y - Offset.y))
        return true;
    // By index with the child held: a hit test may change the list.
    for (std::size_t i = 0; i < get_Children().size(); ++i) {
        const std::shared_ptr<Control> child = get_Children()[i];
        if (child->Contains(x, y))
            return true;
    }
    return false;
}

} // namespace Game::UI::Controls
