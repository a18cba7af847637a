// Tests of the chat commands and the open-chat request, byte for byte.
#include "network/NetClientExtChat.h"

#include "NetClientExtTestCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace NetClientExt;
using namespace NetClientExtTest;

TEST(NetClientExtChatTest, ChatCommandsMatchTheirBytes) {
    // The packet holds a length, four bytes of language, a two-byte command and big-endian UTF-16
    // text with a two-byte terminator. Joining "Help" without a password sends six units with the
    // quotes, so 9 + 12 + 2 = 23, or 0x17. A join puts the password after a space, and a create
    // puts it in braces. A language of four or more characters fills its field and leaves no zero
    // byte.
    ExpectBytes({
        {"join without a password", [](NetClient& c) { Send_ChatJoinCommand(c, u"Help", u"", u"ENU"); },
         "B3 00 17 45 4E 55 00 00 62 00 22 00 48 00 65 00 6C 00 70 00 22 00 00"},
        {"join with a password", [](NetClient& c) { Send_ChatJoinCommand(c, u"Help", u"x", u"ENU"); },
         "B3 00 1B 45 4E 55 00 00 62 00 22 00 48 00 65 00 6C 00 70 00 22 00 20 00 78 00 00"},
        {"create with a password",
         [](NetClient& c) { Send_ChatCreateChannelCommand(c, u"Trade", u"pw", u"ENU"); },
         "B3 00 1D 45 4E 55 00 00 63 00 54 00 72 00 61 00 64 00 65 00 7B 00 70 00 77 00 7D 00 00"},
        {"create without a password",
         [](NetClient& c) { Send_ChatCreateChannelCommand(c, u"Trade", u"", u"ENU"); },
         "B3 00 15 45 4E 55 00 00 63 00 54 00 72 00 61 00 64 00 65 00 00"},
        {"leave has no text and no terminator", [](NetClient& c) { Send_ChatLeaveChannelCommand(c, u"ENU"); },
         "B3 00 09 45 4E 55 00 00 43"},
        {"empty channel message",
         [](NetClient& c) { Send_ChatTextCommand(c, ChatChannelMessage, u"", u"ENU"); },
         "B3 00 0B 45 4E 55 00 00 61 00 00"},
        {"private message", [](NetClient& c) { Send_ChatPrivateMessageCommand(c, u"Bob", u"hi", u"ENU"); },
         "B3 00 17 45 4E 55 00 00 65 00 42 00 6F 00 62 00 20 00 68 00 69 00 00"},
        {"empty language", [](NetClient& c) { Send_ChatTextCommand(c, ChatChannelMessage, u"", u""); },
         "B3 00 0B 00 00 00 00 00 61 00 00"},
        {"long language keeps four characters",
         [](NetClient& c) { Send_ChatTextCommand(c, ChatChannelMessage, u"", u"PTBRXX"); },
         "B3 00 0B 50 54 42 52 00 61 00 00"},
        {"text beyond the basic plane as two units",
         [](NetClient& c) { Send_ChatTextCommand(c, ChatChannelMessage, u"\U0001F600", u"ENU"); },
         "B3 00 0F 45 4E 55 00 00 61 D8 3D DE 00 00 00"},
    });
}

TEST(NetClientExtChatTest, OpenChatIsAlways64Bytes) {
    // This packet has no length field, so its size must stay fixed: the id, one zero byte, room
    // for thirty two-byte characters and two zero bytes make 64. Shorter names are filled up with
    // zeros, and longer ones are cut so that the last two bytes remain zero.
    std::string fortyCut = "B5 00";
    for (int i = 0; i < 30; ++i)
        fortyCut += " 00 6E";
    fortyCut += " 00*2";
    const std::u16string forty(40, u'n');
    ExpectBytes({
        {"empty name", [](NetClient& c) { Send_OpenChat(c, u""); }, "B5 00*63"},
        {"short name", [](NetClient& c) { Send_OpenChat(c, u"ab"); }, "B5 00 00 61 00 62 00*58"},
        {"forty characters keep thirty", [&](NetClient& c) { Send_OpenChat(c, forty); }, fortyCut},
    });
}

} // namespace
