// PartyMember: the member's name.
#include "game/managers/PartyMember.h"

#include "base/text/ResGeneral.h"
#include "game/Mobile.h"
#include "game/World.h"

// Looks the name up at once through get_Name, which stores it, so a member seen once keeps its
// name after its mobile leaves the world; until then Name is empty.
PartyMember::PartyMember(World& world, std::uint32_t serial) : world(world), Serial(serial) {
    get_Name();
}

const std::u16string& PartyMember::get_Name() {
    const auto it = world.Mobiles.find(Serial);
    if (it != world.Mobiles.end() && it->second) {
        Name = it->second->Name;
        if (Name.empty())
            Name = ResGeneral::get_NotSeeing();
    }
    return Name;
}
