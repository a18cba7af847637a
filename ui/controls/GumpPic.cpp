// GumpPic: one interface art stretched over the control, and its server layout form.
#include "ui/controls/GumpPic.h"

#include "base/text/UInt16Converter.h"
#include "ui/InterfaceArt.h"
#include "ui/controls/ArtCommand.h"
#include "ui/controls/ControlHue.h"
#include "ui/controls/LayoutParts.h"

namespace Game::UI::Controls {

// Shows one interface art at a position, with an optional hue. The layout constructor parses its
// words and delegates here; the base class looks up the art, takes its size and supplies the mask
// test. Drawing looks the art up again by number on each pass.
GumpPic::GumpPic(std::int32_t x, std::int32_t y, std::uint16_t graphic, std::uint16_t hue) {
    X = x;
    Y = y;
    set_Graphic(graphic);
    Hue = hue;
    FromServerLayout = true;
}

std::uint16_t GumpPic::ParseHueWord(const std::u16string& word) {
    const std::size_t equals = word.find(u'=');
    const std::u16string_view value = equals == std::u16string::npos
                                          ? std::u16string_view(word)
                                          : std::u16string_view(word).substr(equals + 1);
    // Servers also send other words here ("class=..."): they give no hue rather than an error.
    const std::uint16_t hue = std::uint16_t(UInt16Converter::Parse(value) + 1);
    // "hue=2" gives 3 and is kept, while "hue=1" gives 2 and becomes no hue. 65535 wraps to 0 in
    // 16 bits and also gives none.
    return hue > 2 ? hue : 0;
}

GumpPic::GumpPic(const std::vector<std::u16string>& parts)
    : GumpPic(LayoutParts::Int(parts, 1), LayoutParts::Int(parts, 2), LayoutParts::UInt16(parts, 3),
              parts.size() > 4 ? ParseHueWord(parts[4]) : 0) {}

bool GumpPic::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const InterfaceArt::Sprite art = InterfaceArt::Gump(Graphic);
    ArtCommand::Queue(*this, lists, x, y, art, ControlHue::Gump(Hue, PartialHue, Alpha), depth,
                      ArtCommand::Fill::Stretch);
    return Control::AddToRenderLists(lists, x, y, depth);
}

bool GumpPic::Contains(std::int32_t x, std::int32_t y) {
    // RectHit is tested first, so transparent parts of the art then count as hits too.
    return RectHit || GumpPicBase::Contains(x, y);
}

} // namespace Game::UI::Controls
