// CorpseManager: the pending records.
#include "game/managers/CorpseManager.h"

#include <algorithm>
#include <vector>

#include "game/Item.h"
#include "game/World.h"

// Holds a queue of pending records, each tying a corpse serial to a mobile serial, with at most
// one record per corpse serial. Lookups and removal match on either serial. A removed record hands
// its facing to the corpse item, if the world holds it.
void CorpseManager::Add(std::uint32_t corpse, std::uint32_t mobile, std::uint8_t direction, bool running) {
    if (std::any_of(corpses_.begin(), corpses_.end(),
                    [corpse](const CorpseInfo& c) { return c.CorpseSerial == corpse; }))
        return;
    corpses_.push_back({corpse, mobile, direction, running});
}

bool CorpseManager::Exists(std::uint32_t corpse, std::uint32_t mobile) const {
    return std::any_of(corpses_.begin(), corpses_.end(), [&](const CorpseInfo& c) {
        return c.CorpseSerial == corpse || c.ObjectSerial == mobile;
    });
}

void CorpseManager::Remove(std::uint32_t corpse, std::uint32_t mobile) {
    // Matches are copied out first, so the items are only touched once the queue no longer holds
    // them.
    std::vector<CorpseInfo> removed;
    std::erase_if(corpses_, [&](const CorpseInfo& c) {
        const bool match = c.CorpseSerial == corpse || c.ObjectSerial == mobile;
        if (match)
            removed.push_back(c);
        return match;
    });
    for (const CorpseInfo& c : removed) {
        if (c.CorpseSerial == 0)
            continue;
        const auto it = world.Items.find(c.CorpseSerial);
        // Layer takes the facing in its low three bits and running in bit 7: direction 3 while
        // running gives 0x83.
        if (it != world.Items.end())
            it->second->Layer = std::uint8_t((c.IsRunning ? 0x80 : 0) | (c.Direction & 7));
    }
}

Item* CorpseManager::GetCorpseObject(std::uint32_t mobile) const {
    for (const CorpseInfo& c : corpses_) {
        if (c.ObjectSerial != mobile)
            continue;
        // The first record of the mobile decides, even when its corpse is not in the world.
        const auto it = world.Items.find(c.CorpseSerial);
        return it == world.Items.end() ? nullptr : it->second.get();
    }
    return nullptr;
}
