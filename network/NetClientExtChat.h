// Outgoing chat commands (packet 0xB3) and the open-chat request (0xB5).
//
// `language` is the settings' interface language ("lang"); its first four
// characters open every chat command, zero-filled. Texts are UTF-16
// big-endian with a 16-bit zero terminator.
#pragma once

#include <cstdint>
#include <string_view>

class NetClient;

namespace NetClientExt {

constexpr std::uint16_t ChatLeaveChannel = 0x0043;
constexpr std::uint16_t ChatChannelMessage = 0x0061;
constexpr std::uint16_t ChatJoinChannel = 0x0062;
constexpr std::uint16_t ChatCreateChannel = 0x0063;
constexpr std::uint16_t ChatPrivateMessage = 0x0065;
// The chat name of the open-chat request, in UTF-16 code units.
constexpr std::size_t MaxOpenChatNameLength = 30;

// The channel name in quotation marks, then a space and the password when
// there is one (empty counts as none).
void Send_ChatJoinCommand(NetClient& client, std::u16string_view channelName, std::u16string_view password,
                          std::u16string_view language);
// The channel name, then the password in braces when there is one.
void Send_ChatCreateChannelCommand(NetClient& client, std::u16string_view channelName,
                                   std::u16string_view password, std::u16string_view language);
// No text and no terminator.
void Send_ChatLeaveChannelCommand(NetClient& client, std::u16string_view language);
// The player name, a space and the message, as command 0x0065.
void Send_ChatPrivateMessageCommand(NetClient& client, std::u16string_view playerName,
                                    std::u16string_view message, std::u16string_view language);
// Any command with the text as given.
void Send_ChatTextCommand(NetClient& client, std::uint16_t command, std::u16string_view text,
                          std::u16string_view language);
// 64 bytes: the first 30 code units of the name, zero-filled.
void Send_OpenChat(NetClient& client, std::u16string_view chatName);

} // namespace NetClientExt
