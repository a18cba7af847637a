// Outgoing packets of the house designer: whole-design commands and single pieces (0xD7).
//
// Every request carries the player's serial. playerSerial is the world's
// player at the moment of sending, or nothing when the world has none (the
// designer closing while the world is cleared): then nothing is sent and a
// warning is logged.
//
// Positions are relative to the house and may be negative; they go out as
// 32-bit two's complement.
#pragma once

#include <cstdint>
#include <optional>

class NetClient;

namespace NetClientExt {

// 10 bytes each.
void Send_CustomHouseBackup(NetClient& client, std::optional<std::uint32_t> playerSerial);
void Send_CustomHouseRestore(NetClient& client, std::optional<std::uint32_t> playerSerial);
void Send_CustomHouseCommit(NetClient& client, std::optional<std::uint32_t> playerSerial);
void Send_CustomHouseBuildingExit(NetClient& client, std::optional<std::uint32_t> playerSerial);
void Send_CustomHouseSync(NetClient& client, std::optional<std::uint32_t> playerSerial);
void Send_CustomHouseClear(NetClient& client, std::optional<std::uint32_t> playerSerial);
void Send_CustomHouseRevert(NetClient& client, std::optional<std::uint32_t> playerSerial);

// 15 bytes.
void Send_CustomHouseGoToFloor(NetClient& client, std::optional<std::uint32_t> playerSerial,
                               std::uint8_t floor);

// 25 bytes each.
void Send_CustomHouseAddItem(NetClient& client, std::optional<std::uint32_t> playerSerial,
                             std::uint16_t graphic, std::int32_t x, std::int32_t y);
void Send_CustomHouseAddStair(NetClient& client, std::optional<std::uint32_t> playerSerial,
                              std::uint16_t graphic, std::int32_t x, std::int32_t y);

// 30 bytes each.
void Send_CustomHouseAddRoof(NetClient& client, std::optional<std::uint32_t> playerSerial,
                             std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int32_t z);
void Send_CustomHouseDeleteItem(NetClient& client, std::optional<std::uint32_t> playerSerial,
                                std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int32_t z);
void Send_CustomHouseDeleteRoof(NetClient& client, std::optional<std::uint32_t> playerSerial,
                                std::uint16_t graphic, std::int32_t x, std::int32_t y, std::int32_t z);

} // namespace NetClientExt
