// VesmarMembers: the party and guild members the shard last placed, as world-map entities for the
// mini map and the world map, forgotten 10 s after the last update.
#pragma once

#include <cstdint>
#include <vector>

#include "features/mail/VesmarMembersPacket.h"
#include "game/managers/WMapEntity.h"

class World;

// Main thread.
class VesmarMembers {
public:
    static constexpr std::uint32_t Lifetime = 10000;

    // Frame-clock milliseconds of the last update.
    std::uint32_t LastSet = 0;
    bool HasEntries = false;

    void Set(const std::vector<VesmarMembersPacket::Member>& members, std::uint32_t now);
    // Expires the members first when the last update is over 10 s old at `now`.
    const std::vector<WMapEntity>& At(std::uint32_t now);
    void Clear();
    // Whether a map draws the member: not the player, and not a party member the world itself shows
    // on screen. A member without a name takes the one the world knows (into the stored entry, the
    // maps draw from copies).
    bool Shown(const World& world, const WMapEntity& entity);

private:
    static bool Check(const World& world, WMapEntity& entity);

    std::vector<WMapEntity> entries_;
    // Stays empty: what At gives while there are no members.
    const std::vector<WMapEntity> empty_{};
};
