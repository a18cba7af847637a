// PartyManager: the player's party: its leader and its members.
//
// Only the membership that the world reads so far; the party protocol comes
// with the party work.
#pragma once

#include <array>
#include <cstdint>

class World;

class PartyManager {
public:
    static constexpr std::size_t MemberSlots = 10;

    explicit PartyManager(World& world) : world(world) {}

    World& world;
    std::uint32_t Leader = 0;
    // Member serials by slot; 0 an empty slot.
    std::array<std::uint32_t, MemberSlots> Members{};

    bool Contains(std::uint32_t serial) const;
    void Clear();
};
