// VirtueGumpPic: a virtue picture of a server window; a left double click answers the virtue
// window with its art.
#include "ui/controls/VirtueGumpPic.h"

#include "game/PlayerMobile.h"
#include "game/World.h"
#include "network/NetClientExtReplies.h"

namespace Game::UI::Controls {

VirtueGumpPic::VirtueGumpPic(::World& world, const std::vector<std::u16string>& parts)
    : GumpPic(parts), world_(world) {}

bool VirtueGumpPic::OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Left) {
        NetClientExt::Send_VirtueGumpResponse(world_.Net(), world_.Player ? world_.Player->Serial : 0,
                                              Graphic);
        return true;
    }
    return GumpPic::OnMouseDoubleClick(x, y, button);
}

} // namespace Game::UI::Controls
