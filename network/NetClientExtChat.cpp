// Outgoing chat commands (packet 0xB3) and the open-chat request (0xB5).
#include "network/NetClientExtChat.h"

#include "base/io/StackDataWriter.h"
#include "network/NetClientExt.h"

#include <string>

namespace NetClientExt {

namespace {

// Builds the chat packets. The channel and private message functions only compose one text and
// pass it on with their command number, and SendChat then writes language, command and text.
// Leaving a channel goes to SendChat directly without a text, and the open-chat request is a
// packet of its own with no language.
constexpr std::int32_t ChatLanguageLength = 4;

// A null text differs from an empty one: null ends the packet after the command, while an empty
// text still writes its 16-bit terminator.
void SendChat(NetClient& client, std::uint16_t command, const std::u16string_view* text,
              std::u16string_view language) {
    SendPacket(client, 0xB3, [&](StackDataWriter& writer) {
        // The fixed width keeps the command at the same offset for any language: "ENU" goes out as
        // 45 4E 55 00.
        writer.WriteASCII(language, ChatLanguageLength);
        writer.WriteUInt16BE(command);
        if (text) {
            writer.WriteString(TextEncoding::Utf16BE, *text);
            writer.WriteUInt16BE(0);
        }
    });
}

} // namespace

void Send_ChatTextCommand(NetClient& client, std::uint16_t command, std::u16string_view text,
                          std::u16string_view language) {
    SendChat(client, command, &text, language);
}

void Send_ChatJoinCommand(NetClient& client, std::u16string_view channelName, std::u16string_view password,
                          std::u16string_view language) {
    std::u16string text;
    // Channel General with password abc gives "General" abc, and without a password just
    // "General", quotation marks included.
    text.append(u"\"").append(channelName).append(u"\"");
    if (!password.empty())
        text.append(u" ").append(password);
    Send_ChatTextCommand(client, ChatJoinChannel, text, language);
}

void Send_ChatCreateChannelCommand(NetClient& client, std::u16string_view channelName,
                                   std::u16string_view password, std::u16string_view language) {
    // Channel General with password abc gives General{abc}.
    std::u16string text(channelName);
    if (!password.empty())
        text.append(u"{").append(password).append(u"}");
    Send_ChatTextCommand(client, ChatCreateChannel, text, language);
}

void Send_ChatLeaveChannelCommand(NetClient& client, std::u16string_view language) {
    SendChat(client, ChatLeaveChannel, nullptr, language);
}

void Send_ChatPrivateMessageCommand(NetClient& client, std::u16string_view playerName,
                                    std::u16string_view message, std::u16string_view language) {
    std::u16string text(playerName);
    text.append(u" ").append(message);
    Send_ChatTextCommand(client, ChatPrivateMessage, text, language);
}

void Send_OpenChat(NetClient& client, std::u16string_view chatName) {
    SendPacket(client, 0xB5, [&](StackDataWriter& writer) {
        writer.WriteUInt8(0);
        // A shorter name is taken whole. Thirty units fill 60 bytes, which with the id and the
        // zero byte makes 62 of 64, so even the longest name is followed by a 16-bit zero.
        writer.WriteString(TextEncoding::Utf16BE, chatName.substr(0, MaxOpenChatNameLength));
    });
}

} // namespace NetClientExt
