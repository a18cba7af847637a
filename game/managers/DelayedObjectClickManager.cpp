// DelayedObjectClickManager: the pending click and what it sends.
#include "game/managers/DelayedObjectClickManager.h"

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/VesmarScenery.h"
#include "game/World.h"
#include "game/managers/ObjectPropertiesListManager.h"

// Holds one pending click until its due time, then sends it from the frame update and clears
// itself. Set overwrites whatever was pending, and Update does nothing until the clock reaches
// DueTime.
void DelayedObjectClickManager::Set(std::uint32_t serial, std::int32_t x, std::int32_t y,
                                    std::uint32_t dueTime) {
    Serial = serial;
    X = x;
    Y = y;
    DueTime = dueTime;
    const WorldServices::Point mouse = world.Services().MousePosition();
    MousePosition = {mouse.X, mouse.Y};
    Enabled = true;
}

void DelayedObjectClickManager::Clear() {
    Enabled = false;
    Serial = NoSerial;
    DueTime = 0;
}

void DelayedObjectClickManager::Update() {
    if (!Enabled || world.Now() < DueTime)
        return;
    if (Entity* entity = world.Get(Serial)) {
        const auto* item = dynamic_cast<const Item*>(entity);
        // Scenery whose properties are not known yet is asked for its name even when tooltips
        // would normally make that needless.
        const bool needsName =
            item && VesmarScenery::Is(*item) && !world.ObjectPropertiesListManager->Contains(Serial);
        const Profile* profile = ProfileManager::Current.get();
        if (needsName || (profile && profile->NameOnClickWithTooltips) ||
            !world.ClientFeatures.get_AllowsTooltips())
            GameActions::SingleClick(world, Serial);
        if (world.ClientFeatures.get_AllowsContextMenus())
            GameActions::OpenPopupMenu(world, Serial, false);
    }
    // Also reached when the entity has left the world, so a due click is dropped and not tried
    // again.
    Clear();
}
