// VesmarBadges: the counters by normalised key.
#include "features/notify/VesmarBadges.h"

#include "base/text/StringHelper.h"
#include "core/Unicode.h"

// Keeps one positive count for each normalised key. Set and Get both normalise, so " Mail " and
// "mail" reach the same counter, and a key that is not held reads as 0.
std::u16string VesmarBadges::Normalize(std::u16string_view key) {
    return Unicode::ToLower(StringHelper::TrimWhiteSpace(key));
}

void VesmarBadges::Set(std::u16string_view key, std::int32_t count) {
    const std::u16string normal = Normalize(key);
    if (normal.empty())
        return;
    if (count <= 0) {
        counts_.erase(normal);
        return;
    }
    const auto found = counts_.find(normal);
    // A held key is updated even when the map is full; the limit turns away new keys only.
    if (found != counts_.end())
        found->second = count;
    else if (counts_.size() < MaxKeys)
        counts_.emplace(normal, count);
}

std::int32_t VesmarBadges::Get(std::u16string_view key) const {
    const auto found = counts_.find(Normalize(key));
    return found == counts_.end() ? 0 : found->second;
}

bool VesmarBadges::get_Other() const {
    for (const auto& [key, count] : counts_)
        if (key != u"mail" && count > 0)
            return true;
    return false;
}
