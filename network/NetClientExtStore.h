// Outgoing packets: open the game store, show public house content, answer live-map hash queries.
//
// 0xFA and 0xFB are fixed (1 and 2 bytes) from client 7.0.64.0 and variable
// before; the connection's length table decides which form goes out.
#pragma once

#include <cstdint>
#include <span>

class NetClient;

namespace NetClientExt {

// 0xFA: 1 byte, or 3 on an older client.
void Send_OpenEOStore(NetClient& client);
// 0xFB: 2 bytes, or 4 on an older client.
void Send_ShowPublicHouseContent(NetClient& client, bool show);
// 0x3F, 15 + 2n bytes: the queried block and map, then the hashes in the
// order given (the live-map handler gives the 25 of the 5 x 5 blocks).
void Send_EOLive_HashResponse(NetClient& client, std::uint32_t block, std::uint8_t mapIndex,
                              std::span<const std::uint16_t> hashes);

} // namespace NetClientExt
