// VesmarUnreadable: the one warning of each product sub-command whose body the client can't read.
#pragma once

#include <cstdint>
#include <string_view>

class VesmarUnreadable {
public:
    // The warning of a sub-command (and, where one sub-command has several, of its kind); empty for
    // the sub-commands that drop an unreadable body silently. The update channel's warning
    // (0x5255) belongs to its owner, the login side.
    static std::string_view Text(std::uint16_t sub, std::uint8_t kind = 0);
    // Writes that warning once; nothing when the sub-command has none.
    static void Warn(std::uint16_t sub, std::uint8_t kind = 0);
};
