// The packets of the shard's pets, boss bars and party as the shard writes them: the pet list
// (0xBF 0x524F), a boss bar and a channelled cast (0xBF 0x5242), and the party's invitation and
// member list (0xBF 0x0006).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

struct CompanionBodies {
    using Bytes = std::vector<std::uint8_t>;
    struct Pet {
        std::uint32_t serial = 0;
        std::u16string name;
        std::uint8_t level = 1, experience = 0;
        std::uint16_t picks = 0;
        std::uint8_t stage = 0, flags = 0, hits = 100;
    };

    static Bytes Pets(const std::vector<Pet>& pets);
    static Bytes BossBar(std::uint32_t serial, std::uint8_t percent, std::uint8_t phase,
                         const std::vector<std::uint8_t>& marks, const std::u16string& name);
    // Tenths of a second.
    static Bytes Channel(std::uint32_t caster, std::uint16_t total, std::uint16_t elapsed, const std::u16string& name);
    static Bytes PartyInvitation(std::uint32_t inviter);
    // The leader first.
    static Bytes PartyList(const std::vector<std::uint32_t>& members);
};

} // namespace TestSupport
