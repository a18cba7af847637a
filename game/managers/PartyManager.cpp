// PartyManager: membership.
#include "game/managers/PartyManager.h"

#include <algorithm>

bool PartyManager::Contains(std::uint32_t serial) const {
    return serial != 0 && std::find(Members.begin(), Members.end(), serial) != Members.end();
}

void PartyManager::Clear() {
    Leader = 0;
    Members.fill(0);
}
