// AuraManager: the aura modes.
#include "game/managers/AuraManager.h"

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/PlayerMobile.h"
#include "game/World.h"

// Reads the aura mode from the current profile to decide whether auras show, and toggles by
// swapping that mode with a saved one. Without a profile nothing shows and the toggle does
// nothing.
bool AuraManager::get_IsEnabled() const {
    const Profile* profile = ProfileManager::Current.get();
    if (!profile)
        return false;
    switch (profile->AuraUnderFeetType) {
    case Always:
        return true;
    case WarMode:
        return world.Player && world.Player->get_InWarMode();
    case CtrlAndShift:
        return CtrlAndShiftHeld && CtrlAndShiftHeld();
    default:
        return false;
    }
}

void AuraManager::ToggleVisibility() {
    Profile* profile = ProfileManager::Current.get();
    if (!profile)
        return;
    if (get_IsEnabled()) {
        profile->AuraUnderFeetType = savedMode;
    } else {
        // Toggling WarMode while at peace saves it and sets Always; the next toggle brings WarMode
        // back.
        savedMode = profile->AuraUnderFeetType;
        profile->AuraUnderFeetType = Always;
    }
}
