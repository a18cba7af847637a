// StaticPic: one item art stretched over the control, and its server layout forms.
#include "ui/controls/StaticPic.h"

#include "ui/InterfaceArt.h"
#include "ui/controls/ArtCommand.h"
#include "ui/controls/ControlHue.h"
#include "ui/controls/LayoutParts.h"

namespace Game::UI::Controls {

// Draws one item art over the control's rectangle and tests hits on that art. Both constructors
// end in set_Graphic, which sizes the control from the art or disposes it, and a disposed picture
// queues nothing.
StaticPic::StaticPic(std::uint16_t graphic, std::uint16_t hue) : Hue(hue) {
    CanMove = true;
    WantsUpdateSize = false;
    set_Graphic(graphic);
}

// The art is word 3 and the hue word 4; a list of only four words gets hue 0. The position is read
// after the delegated constructor has run.
StaticPic::StaticPic(const std::vector<std::u16string>& parts)
    : StaticPic(LayoutParts::UInt16(parts, 3), parts.size() > 4 ? LayoutParts::UInt16(parts, 4) : 0) {
    X = LayoutParts::Int(parts, 1);
    Y = LayoutParts::Int(parts, 2);
    FromServerLayout = true;
}

void StaticPic::set_Graphic(std::uint16_t graphic) {
    Graphic = graphic;
    const InterfaceArt::Sprite art = InterfaceArt::Static(graphic);
    if (!art.Texture) {
        InterfaceArt::ReportDroppedStatic("StaticPic", graphic);
        Dispose();
        return;
    }
    // Overwrites any size set before, so a caller that wants the art stretched must set its size
    // after the graphic.
    Width = art.Source.width;
    Height = art.Source.height;
    PartialHue = InterfaceArt::IsPartialHue(graphic);
}

bool StaticPic::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const InterfaceArt::Sprite art = InterfaceArt::Static(Graphic);
    ArtCommand::Queue(*this, lists, x, y, art, ControlHue::Item(Hue, PartialHue, 1.0f), depth,
                      ArtCommand::Fill::Stretch);
    return Control::AddToRenderLists(lists, x, y, depth);
}

bool StaticPic::Contains(std::int32_t x, std::int32_t y) {
    // Undoes the shift a scrolling parent passes down: with an offset of -120, y 30 tests row 150.
    return InterfaceArt::PickStatic(Graphic, x - Offset.x, y - Offset.y);
}

} // namespace Game::UI::Controls
