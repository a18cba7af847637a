// Outgoing packets: the step request, the walk resynchronisation and the view range.
#pragma once

#include <cstdint>

class NetClient;

namespace NetClientExt {

// The smallest view range the server is told.
constexpr std::uint8_t MinViewRange = 5;

// 0x02, 7 bytes; a run sets bit 7 of the direction.
void Send_WalkRequest(NetClient& client, std::uint8_t direction, std::uint8_t sequence, bool run,
                      std::uint32_t fastWalkKey);
// 0x22, 3 bytes: 22 00 00.
void Send_Resync(NetClient& client);
// 0xC8, 2 bytes; a range below 5 goes out as 5.
void Send_ClientViewRange(NetClient& client, std::uint8_t range);

} // namespace NetClientExt
