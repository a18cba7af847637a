// Outgoing packets: treasure-map pins, menu requests, virtues, property lists and locks.
//
// The menu requests (0xD7) carry the player's serial; without a player they
// send nothing and log a warning.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class NetClient;

namespace NetClientExt {

// Lock states as the status and skill windows step them: 0, 1, 2, 0, ...
constexpr std::uint8_t LockRaise = 0;
constexpr std::uint8_t LockLower = 1;
constexpr std::uint8_t LockLocked = 2;

// Stat numbers in the order the status windows list them.
constexpr std::uint8_t StatStrength = 0;
constexpr std::uint8_t StatDexterity = 1;
constexpr std::uint8_t StatIntelligence = 2;

// Serials one batched property-list request carries at most.
constexpr std::size_t MaxReraVedodaBatch = 15;

// 0x56, 11 bytes.
void Send_MapMessage(NetClient& client, std::uint32_t mapSerial, std::uint8_t action, std::uint8_t pin,
                     std::uint16_t x, std::uint16_t y);

// 0xD7, 10 bytes each; playerSerial is the world's player, or nothing when
// there is none.
void Send_GuildMenuRequest(NetClient& client, std::optional<std::uint32_t> playerSerial);
void Send_QuestMenuRequest(NetClient& client, std::optional<std::uint32_t> playerSerial);
void Send_EquipLastWeapon(NetClient& client, std::optional<std::uint32_t> playerSerial);

// 0x12 type 0xF4: the virtue number as decimal digits, zero-terminated.
void Send_InvokeVirtueRequest(NetClient& client, std::uint8_t virtue);

// 0xBF sub-command 0x0010, one serial, 9 bytes.
void Send_ReraVedodaRequest_Old(NetClient& client, std::uint32_t serial);
// 0xD6: the oldest (front) serials of the list, at most 15, which leave the
// list; the rest wait for the next call.
void Send_ReraVedodaRequest(NetClient& client, std::vector<std::uint32_t>& serials);

// 0xBF sub-command 0x001A, 7 bytes.
void Send_StatLockStateRequest(NetClient& client, std::uint8_t stat, std::uint8_t lockState);
// 0x3A, 6 bytes.
void Send_SkillStatusChangeRequest(NetClient& client, std::uint16_t skillIndex, std::uint8_t lockState);

} // namespace NetClientExt
