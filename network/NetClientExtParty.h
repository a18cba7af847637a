// Outgoing party commands (packet 0xBF, sub-command 0x0006).
#pragma once

#include <cstdint>
#include <string_view>

class NetClient;

namespace NetClientExt {

// Command 1: the server then asks the player to pick whom to invite.
void Send_PartyInviteRequest(NetClient& client);
// Command 2: remove a member, or leave with the player's own serial.
void Send_PartyRemoveRequest(NetClient& client, std::uint32_t serial);
// Command 6: whether the party may loot the player's corpse.
void Send_PartyChangeLootTypeRequest(NetClient& client, bool canLoot);
// Commands 8 and 9: answer the invitation of this leader.
void Send_PartyAccept(NetClient& client, std::uint32_t leaderSerial);
void Send_PartyDecline(NetClient& client, std::uint32_t leaderSerial);
// Command 3 to one member when the serial is valid (not 0 and below
// 0x80000000), else command 4 to the whole party; the text as UTF-16
// big-endian with a 16-bit zero terminator.
void Send_PartyMessage(NetClient& client, std::u16string_view text, std::uint32_t memberSerial);

} // namespace NetClientExt
