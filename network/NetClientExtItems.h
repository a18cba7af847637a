// Outgoing packets: lifting, dropping and equipping items, war mode, attack and click.
//
// Callers decide whether a request may be made and which drop form the
// client version calls for (the new form from 6.0.1.8); these write what
// they are given.
#pragma once

#include <cstdint>

class NetClient;

namespace NetClientExt {

// The new drop form with its grid index, from 6.0.1.8.
constexpr std::int32_t DropRequestGridVersion = 0x06000108;

// 0x07, 7 bytes; the amount goes out as its low 16 bits.
void Send_PickUpRequest(NetClient& client, std::uint32_t serial, std::uint32_t amount);
// 0x08, 14 bytes.
void Send_DropRequest_Old(NetClient& client, std::uint32_t serial, std::uint16_t x, std::uint16_t y,
                          std::int8_t z, std::uint32_t container);
// 0x08, 15 bytes.
void Send_DropRequest(NetClient& client, std::uint32_t serial, std::uint16_t x, std::uint16_t y,
                      std::int8_t z, std::uint8_t gridIndex, std::uint32_t container);
// 0x13, 10 bytes.
void Send_EquipRequest(NetClient& client, std::uint32_t serial, std::uint8_t layer, std::uint32_t mobile);
// 0x72, 5 bytes.
void Send_ChangeWarMode(NetClient& client, bool war);
// 0x05, 5 bytes.
void Send_AttackRequest(NetClient& client, std::uint32_t serial);
// 0x09, 5 bytes.
void Send_ClickRequest(NetClient& client, std::uint32_t serial);

} // namespace NetClientExt
