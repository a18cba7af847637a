// Outgoing packets: the step request, the walk resynchronisation and the view range.
#include "network/NetClientExtWalking.h"

#include "network/NetClientExt.h"

#include <algorithm>

namespace NetClientExt {

// Sends the step request, the resync and the view range as small fixed bodies. The step packs
// direction and run into one byte, so running in direction 2 goes out as 0x82, and the sequence
// and key are passed on unchanged; no walking state is kept here.
void Send_WalkRequest(NetClient& client, std::uint8_t direction, std::uint8_t sequence, bool run,
                      std::uint32_t fastWalkKey) {
    SendPacket(client, 0x02, [&](StackDataWriter& w) {
        w.WriteUInt8(run ? static_cast<std::uint8_t>(direction | 0x80) : direction);
        w.WriteUInt8(sequence);
        w.WriteUInt32BE(fastWalkKey);
    });
}

void Send_Resync(NetClient& client) {
    SendPacket(client, 0x22, [](StackDataWriter&) {});
}

void Send_ClientViewRange(NetClient& client, std::uint8_t range) {
    // Only the lower bound is enforced: 3 becomes 5, while 18 stays 18.
    SendPacket(client, 0xC8, [&](StackDataWriter& w) { w.WriteUInt8(std::max(range, MinViewRange)); });
}

} // namespace NetClientExt
