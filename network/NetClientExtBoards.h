// Outgoing bulletin board requests, posts and removals (packet 0x71).
#pragma once

#include <cstdint>
#include <string_view>

class NetClient;

namespace NetClientExt {

// A subject or line takes at most this many UTF-8 bytes, so that its
// one-byte length (bytes plus the terminator) never wraps.
constexpr std::size_t MaxBoardTextBytes = 254;
// The line count is one byte too.
constexpr std::size_t MaxBoardLines = 255;

// Command 3: one message of a board.
void Send_BulletinBoardRequestMessage(NetClient& client, std::uint32_t boardSerial,
                                      std::uint32_t messageSerial);
// Command 4: the summary of one message.
void Send_BulletinBoardRequestMessageSummary(NetClient& client, std::uint32_t boardSerial,
                                             std::uint32_t messageSerial);
// Command 5. CR LF becomes LF, the body is cut into lines at every LF
// (empty lines kept), texts are UTF-8 cut at a character boundary to
// MaxBoardTextBytes, and at most MaxBoardLines lines go out.
void Send_BulletinBoardPostMessage(NetClient& client, std::uint32_t boardSerial, std::uint32_t replyToSerial,
                                   std::u16string_view subject, std::u16string_view body);
// Command 6: remove one message.
void Send_BulletinBoardRemoveMessage(NetClient& client, std::uint32_t boardSerial,
                                     std::uint32_t messageSerial);

} // namespace NetClientExt
