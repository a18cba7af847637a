// Packets of the test shard's small dialogs, as the game port sends them: a context menu of two
// entries and a character's profile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace AppTest {

// Stores the size of the whole packet, id and length bytes included, with the high byte first.
// Call it last, when nothing more is added: a menu of two entries has 12 + 2 * 8 = 28 bytes, which
// gives 00 1C.
inline void SetPacketLength(std::vector<std::uint8_t>& packet) {
    packet[1] = std::uint8_t(packet.size() >> 8);
    packet[2] = std::uint8_t(packet.size());
}

inline std::vector<std::uint8_t> ContextMenuPacket(std::uint8_t entries = 2) {
    std::vector<std::uint8_t> packet{0xBF, 0, 0, 0x00, 0x14, 0x00, 0x02, 0x00, 0x00, 0x01, 0x00, entries};
    // Entries count from 1, and that index is what tells them apart: entry 1 starts with 00 2D C6
    // C1, entry 2 with 00 2D C6 C2.
    for (std::uint8_t index = 1; index <= entries; ++index)
        packet.insert(packet.end(), {0x00, 0x2D, 0xC6, std::uint8_t(0xC0 + index), 0x00, index, 0x00, 0x00});
    SetPacketLength(packet);
    return packet;
}

inline std::vector<std::uint8_t> ProfilePacket(std::uint32_t serial) {
    std::vector<std::uint8_t> packet{0xB8,
                                     0,
                                     0,
                                     std::uint8_t(serial >> 24),
                                     std::uint8_t(serial >> 16),
                                     std::uint8_t(serial >> 8),
                                     std::uint8_t(serial)};
    for (const char c : std::string("Ardan"))
        packet.push_back(std::uint8_t(c));
    packet.push_back(0);
    // Unlike the name, these texts take two bytes per character, high byte first, and end with two
    // zero bytes. The zero high byte limits them to ASCII here.
    for (const std::string text : {"since today", "I fish."}) {
        for (const char c : text)
            packet.insert(packet.end(), {0, std::uint8_t(c)});
        packet.insert(packet.end(), {0, 0});
    }
    SetPacketLength(packet);
    return packet;
}

} // namespace AppTest
