// VesmarMembersPacket: sub-command 0x5247 of the extension channel: where the player's party and
// guild members are on their facets.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class VesmarMembersPacket {
public:
    static constexpr std::uint16_t SubCommand = 0x5247;
    static constexpr std::uint8_t PartyGroup = 1;
    static constexpr std::uint8_t GuildGroup = 2;
    // Hits not reported.
    static constexpr std::uint8_t NoHits = 255;

    struct Member {
        std::uint8_t Group = 0;
        std::uint32_t Serial = 0;
        std::uint16_t X = 0;
        std::uint16_t Y = 0;
        std::uint8_t Facet = 0;
        // 0..100, or NoHits.
        std::uint8_t Hits = 0;
        std::u16string Name;
        friend bool operator==(const Member&, const Member&) = default;
        std::string ToString() const;
    };

    // Kind 1, a byte count, then the members; members of another group or of serial 0 are read and
    // skipped. None when the kind is not 1 or a field runs past the end.
    static std::optional<std::vector<Member>> Parse(std::span<const std::uint8_t> body);
};
