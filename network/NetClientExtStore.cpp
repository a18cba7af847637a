// Outgoing packets: open the game store, show public house content, answer live-map hash queries.
#include "network/NetClientExtStore.h"

#include "network/NetClientExt.h"

namespace NetClientExt {

namespace {

// Sends the store, public house and live-map hash packets, each through SendPacket with a short
// body or none.
constexpr std::uint8_t BlockHashesCommand = 0xFF;

} // namespace

void Send_OpenEOStore(NetClient& client) {
    SendPacket(client, 0xFA, [](StackDataWriter&) {});
}

void Send_ShowPublicHouseContent(NetClient& client, bool show) {
    SendPacket(client, 0xFB, [&](StackDataWriter& writer) { writer.WriteBool(show); });
}

void Send_EOLive_HashResponse(NetClient& client, std::uint32_t block, std::uint8_t mapIndex,
                              std::span<const std::uint16_t> hashes) {
    SendPacket(client, 0x3F, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(block);
        // These six zeros keep the command byte at its place, after the block; with the id and
        // length field the part before the hashes is 15 bytes, so 25 hashes make 65.
        writer.WriteZero(6);
        writer.WriteUInt8(BlockHashesCommand);
        writer.WriteUInt8(mapIndex);
        for (std::uint16_t hash : hashes)
            writer.WriteUInt16BE(hash);
    });
}

} // namespace NetClientExt
