// VesmarHotbarGrip: the grip's zones, tooltips, clicks and drawing.
#include "features/hotbar/VesmarHotbarGrip.h"

#include "base/text/Vesmar.h"
#include "features/hotbar/HotbarBar.h"
#include "features/hotbar/HotbarColours.h"
#include "features/hotbar/VesmarHotbarGump.h"
#include "render/EldmoorBatcher2D.h"
#include "ui/IUIRenderLists.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarLook;
using Game::UI::Controls::VesmarPanel;

namespace {

// Splits a strip into lock, drag and menu zones by x alone, and turns hovering and clicks there
// into tooltips and calls on the owning window. The lock state is read from the window's bar and
// never kept here. hoverZone_ links the handlers: OnMouseOver sets it, OnMouseExit and a lock
// click reset it, and drawing uses it to pick the highlighted icon.
constexpr std::uint32_t Navy = HotbarColours::Navy, Bronze = HotbarColours::Bronze;
constexpr std::uint32_t Gold = HotbarColours::Gold, LightGold = HotbarColours::LightGold;

// An 8 x 11 padlock: the shackle on top (open: lifted on the right), the body and its keyhole.
void Padlock(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, bool locked, std::uint32_t colour,
             float alpha, float d) {
    VesmarPanel::Fill(batcher, colour, x + 1, y, 6, 1, alpha, d);
    // Closed, this leg is 5 high and meets the body; open, it is 2 high and leaves a gap of 3
    // rows.
    VesmarPanel::Fill(batcher, colour, x + 1, y, 1, locked ? 5 : 2, alpha, d);
    VesmarPanel::Fill(batcher, colour, x + 6, y, 1, 5, alpha, d);
    VesmarPanel::Fill(batcher, colour, x, y + 5, 8, 6, alpha, d);
    VesmarPanel::Fill(batcher, Navy, x + 3, y + 7, 2, 2, alpha, d);
}

} // namespace

VesmarHotbarGrip::VesmarHotbarGrip(VesmarHotbarGump& window) : window_(window) {
    AcceptsMouse = true;
    CanMove = !window.Bar->Locked;
}

std::int32_t VesmarHotbarGrip::ZoneAt(std::int32_t x) const {
    // On a grip 44 wide, 0 to 17 is the lock, 18 to 25 the drag area and 26 to 43 the menu.
    if (x <= 17)
        return LockZone;
    if (x < Width - 18)
        return DragZone;
    return MenuZone;
}

void VesmarHotbarGrip::OnMouseOver(std::int32_t x, std::int32_t y) {
    const std::int32_t zone = ZoneAt(x);
    // The tooltip is set only on entering another zone, so its text keeps the lock state of that
    // moment until hoverZone_ is reset.
    if (zone != hoverZone_) {
        hoverZone_ = zone;
        const bool locked = window_.Bar->Locked;
        if (zone == LockZone)
            SetTooltip(locked ? Vesmar::Text(u"Unlock the bar", u"Destravar a barra")
                              : Vesmar::Text(u"Lock the bar", u"Travar a barra"),
                       200);
        else if (zone == MenuZone)
            SetTooltip(Vesmar::Text(u"Bar menu: slots, lines, new bar",
                                    u"Menu da barra: espaços, linhas, nova barra"),
                       240);
        else
            SetTooltip(locked ? Vesmar::Text(u"Locked. Right click for the menu.",
                                             u"Travada. Botão direito abre o menu.")
                              : Vesmar::Text(u"Drag to move. Right click for the menu.",
                                             u"Arraste para mover. Botão direito abre o menu."),
                       240);
    }
    Control::OnMouseOver(x, y);
}

void VesmarHotbarGrip::OnMouseExit(std::int32_t, std::int32_t) {
    // Coming back into the same zone then counts as a change and sets the tooltip again.
    hoverZone_ = NoZone;
}

void VesmarHotbarGrip::OnMouseUp(std::int32_t x, std::int32_t, MouseButtonType button) {
    if (button == MouseButtonType::Right) {
        window_.ShowBarMenu();
        return;
    }
    // A left release counts only while the grip is hovered; the right button has already been
    // handled above.
    if (button != MouseButtonType::Left || !VesmarLook::Hovered(*this, false))
        return;
    switch (ZoneAt(x)) {
    case LockZone:
        // Reset before the call: the lock is part of the window's layout, so toggling it can
        // rebuild the window and replace this grip. Touch no member after ToggleLock.
        hoverZone_ = NoZone;
        window_.ToggleLock();
        break;
    case MenuZone:
        window_.ShowBarMenu();
        break;
    default:
        break;
    }
}

bool VesmarHotbarGrip::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const bool locked = window_.Bar->Locked;
    // Taken from the bar again at each draw, so a lock changed elsewhere also stops dragging by
    // the grip.
    CanMove = !locked;
    const std::int32_t w = Width, h = Height;
    const bool over = VesmarLook::Hovered(*this, false);
    const std::uint32_t lockColour = over && hoverZone_ == LockZone ? LightGold : Gold;
    const std::uint32_t menuColour = over && hoverZone_ == MenuZone ? LightGold : Gold;
    const float d = depth;
    // The callback captures copies of the locals and not this, so it does not depend on the grip
    // when it runs.
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarPanel::Fill(batcher, Navy, x, y, w, h, 1, d);
        VesmarPanel::Outline(batcher, Bronze, x, y, w, h, 191 / 255.0f, d);
        // Dots mark a grip that can be dragged. They keep 22 pixels clear at both ends for the
        // icons, so a grip 44 wide has none.
        if (!locked)
            for (std::int32_t offset = 22; offset < w - 22; offset += 4) {
                VesmarPanel::Fill(batcher, Gold, x + offset, y + h / 2 - 3, 2, 2, 0.55f, d);
                VesmarPanel::Fill(batcher, Gold, x + offset, y + h / 2 + 1, 2, 2, 0.55f, d);
            }
        Padlock(batcher, x + 5, y + (h - 11) / 2, locked, lockColour, locked ? 1.0f : 0.7f, d);
        for (std::int32_t i = 0; i < 3; ++i)
            VesmarPanel::Fill(batcher, menuColour, x + w - 13, y + (h - 8) / 2 + i * 3, 8, 2, 1, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}
