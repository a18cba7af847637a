// Outgoing packets: the ping, the use request and the reply to the system talk check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class NetClient;

namespace NetClientExt {

// The reply's bytes after the length field: type, hue, font, 31 text bytes
// and the terminator.
constexpr std::size_t TalkReplySize = 37;

// 0x73, 2 bytes.
void Send_Ping(NetClient& client, std::uint8_t pingIndex);
// The next ping of the connection's statistics, only while its transport is connected.
void SendPing(NetClient& client);
// 0x06, 5 bytes.
void Send_DoubleClick(NetClient& client, std::uint32_t serial);
// 0x03, 40 bytes: the id, the length and the configured reply. Without a
// configured reply nothing is sent and one Warning says so.
void Send_ACKTalk(NetClient& client);

// The talk reply identifies this client to the shard, so it is a deployment
// setting, never built in and never logged. Empty clears it; any size other
// than TalkReplySize is refused (Warning, the old value stays) and answers
// false. Safe to call from any thread.
bool SetTalkReply(std::span<const std::uint8_t> bytes);
// The same from hexadecimal text (blanks allowed); text that is not whole
// bytes of hexadecimal digits is refused like a wrong size.
bool SetTalkReplyHex(std::string_view hex);

} // namespace NetClientExt
