// VesmarSkillsPacket: sub-command 0x5258 of the extension channel: which skills the skills window
// shows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class VesmarSkills;

class VesmarSkillsPacket {
public:
    static constexpr std::uint16_t SubCommand = 0x5258;
    static constexpr std::uint8_t ListKind = 1;

    // Kind 1, a count and the indices; a count beyond the body is cut to the bytes present. None for
    // a body under 2 bytes or of another kind.
    static std::optional<std::vector<std::uint8_t>> Parse(std::span<const std::uint8_t> body);
    // A list goes to the skills; an unreadable body is logged once and changes nothing.
    static void OnPacket(VesmarSkills& skills, std::span<const std::uint8_t> body);
};
