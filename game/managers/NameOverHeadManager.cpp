// NameOverHeadManager: the name-plate filter.
#include "game/managers/NameOverHeadManager.h"

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/SerialHelper.h"

// Judges by the entity's serial range first and by its class second. Items and corpses each test
// one bit of the profile's filter, mobiles test a bit chosen by their notoriety, and without a
// profile the filter is All. A null entity, a serial in neither range or an object whose class
// does not fit its serial gets no plate.
bool NameOverHeadManager::IsAllowed(const Entity* entity) const {
    if (!entity)
        return false;
    const Profile* profile = ProfileManager::Current.get();
    const std::int32_t allowed =
        profile ? std::int32_t(profile->NameOverheadTypeAllowed) : std::int32_t(NameOverheadTypeAllowed::All);
    const auto has = [allowed](NameOverheadTypeAllowed bit) { return (allowed & std::int32_t(bit)) != 0; };
    if (SerialHelper::IsItem(entity->Serial)) {
        const auto* item = dynamic_cast<const Item*>(entity);
        if (!item)
            return false;
        // Tested ahead of the drawing check, so a corpse answers by its own bit whatever its
        // graphic.
        if (item->get_IsCorpse())
            return has(NameOverheadTypeAllowed::Corpses);
        if (!GameObject::CanBeDrawn(world, item->get_DisplayedGraphic()))
            return false;
        return has(NameOverheadTypeAllowed::Items);
    }
    if (SerialHelper::IsMobile(entity->Serial)) {
        const auto* mobile = dynamic_cast<const Mobile*>(entity);
        if (!mobile)
            return false;
        // Notoriety n tests bit n + 1: 1 tests mask 4 and 7 tests mask 256. A value outside 1 to 7
        // has no bit and is let through whatever the filter says.
        if (mobile->Notoriety >= 1 && mobile->Notoriety <= 7)
            return (allowed & (1 << (mobile->Notoriety + 1))) != 0;
        return true;
    }
    return false;
}
