// Outgoing packets: help, status and skills queries, client version, spells, skills, doors and emotes.
#pragma once

#include <cstdint>
#include <string_view>

class NetClient;

namespace NetClientExt {

// The spell cast becomes packet 0xBF sub-command 0x1C from this version.
constexpr std::int32_t CastSpellExtendedVersion = 0x06000E02; // 6.0.14.2

// 0x9B, 258 bytes.
void Send_HelpRequest(NetClient& client);
// 0x34, 10 bytes, query 4.
void Send_StatusRequest(NetClient& client, std::uint32_t serial);
// 0x34, 10 bytes, query 5.
void Send_SkillsRequest(NetClient& client, std::uint32_t serial);
// 0xBD: the text in code page 1252 and a zero byte.
void Send_ClientVersion(NetClient& client, std::u16string_view version);
// 0xBF/0x1C (the low 16 bits of the number) from 6.0.14.2, else action 0x56
// with the number in decimal.
void Send_CastSpell(NetClient& client, std::int32_t spell, std::int32_t clientVersion);
// Action 0x24: the number in decimal, " 0".
void Send_UseSkill(NetClient& client, std::int32_t skill);
// Action 0x58 with an empty text.
void Send_OpenDoor(NetClient& client);
// Action 0x43 and the book kind as a raw byte, no terminator.
void Send_OpenSpellBook(NetClient& client, std::uint8_t kind);
// Action 0xC7 and the action's name.
void Send_EmoteAction(NetClient& client, std::u16string_view action);

} // namespace NetClientExt
