// Outgoing replies to what the server opened: server windows, the two old
// menu kinds, secure trade, and the logout notice.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>

class NetClient;

namespace NetClientExt {

// A text box of a server window: its entry id and current text.
using GumpTextEntry = std::pair<std::uint16_t, std::u16string>;

// The longest text entry a gump reply carries, in UTF-16 code units.
constexpr std::size_t MaxGumpEntryLength = 239;
// The gump id of the virtue window.
constexpr std::uint32_t VirtueGumpId = 0x000001CD;

// Packet 0xB1: the pressed button, the checked switches and the text
// entries (each cut to MaxGumpEntryLength code units), in the given order.
void Send_GumpResponse(NetClient& client, std::uint32_t senderSerial, std::uint32_t gumpId,
                       std::int32_t buttonId, std::span<const std::uint32_t> switches,
                       std::span<const GumpTextEntry> entries);

// Packet 0xB1 as the virtue window answers: no switch or entry counts.
void Send_VirtueGumpResponse(NetClient& client, std::uint32_t serial, std::int32_t buttonId);

// Packet 0x7D for the item menu; index 0 cancels and leaves the index,
// graphic and hue zero whatever was passed.
void Send_MenuResponse(NetClient& client, std::uint32_t senderSerial, std::uint16_t menuId,
                       std::uint16_t index, std::uint16_t graphic, std::uint16_t hue);

// Packet 0x7D for the gray text menu; index 0 cancels.
void Send_GrayMenuResponse(NetClient& client, std::uint32_t senderSerial, std::uint16_t menuId,
                           std::uint16_t index);

// Packet 0x6F: action 1 closes the trade, action 2 reports the accept
// state; any other action sends nothing.
void Send_TradeResponse(NetClient& client, std::uint32_t tradeSerial, int action, bool accepted);

// Packet 0x6F, action 3: the gold and platinum the player offers.
void Send_TradeUpdateGold(NetClient& client, std::uint32_t tradeSerial, std::uint32_t gold,
                          std::uint32_t platinum);

// Packet 0xD1: the player leaves the game.
void Send_LogoutNotification(NetClient& client);

} // namespace NetClientExt
