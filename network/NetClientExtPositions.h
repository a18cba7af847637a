// Outgoing position queries of party and guild members and the
// acknowledgement of the server's assistant check (packet 0xF0).
#pragma once

class NetClient;

namespace NetClientExt {

// F0 00 04 00.
void Send_QueryPartyPosition(NetClient& client);
// F0 00 05 01 01.
void Send_QueryGuildPosition(NetClient& client);
// F0 00 04 FF: the answer to the server's sub-command 0xFE.
void Send_RerivACK(NetClient& client);

} // namespace NetClientExt
