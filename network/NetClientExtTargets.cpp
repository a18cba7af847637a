// Outgoing text entry reply, rename and name requests, tip request and the
// three forms of the target reply.
#include "network/NetClientExtTargets.h"

#include "base/io/StackDataWriter.h"
#include "network/NetClientExt.h"

#include <algorithm>
#include <limits>

namespace NetClientExt {

namespace {

// Builds the replies and requests for text entry, renaming, names, tips and targets. The three
// target functions share WriteTarget, so object, location and cancel replies have one field order
// and differ only in the values passed. The two text senders give WriteASCII a field length, which
// fixes the number of bytes written whatever the text's length.
constexpr std::uint8_t TargetKindObject = 0;
constexpr std::uint8_t TargetKindLocation = 1;

// The body is 18 bytes in this order. Every target reply fills all the fields, with zeros or
// 0xFFFF where a form has nothing to say.
void WriteTarget(StackDataWriter& writer, std::uint8_t kind, std::uint32_t cursorId, std::uint8_t flags,
                 std::uint32_t serial, std::uint16_t x, std::uint16_t y, std::int16_t z,
                 std::uint16_t graphic) {
    writer.WriteUInt8(kind);
    writer.WriteUInt32BE(cursorId);
    writer.WriteUInt8(flags);
    writer.WriteUInt32BE(serial);
    writer.WriteUInt16BE(x);
    writer.WriteUInt16BE(y);
    // Written as a signed 16-bit value, so a z of -5 goes out as FF FB.
    writer.WriteInt16BE(z);
    writer.WriteUInt16BE(graphic);
}

} // namespace

void Send_TextEntryDialogResponse(NetClient& client, std::uint32_t serial, std::uint8_t parentId,
                                  std::uint8_t buttonId, std::u16string_view text, bool code) {
    // A text too long for the size field also overflows the packet's own
    // length, which the common form refuses; clamping keeps the cast sound.
    const std::size_t units =
        std::min<std::size_t>(text.size(), std::numeric_limits<std::int32_t>::max() - 1);
    // One more than the text, for the closing zero. The clamp stops one short of the int32 maximum
    // so that this addition still fits.
    const auto field = static_cast<std::int32_t>(units + 1);
    SendPacket(client, 0xAC, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(serial);
        writer.WriteUInt8(parentId);
        writer.WriteUInt8(buttonId);
        writer.WriteBool(code);
        writer.WriteUInt16BE(static_cast<std::uint16_t>(field));
        // The same field value is the size just written and the length filled here, so the two
        // must change together: "abc" gives 00 04, then 61 62 63 00.
        writer.WriteASCII(text.substr(0, units), field);
    });
}

void Send_RenameRequest(NetClient& client, std::uint32_t serial, std::u16string_view name) {
    SendPacket(client, 0x75, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(serial);
        // The fixed length cuts or pads the name; one that fills all 30 bytes leaves no room for a
        // zero byte after it.
        writer.WriteASCII(name, RenameNameLength);
    });
}

void Send_NameRequest(NetClient& client, std::uint32_t serial) {
    SendPacket(client, 0x98, [&](StackDataWriter& writer) { writer.WriteUInt32BE(serial); });
}

void Send_TipRequest(NetClient& client, std::uint16_t tipNumber, std::uint8_t direction) {
    SendPacket(client, 0xA7, [&](StackDataWriter& writer) {
        writer.WriteUInt16BE(tipNumber);
        writer.WriteUInt8(direction);
    });
}

void Send_TargetObject(NetClient& client, std::uint32_t serial, std::uint16_t graphic, std::uint16_t x,
                       std::uint16_t y, std::int8_t z, std::uint32_t cursorId, std::uint8_t flags) {
    SendPacket(client, 0x6C, [&](StackDataWriter& writer) {
        WriteTarget(writer, TargetKindObject, cursorId, flags, serial, x, y, z, graphic);
    });
}

void Send_TargetXYZ(NetClient& client, std::uint16_t graphic, std::uint16_t x, std::uint16_t y, std::int8_t z,
                    std::uint32_t cursorId, std::uint8_t flags) {
    SendPacket(client, 0x6C, [&](StackDataWriter& writer) {
        // The serial is 0 because a location names no object; the graphic still goes out as
        // passed.
        WriteTarget(writer, TargetKindLocation, cursorId, flags, 0, x, y, z, graphic);
    });
}

void Send_TargetCancel(NetClient& client, std::uint8_t targetKind, std::uint32_t cursorId,
                       std::uint8_t flags) {
    SendPacket(client, 0x6C, [&](StackDataWriter& writer) {
        // The kind, cursor id and flags are the caller's; only the serial, position and graphic
        // are replaced by fixed values.
        WriteTarget(writer, targetKind, cursorId, flags, 0, 0xFFFF, 0xFFFF, 0, 0);
    });
}

} // namespace NetClientExt
