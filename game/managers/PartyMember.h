// PartyMember: one member of the player's party, by serial, with the last name known for it.
#pragma once

#include <cstdint>
#include <string>

class World;

class PartyMember {
public:
    PartyMember(World& world, std::uint32_t serial);

    World& world;
    std::uint32_t Serial = 0;
    std::u16string Name;

    // The mobile's name while the world holds it (kept; "<not seeing>" for an empty one), else
    // the name kept last.
    const std::u16string& get_Name();
    bool Equals(const PartyMember& other) const { return Serial == other.Serial; }
};
