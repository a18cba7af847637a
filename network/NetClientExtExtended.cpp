// Outgoing extended commands (packet 0xBF): window size, quest arrow,
// language, status bar closed, client type and the context menu.
#include "network/NetClientExtExtended.h"

#include "base/io/StackDataWriter.h"
#include "network/NetClientExt.h"

namespace NetClientExt {

namespace {

// Sends the 0xBF commands. Each function gives SendExtended one of these sub-command numbers and a
// callback that writes only the fields belonging to that sub-command. No state is kept between
// calls, and serials and indexes go out as the caller gave them.
constexpr std::uint16_t SubGameWindowSize = 0x0005;
constexpr std::uint16_t SubClickQuestArrow = 0x0007;
constexpr std::uint16_t SubLanguage = 0x000B;
constexpr std::uint16_t SubCloseStatusBar = 0x000C;
constexpr std::uint16_t SubClientType = 0x000F;
constexpr std::uint16_t SubRequestPopupMenu = 0x0013;
constexpr std::uint16_t SubPopupMenuSelection = 0x0015;
constexpr std::uint8_t ClientTypeMarker = 0x0A;
// One less than the chat commands use, because Send_Language adds the fourth byte itself.
constexpr std::int32_t LanguageLength = 3;

} // namespace

void Send_GameWindowSize(NetClient& client, std::uint32_t width, std::uint32_t height) {
    SendExtended(client, SubGameWindowSize, [&](StackDataWriter& writer) {
        // Width comes first, each value in four bytes: 800 by 600 is 00 00 03 20 00 00 02 58.
        writer.WriteUInt32BE(width);
        writer.WriteUInt32BE(height);
    });
}

void Send_ClickQuestArrow(NetClient& client, bool rightClick) {
    SendExtended(client, SubClickQuestArrow, [&](StackDataWriter& writer) { writer.WriteBool(rightClick); });
}

void Send_Language(NetClient& client, std::u16string_view language) {
    SendExtended(client, SubLanguage, [&](StackDataWriter& writer) {
        writer.WriteASCII(language, LanguageLength);
        // Written even when the language fills all three characters, so the text always ends in a
        // zero.
        writer.WriteUInt8(0);
    });
}

void Send_CloseStatusBarGump(NetClient& client, std::uint32_t serial) {
    SendExtended(client, SubCloseStatusBar, [&](StackDataWriter& writer) { writer.WriteUInt32BE(serial); });
}

void Send_ClientType(NetClient& client, std::uint32_t protocolFlags) {
    SendExtended(client, SubClientType, [&](StackDataWriter& writer) {
        writer.WriteUInt8(ClientTypeMarker);
        // The mask is sent, not the number itself: 6 becomes 0x3F, 0 stays 0, and 32 or more gives
        // 0xFFFFFFFF.
        writer.WriteUInt32BE(ClientTypeValue(protocolFlags));
    });
}

void Send_RequestPopupMenu(NetClient& client, std::uint32_t serial) {
    SendExtended(client, SubRequestPopupMenu, [&](StackDataWriter& writer) { writer.WriteUInt32BE(serial); });
}

void Send_PopupMenuSelection(NetClient& client, std::uint32_t serial, std::uint16_t entryIndex) {
    // The index is not checked against the menu's entries here.
    SendExtended(client, SubPopupMenuSelection, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(serial);
        writer.WriteUInt16BE(entryIndex);
    });
}

} // namespace NetClientExt
