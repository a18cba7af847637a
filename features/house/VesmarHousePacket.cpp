// VesmarHousePacket: the house bodies and the house button's press.
#include "features/house/VesmarHousePacket.h"

#include "features/channel/VesmarMessagesPacket.h"
#include "features/channel/VesmarRecordText.h"
#include "features/channel/VesmarUnreadable.h"
#include "features/house/VesmarHouse.h"
#include "network/NetClient.h"

// Turns house bodies into state changes and a button press into bytes. Incoming data goes through
// Parse, which yields a complete record or nothing, and OnPacket then enters or clears the house.
// Outgoing presses pass the house's throttle before the packet is built and sent.
std::string VesmarHousePacket::Outside::ToString() const {
    return VesmarRecordText("Outside").str();
}

std::string VesmarHousePacket::Inside::ToString() const {
    return VesmarRecordText("Inside")
        .Field("Serial", std::uint64_t(Serial))
        .Field("Role", std::uint64_t(Role))
        .Field("Name", Name)
        .str();
}

std::optional<VesmarHousePacket::Record> VesmarHousePacket::Parse(std::span<const std::uint8_t> body) {
    VesmarMessagesPacket::Reader reader(body);
    std::uint8_t kind = 0;
    if (!reader.ReadByte(kind))
        return std::nullopt;
    if (kind == 0)
        return Outside{};
    if (kind != 1)
        return std::nullopt;
    Inside inside;
    // The reads run in wire order and stop at the first that fails, so a half-filled record is
    // never returned.
    if (!reader.ReadUInt32(inside.Serial) || !reader.ReadByte(inside.Role) || !reader.String(inside.Name))
        return std::nullopt;
    if (inside.Role < 1 || inside.Role > 3)
        return std::nullopt;
    return inside;
}

void VesmarHousePacket::OnPacket(VesmarHouse& house, std::span<const std::uint8_t> body) {
    const std::optional<Record> record = Parse(body);
    if (!record) {
        VesmarUnreadable::Warn(SubCommand);
        return;
    }
    if (const auto* inside = std::get_if<Inside>(&*record))
        house.Enter(inside->Serial, inside->Role, inside->Name);
    else
        house.Clear();
}

std::array<std::uint8_t, 10> VesmarHousePacket::Pressed(std::uint32_t serial) {
    // The second and third bytes hold the total length, 10, and must change with the array's size.
    // The serial goes high byte first: 0x40001234 ends the packet as 40 00 12 34.
    return {0xBF,
            0x00,
            0x0A,
            std::uint8_t(SubCommand >> 8),
            std::uint8_t(SubCommand & 0xFF),
            0x02,
            std::uint8_t(serial >> 24),
            std::uint8_t(serial >> 16),
            std::uint8_t(serial >> 8),
            std::uint8_t(serial)};
}

bool VesmarHousePacket::SendPressed(VesmarHouse& house, NetClient& client, std::uint32_t now) {
    // Press succeeds only inside a house, so the serial read next belongs to the current one.
    if (!house.Press(now))
        return false;
    const std::array<std::uint8_t, 10> packet = Pressed(house.get_Serial());
    client.Send(packet);
    return true;
}
