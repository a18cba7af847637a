// Outgoing packets: vendor buy and sell lists, targeted use, flying, house designs, race change and boats.
#include "network/NetClientExtVendors.h"

#include "network/NetClientExt.h"

namespace NetClientExt {

namespace {

// Every bought line is marked as going to the buy layer.
constexpr std::uint8_t BuyLayer = 0x1A;

} // namespace

void Send_BuyRequest(NetClient& client, std::uint32_t vendorSerial, std::span<const VendorLine> lines) {
    SendPacket(client, 0x3B, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(vendorSerial);
        writer.WriteUInt8(lines.empty() ? 0x00 : 0x02);
        for (const VendorLine& line : lines) {
            writer.WriteUInt8(BuyLayer);
            writer.WriteUInt32BE(line.serial);
            writer.WriteUInt16BE(line.amount);
        }
    });
}

void Send_SellRequest(NetClient& client, std::uint32_t vendorSerial, std::span<const VendorLine> lines) {
    SendPacket(client, 0x9F, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(vendorSerial);
        // A list too long for the count is also too long for the length
        // field, which the common form refuses.
        writer.WriteUInt16BE(static_cast<std::uint16_t>(lines.size()));
        for (const VendorLine& line : lines) {
            writer.WriteUInt32BE(line.serial);
            writer.WriteUInt16BE(line.amount);
        }
    });
}

void Send_TargetSelectedObject(NetClient& client, std::uint32_t usedSerial, std::uint32_t targetSerial) {
    SendExtended(client, 0x002C, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(usedSerial);
        writer.WriteUInt32BE(targetSerial);
    });
}

void Send_ToggleGargoyleFlying(NetClient& client) {
    SendExtended(client, 0x0032, [&](StackDataWriter& writer) {
        writer.WriteUInt16BE(0x0001);
        writer.WriteUInt32BE(0);
    });
}

void Send_CustomHouseDataRequest(NetClient& client, std::uint32_t houseSerial) {
    SendExtended(client, 0x001E, [&](StackDataWriter& writer) { writer.WriteUInt32BE(houseSerial); });
}

void Send_ChangeRaceRequest(NetClient& client, std::uint16_t skinHue, std::uint16_t hairGraphic,
                            std::uint16_t hairHue, std::uint16_t beardGraphic, std::uint16_t beardHue) {
    SendExtended(client, 0x002A, [&](StackDataWriter& writer) {
        writer.WriteUInt16BE(skinHue);
        writer.WriteUInt16BE(hairGraphic);
        writer.WriteUInt16BE(hairHue);
        writer.WriteUInt16BE(beardGraphic);
        writer.WriteUInt16BE(beardHue);
    });
}

void Send_MultiBoatMoveRequest(NetClient& client, std::uint32_t serial, std::uint8_t direction,
                               std::uint8_t speed) {
    SendExtended(client, 0x0033, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(serial);
        writer.WriteUInt8(direction); // moving
        writer.WriteUInt8(direction); // facing
        writer.WriteUInt8(speed);
    });
}

} // namespace NetClientExt
