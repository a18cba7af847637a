// Outgoing party commands (packet 0xBF, sub-command 0x0006).
#include "network/NetClientExtParty.h"

#include "base/io/StackDataWriter.h"
#include "network/NetClientExt.h"

namespace NetClientExt {

namespace {

// Every party command goes through SendParty, which puts the command byte first under the shared
// sub-command and then lets the caller's callback add its fields. Commands whose only field is a
// serial take the shorter way through SendPartySerial. The functions keep no state, so whether a
// command fits the present party is for the caller to know.
constexpr std::uint16_t SubParty = 0x0006;
constexpr std::uint8_t PartyAdd = 1;
constexpr std::uint8_t PartyRemove = 2;
constexpr std::uint8_t PartyTellMember = 3;
constexpr std::uint8_t PartyTellAll = 4;
constexpr std::uint8_t PartyLoot = 6;
constexpr std::uint8_t PartyAccept = 8;
constexpr std::uint8_t PartyDecline = 9;

template <typename WriteFields>
void SendParty(NetClient& client, std::uint8_t command, WriteFields&& writeFields) {
    SendExtended(client, SubParty, [&](StackDataWriter& writer) {
        writer.WriteUInt8(command);
        writeFields(writer);
    });
}

void SendPartySerial(NetClient& client, std::uint8_t command, std::uint32_t serial) {
    SendParty(client, command, [&](StackDataWriter& writer) { writer.WriteUInt32BE(serial); });
}

} // namespace

// No target is known yet, so the serial field is filled with 0.
void Send_PartyInviteRequest(NetClient& client) {
    SendPartySerial(client, PartyAdd, 0);
}

void Send_PartyRemoveRequest(NetClient& client, std::uint32_t serial) {
    SendPartySerial(client, PartyRemove, serial);
}

void Send_PartyChangeLootTypeRequest(NetClient& client, bool canLoot) {
    SendParty(client, PartyLoot, [&](StackDataWriter& writer) { writer.WriteBool(canLoot); });
}

void Send_PartyAccept(NetClient& client, std::uint32_t leaderSerial) {
    SendPartySerial(client, PartyAccept, leaderSerial);
}

void Send_PartyDecline(NetClient& client, std::uint32_t leaderSerial) {
    SendPartySerial(client, PartyDecline, leaderSerial);
}

void Send_PartyMessage(NetClient& client, std::u16string_view text, std::uint32_t memberSerial) {
    // Decided once, because the command byte and the optional serial field must agree. Serial
    // 0x00001234 gives command 3 with the serial; 0 or 0x80000000 gives command 4 without it.
    const bool toMember = memberSerial != 0 && memberSerial < 0x80000000;
    SendParty(client, toMember ? PartyTellMember : PartyTellAll, [&](StackDataWriter& writer) {
        if (toMember)
            writer.WriteUInt32BE(memberSerial);
        // The text follows with no count, so the 16-bit zero after it marks its end.
        writer.WriteString(TextEncoding::Utf16BE, text);
        writer.WriteUInt16BE(0);
    });
}

} // namespace NetClientExt
