// VesmarWindows: opening a window on the shard's order.
#include "features/mail/VesmarWindows.h"

#include "features/hotbar/VesmarHotbar.h"
#include "game/GameActions.h"

// True means that the number was recognised and the request passed on; the results of the opening
// calls are not looked at.
bool VesmarWindows::Open(World& world, std::uint8_t window, VesmarHotbar* hotbar) {
    switch (window) {
    case WorldMap: GameActions::OpenWorldMap(world); return true;
    case Hotbars:
        // The hotbars are optional, so the null test must stay ahead of the call.
        if (!hotbar)
            return false;
        hotbar->Open(world);
        return true;
    case Skills: GameActions::OpenSkills(world); return true;
    default: return false;
    }
}
