// Outgoing packets: help, status and skills queries, client version, spells, skills, doors and emotes.
#include "network/NetClientExtRequests.h"

#include "network/NetClientExt.h"

#include <charconv>
#include <span>

namespace NetClientExt {

namespace {

// Builds small request packets by handing SendPacket or SendExtended an id and a lambda that
// writes the body. SendMobileQuery gives the status and skills requests one layout, and
// WriteDecimal turns spell and skill numbers into text. Action packet 0x12 serves five functions,
// told apart by the action byte written first; what follows it is text ending in a zero byte,
// except for the spell book's raw kind byte.
constexpr std::uint8_t ActionPacket = 0x12;
constexpr std::uint8_t UseSkillAction = 0x24;
constexpr std::uint8_t OpenSpellBookAction = 0x43;
constexpr std::uint8_t CastSpellAction = 0x56;
constexpr std::uint8_t OpenDoorAction = 0x58;
constexpr std::uint8_t EmoteAction = 0xC7;

void SendMobileQuery(NetClient& client, std::uint8_t query, std::uint32_t serial) {
    SendPacket(client, 0x34, [&](StackDataWriter& w) {
        w.WriteUInt32BE(0xEDEDEDED);
        w.WriteUInt8(query);
        w.WriteUInt32BE(serial);
    });
}

// Plain decimal digits, a '-' first for a negative number.
void WriteDecimal(StackDataWriter& w, std::int32_t value) {
    // Room for the longest value, "-2147483648" (11 characters), so the conversion cannot run out
    // of space and its error code is not looked at.
    char digits[12];
    // to_chars adds no terminator, so callers write the closing zero byte themselves.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    w.Write(std::span(reinterpret_cast<const std::uint8_t*>(digits), static_cast<std::size_t>(end - digits)));
}

} // namespace

void Send_HelpRequest(NetClient& client) {
    // The id alone; the zero fill makes the 257 reserved bytes.
    SendPacket(client, 0x9B, [](StackDataWriter&) {});
}

void Send_StatusRequest(NetClient& client, std::uint32_t serial) {
    SendMobileQuery(client, 4, serial);
}

void Send_SkillsRequest(NetClient& client, std::uint32_t serial) {
    SendMobileQuery(client, 5, serial);
}

void Send_ClientVersion(NetClient& client, std::u16string_view version) {
    SendPacket(client, 0xBD, [&](StackDataWriter& w) { w.WriteASCII(version); });
}

void Send_CastSpell(NetClient& client, std::int32_t spell, std::int32_t clientVersion) {
    if (clientVersion >= CastSpellExtendedVersion) {
        SendExtended(client, 0x001C, [&](StackDataWriter& w) {
            w.WriteUInt16BE(0x0002);
            w.WriteUInt16BE(static_cast<std::uint16_t>(spell));
        });
        return;
    }
    SendPacket(client, ActionPacket, [&](StackDataWriter& w) {
        w.WriteUInt8(CastSpellAction);
        WriteDecimal(w, spell);
        w.WriteUInt8(0);
    });
}

void Send_UseSkill(NetClient& client, std::int32_t skill) {
    SendPacket(client, ActionPacket, [&](StackDataWriter& w) {
        w.WriteUInt8(UseSkillAction);
        WriteDecimal(w, skill);
        // The fixed " 0" follows the number inside the same text: skill 21 goes out as 0x24, "21
        // 0" and a zero byte.
        w.WriteUInt8(' ');
        w.WriteUInt8('0');
        w.WriteUInt8(0);
    });
}

void Send_OpenDoor(NetClient& client) {
    SendPacket(client, ActionPacket, [](StackDataWriter& w) {
        w.WriteUInt8(OpenDoorAction);
        w.WriteUInt8(0);
    });
}

void Send_OpenSpellBook(NetClient& client, std::uint8_t kind) {
    SendPacket(client, ActionPacket, [&](StackDataWriter& w) {
        w.WriteUInt8(OpenSpellBookAction);
        // The kind is not turned into a digit: kind 1 is the byte 0x01, not '1'.
        w.WriteUInt8(kind);
    });
}

void Send_EmoteAction(NetClient& client, std::u16string_view action) {
    SendPacket(client, ActionPacket, [&](StackDataWriter& w) {
        w.WriteUInt8(EmoteAction);
        // Without a length argument WriteASCII ends the text with a zero byte itself, so none is
        // added here as it is after WriteDecimal.
        w.WriteASCII(action);
    });
}

} // namespace NetClientExt
