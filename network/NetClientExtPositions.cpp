// Outgoing position queries of party and guild members and the
// acknowledgement of the server's assistant check (packet 0xF0).
#include "network/NetClientExtPositions.h"

#include "base/io/StackDataWriter.h"
#include "network/NetClientExt.h"

namespace NetClientExt {

namespace {

constexpr std::uint8_t ClientSpecial = 0xF0;
constexpr std::uint8_t SubPartyPosition = 0x00;
constexpr std::uint8_t SubGuildPosition = 0x01;
constexpr std::uint8_t SubAcknowledge = 0xFF;

} // namespace

void Send_QueryPartyPosition(NetClient& client) {
    SendPacket(client, ClientSpecial, [](StackDataWriter& writer) { writer.WriteUInt8(SubPartyPosition); });
}

void Send_QueryGuildPosition(NetClient& client) {
    SendPacket(client, ClientSpecial, [](StackDataWriter& writer) {
        writer.WriteUInt8(SubGuildPosition);
        writer.WriteUInt8(0x01);
    });
}

void Send_RerivACK(NetClient& client) {
    SendPacket(client, ClientSpecial, [](StackDataWriter& writer) { writer.WriteUInt8(SubAcknowledge); });
}

} // namespace NetClientExt
