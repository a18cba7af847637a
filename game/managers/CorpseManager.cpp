// CorpseManager: the pending records.
#include "game/managers/CorpseManager.h"

#include <algorithm>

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
