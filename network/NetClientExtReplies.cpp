// Outgoing replies to what the server opened: server windows, the two old
// menu kinds, secure trade, and the logout notice.
#include "network/NetClientExtReplies.h"

#include "base/io/StackDataWriter.h"
#include "network/NetClientExt.h"

namespace NetClientExt {

namespace {

// These functions answer a server window, menu or trade by sending back the serial and ids that
// identify it, followed by the player's choice. Variable lists go out behind their counts, while
// the old menus and the trade packets have fixed fields. The trade functions share one packet id,
// and the type byte written first decides which fields follow.
constexpr std::uint8_t TradeClose = 1;
constexpr std::uint8_t TradeAccept = 2;
constexpr std::uint8_t TradeGold = 3;

} // namespace

void Send_GumpResponse(NetClient& client, std::uint32_t senderSerial, std::uint32_t gumpId,
                       std::int32_t buttonId, std::span<const std::uint32_t> switches,
                       std::span<const GumpTextEntry> entries) {
    SendPacket(client, 0xB1, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(senderSerial);
        writer.WriteUInt32BE(gumpId);
        writer.WriteInt32BE(buttonId);
        // Both counts are written even when the lists are empty, so a plain button press still
        // carries two zero counts.
        writer.WriteUInt32BE(static_cast<std::uint32_t>(switches.size()));
        for (const std::uint32_t id : switches)
            writer.WriteUInt32BE(id);
        writer.WriteUInt32BE(static_cast<std::uint32_t>(entries.size()));
        for (const auto& [id, text] : entries) {
            // Cut by code units, as the length field counts them.
            const std::u16string_view units = std::u16string_view(text).substr(0, MaxGumpEntryLength);
            writer.WriteUInt16BE(id);
            // Taken from the cut text, not the original, so that the count matches the units that
            // follow. It counts 16-bit units: a text of 5 units writes 5 and then 10 bytes.
            writer.WriteUInt16BE(static_cast<std::uint16_t>(units.size()));
            writer.WriteString(TextEncoding::Utf16BE, units);
        }
    });
}

// Shares the packet id of the general window reply, but uses the constant VirtueGumpId and ends
// after the button, with no switch or entry counts.
void Send_VirtueGumpResponse(NetClient& client, std::uint32_t serial, std::int32_t buttonId) {
    SendPacket(client, 0xB1, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(serial);
        writer.WriteUInt32BE(VirtueGumpId);
        writer.WriteInt32BE(buttonId);
    });
}

void Send_MenuResponse(NetClient& client, std::uint32_t senderSerial, std::uint16_t menuId,
                       std::uint16_t index, std::uint16_t graphic, std::uint16_t hue) {
    SendPacket(client, 0x7D, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(senderSerial);
        writer.WriteUInt16BE(menuId);
        // A cancelled menu: the fixed length fills the rest with zeros.
        if (index == 0)
            return;
        // Reached only for a real choice. The return above leaves the callback, not the function,
        // so a cancelled menu is still answered.
        writer.WriteUInt16BE(index);
        writer.WriteUInt16BE(graphic);
        writer.WriteUInt16BE(hue);
    });
}

void Send_GrayMenuResponse(NetClient& client, std::uint32_t senderSerial, std::uint16_t menuId,
                           std::uint16_t index) {
    SendPacket(client, 0x7D, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(senderSerial);
        writer.WriteUInt16BE(menuId);
        writer.WriteUInt16BE(index);
        // Four zero bytes stand where Send_MenuResponse puts graphic and hue, two bytes each, so
        // both replies have the same layout.
        writer.WriteUInt32BE(0);
    });
}

void Send_TradeResponse(NetClient& client, std::uint32_t tradeSerial, int action, bool accepted) {
    // Tested as an int before the cast to one byte; otherwise 257 would be narrowed to 1 and sent
    // as a close. Gold updates, type 3, are turned away here too and have their own function
    // below.
    if (action != TradeClose && action != TradeAccept)
        return;
    SendPacket(client, 0x6F, [&](StackDataWriter& writer) {
        writer.WriteUInt8(static_cast<std::uint8_t>(action));
        writer.WriteUInt32BE(tradeSerial);
        // A close ends after the serial and ignores the accepted argument. An accept adds a 32-bit
        // 1 or 0, so the same action also withdraws an earlier acceptance.
        if (action == TradeAccept)
            writer.WriteUInt32BE(accepted ? 1 : 0);
    });
}

void Send_TradeUpdateGold(NetClient& client, std::uint32_t tradeSerial, std::uint32_t gold,
                          std::uint32_t platinum) {
    SendPacket(client, 0x6F, [&](StackDataWriter& writer) {
        writer.WriteUInt8(TradeGold);
        writer.WriteUInt32BE(tradeSerial);
        // Gold goes before platinum; both are 32-bit, so swapping them would change the amounts
        // without changing the packet's size.
        writer.WriteUInt32BE(gold);
        writer.WriteUInt32BE(platinum);
    });
}

void Send_LogoutNotification(NetClient& client) {
    SendPacket(client, 0xD1, [](StackDataWriter& writer) { writer.WriteUInt8(0); });
}

} // namespace NetClientExt
