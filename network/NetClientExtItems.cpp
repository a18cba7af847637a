// Outgoing packets: lifting, dropping and equipping items, war mode, attack and click.
#include "network/NetClientExtItems.h"

#include "network/NetClientExt.h"

namespace NetClientExt {

// Writes the packets for handling items and for war mode, attack and click. Each function makes a
// single SendPacket call whose callback writes the arguments in wire order, with no checks and no
// state between calls. The two drop functions share id 0x08 but differ in layout, so the caller
// must pick the one that suits the client version.
void Send_PickUpRequest(NetClient& client, std::uint32_t serial, std::uint32_t amount) {
    SendPacket(client, 0x07, [&](StackDataWriter& w) {
        w.WriteUInt32BE(serial);
        // Larger amounts wrap: 70000 goes out as 4464.
        w.WriteUInt16BE(static_cast<std::uint16_t>(amount));
    });
}

void Send_DropRequest_Old(NetClient& client, std::uint32_t serial, std::uint16_t x, std::uint16_t y,
                          std::int8_t z, std::uint32_t container) {
    SendPacket(client, 0x08, [&](StackDataWriter& w) {
        w.WriteUInt32BE(serial);
        w.WriteUInt16BE(x);
        w.WriteUInt16BE(y);
        // Signed, so a height of -5 is the byte 0xFB.
        w.WriteInt8(z);
        w.WriteUInt32BE(container);
    });
}

void Send_DropRequest(NetClient& client, std::uint32_t serial, std::uint16_t x, std::uint16_t y,
                      std::int8_t z, std::uint8_t gridIndex, std::uint32_t container) {
    SendPacket(client, 0x08, [&](StackDataWriter& w) {
        w.WriteUInt32BE(serial);
        w.WriteUInt16BE(x);
        w.WriteUInt16BE(y);
        w.WriteInt8(z);
        // Sits between z and container, moving the container from byte 10 to byte 11 compared with
        // the old form.
        w.WriteUInt8(gridIndex);
        w.WriteUInt32BE(container);
    });
}

void Send_EquipRequest(NetClient& client, std::uint32_t serial, std::uint8_t layer, std::uint32_t mobile) {
    SendPacket(client, 0x13, [&](StackDataWriter& w) {
        w.WriteUInt32BE(serial);
        w.WriteUInt8(layer);
        w.WriteUInt32BE(mobile);
    });
}

void Send_ChangeWarMode(NetClient& client, bool war) {
    // Four bytes written; the table's fifth comes from the zero fill.
    SendPacket(client, 0x72, [&](StackDataWriter& w) {
        // The only byte that depends on the mode; the ones after it are fixed.
        w.WriteBool(war);
        w.WriteUInt8(0x32);
        w.WriteUInt8(0x00);
    });
}

void Send_AttackRequest(NetClient& client, std::uint32_t serial) {
    SendPacket(client, 0x05, [&](StackDataWriter& w) { w.WriteUInt32BE(serial); });
}

// Same body as an attack request; the id alone tells them apart.
void Send_ClickRequest(NetClient& client, std::uint32_t serial) {
    SendPacket(client, 0x09, [&](StackDataWriter& w) { w.WriteUInt32BE(serial); });
}

} // namespace NetClientExt
