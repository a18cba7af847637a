// VesmarMembers: the members' entities and whether a map draws them.
#include "features/mail/VesmarMembers.h"

#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/World.h"

// Replaces the whole list, so a member missing from the new update disappears from the maps. The
// time given is stamped on each entity and on LastSet, from which At measures the expiry.
void VesmarMembers::Set(const std::vector<VesmarMembersPacket::Member>& members, std::uint32_t now) {
    entries_.clear();
    for (const VesmarMembersPacket::Member& member : members) {
        WMapEntity entity;
        entity.Serial = member.Serial;
        entity.X = member.X;
        entity.Y = member.Y;
        // Hits not reported are stored as 100, so such a member counts as unhurt.
        entity.HP = member.Hits == VesmarMembersPacket::NoHits ? 100 : member.Hits;
        entity.Map = member.Facet;
        entity.IsGuild = member.Group == VesmarMembersPacket::GuildGroup;
        entity.Name = member.Name;
        entity.UpdateTime = now;
        entries_.push_back(std::move(entity));
    }
    LastSet = now;
    HasEntries = !entries_.empty();
}

const std::vector<WMapEntity>& VesmarMembers::At(std::uint32_t now) {
    // The unsigned subtraction survives a wrap of the clock: LastSet 4294967290 and now 4 give 10
    // ms. An age of exactly 10000 is kept, 10001 clears.
    if (HasEntries && std::uint32_t(now - LastSet) > Lifetime)
        Clear();
    return HasEntries ? entries_ : empty_;
}

void VesmarMembers::Clear() {
    entries_.clear();
    HasEntries = false;
}

bool VesmarMembers::Check(const World& world, WMapEntity& entity) {
    if (!world.Player || entity.Serial == world.Player->Serial)
        return false;
    const Mobile* mobile = world.FindMobile(entity.Serial);
    // Runs before the visibility tests, so the name is learnt even for a party member that is then
    // not drawn.
    if (entity.Name.empty() && mobile && !mobile->Name.empty())
        entity.Name = mobile->Name;
    // Guild members are drawn at any distance, and so is a member the world has no mobile for. A
    // party member with a mobile is drawn only beyond ViewRange: at range 18, distance 18 is
    // hidden and 19 is drawn.
    if (entity.IsGuild || !mobile)
        return true;
    return mobile->get_Distance() > world.ViewRange;
}

// Check fills in the name on a copy because the caller's entity is const; the loop then carries it
// to the stored entries of that serial that still lack one.
bool VesmarMembers::Shown(const World& world, const WMapEntity& entity) {
    WMapEntity copy = entity;
    const bool shown = Check(world, copy);
    for (WMapEntity& stored : entries_)
        if (stored.Serial == entity.Serial && stored.Name.empty())
            stored.Name = copy.Name;
    return shown;
}
