// Outgoing packets: vendor buy and sell lists, targeted use, flying, house designs, race change and boats.
#pragma once

#include <cstdint>
#include <span>

class NetClient;

namespace NetClientExt {

// One line of a vendor list: which item and how many.
struct VendorLine {
    std::uint32_t serial = 0;
    std::uint16_t amount = 0;
};

// 0x3B, 8 + 7n bytes; the lines go out in the order given.
void Send_BuyRequest(NetClient& client, std::uint32_t vendorSerial, std::span<const VendorLine> lines);
// 0x9F, 9 + 6n bytes.
void Send_SellRequest(NetClient& client, std::uint32_t vendorSerial, std::span<const VendorLine> lines);
// 0xBF sub-command 0x002C, 13 bytes.
void Send_TargetSelectedObject(NetClient& client, std::uint32_t usedSerial, std::uint32_t targetSerial);
// 0xBF sub-command 0x0032, 11 bytes, always the same.
void Send_ToggleGargoyleFlying(NetClient& client);
// 0xBF sub-command 0x001E, 9 bytes.
void Send_CustomHouseDataRequest(NetClient& client, std::uint32_t houseSerial);
// 0xBF sub-command 0x002A, 15 bytes.
void Send_ChangeRaceRequest(NetClient& client, std::uint16_t skinHue, std::uint16_t hairGraphic,
                            std::uint16_t hairHue, std::uint16_t beardGraphic, std::uint16_t beardHue);
// 0xBF sub-command 0x0033, 12 bytes; the direction fills both the moving and
// the facing byte.
void Send_MultiBoatMoveRequest(NetClient& client, std::uint32_t serial, std::uint8_t direction,
                               std::uint8_t speed);

} // namespace NetClientExt
