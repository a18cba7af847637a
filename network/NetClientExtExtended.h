// Outgoing extended commands (packet 0xBF): window size, quest arrow,
// language, status bar closed, client type and the context menu.
#pragma once

#include <cstdint>
#include <string_view>

class NetClient;

namespace NetClientExt {

// Sub-command 0x0005: the world viewport's size.
void Send_GameWindowSize(NetClient& client, std::uint32_t width, std::uint32_t height);

// Sub-command 0x0007: 1 for a right click, 0 for a left one.
void Send_ClickQuestArrow(NetClient& client, bool rightClick);

// Sub-command 0x000B: the first 3 characters of the language, zero-filled
// to 3, and a zero byte.
void Send_Language(NetClient& client, std::u16string_view language);

// Sub-command 0x000C.
void Send_CloseStatusBarGump(NetClient& client, std::uint32_t serial);

// Sub-command 0x000F. `protocolFlags` is EldmoorOnline's value; the packet
// carries a mask with its lowest protocolFlags bits set (ClientTypeValue).
void Send_ClientType(NetClient& client, std::uint32_t protocolFlags);

// Sub-command 0x0013: ask for an object's context menu.
void Send_RequestPopupMenu(NetClient& client, std::uint32_t serial);

// Sub-command 0x0015: the chosen entry of a context menu.
void Send_PopupMenuSelection(NetClient& client, std::uint32_t serial, std::uint16_t entryIndex);

// The value of the client type packet: bits 0 to P - 1 set (modulo 32) for
// protocol flags P.
constexpr std::uint32_t ClientTypeValue(std::uint32_t protocolFlags) {
    return protocolFlags >= 32 ? 0xFFFFFFFFu
                               : static_cast<std::uint32_t>((std::uint64_t{1} << protocolFlags) - 1);
}

} // namespace NetClientExt
