// ObjectPropertiesListManager: the cache, its revision rule and the request on a miss.
#include "game/managers/ObjectPropertiesListManager.h"

#include "game/World.h"

// Caches one property list for each serial in an ordered map. Add fills or overwrites an entry,
// and the readers go through Find. Contains is the only lookup here that asks the server on a
// miss; the others just report it.
void ObjectPropertiesListManager::Add(std::uint32_t serial, std::uint32_t revision,
                                      const std::u16string& name, const std::u16string& data,
                                      std::int32_t nameCliloc, std::vector<std::int32_t> clilocs) {
    ItemProperty& entry = entries_[serial];
    entry.Serial = serial;
    entry.Revision = revision;
    entry.Name = name;
    entry.Data = data;
    entry.NameCliloc = nameCliloc;
    entry.Clilocs = std::move(clilocs);
}

bool ObjectPropertiesListManager::Contains(std::uint32_t serial) {
    if (entries_.contains(serial))
        return true;
    // Asked on every miss, so a caller that polls before Add has stored the answer queues the
    // request again.
    world.Services().RequestObjectProperties(serial);
    return false;
}

bool ObjectPropertiesListManager::IsRevisionEquals(std::uint32_t serial, std::uint32_t revision) const {
    const ItemProperty* entry = Find(serial);
    // With 5 stored, both 5 and 0x40000005 match. The flag is cleared on the given value only:
    // with 0x40000005 stored, a given 5 does not match.
    return entry && (entry->Revision == (revision & ~RevisionFlag) || entry->Revision == revision);
}

bool ObjectPropertiesListManager::TryGetRevision(std::uint32_t serial, std::uint32_t& revision) const {
    const ItemProperty* entry = Find(serial);
    // A stored revision may itself be 0, so only the return value tells a miss.
    revision = entry ? entry->Revision : 0;
    return entry != nullptr;
}

bool ObjectPropertiesListManager::TryGetNameAndData(std::uint32_t serial, std::u16string& name,
                                                    std::u16string& data) const {
    const ItemProperty* entry = Find(serial);
    if (!entry) {
        name.clear();
        data.clear();
        return false;
    }
    name = entry->Name;
    data = entry->Data;
    return true;
}

// The pointer leads into the map: adding other serials leaves it valid, but Remove of this serial
// or Clear ends it, and Add for the same serial changes what it shows.
const ItemProperty* ObjectPropertiesListManager::Find(std::uint32_t serial) const {
    const auto it = entries_.find(serial);
    return it == entries_.end() ? nullptr : &it->second;
}
