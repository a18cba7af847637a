// Outgoing answers to the server's text prompts, the dye reply and the
// character profile request and update.
#include "network/NetClientExtPrompts.h"

#include "base/io/StackDataWriter.h"
#include "network/NetClientExt.h"

namespace NetClientExt {

namespace {

// Both prompt answers start with the same head from WritePromptHead and differ in packet id and
// text encoding. The profile request and update share one packet id, and the mode byte written
// first tells them apart. Each function only lays out the values it is given, so the caller
// supplies the prompt value or serial that the server expects back.
constexpr std::int32_t PromptLanguageLength = 3;
constexpr std::uint8_t ProfileModeRequest = 0;
constexpr std::uint8_t ProfileModeUpdate = 1;

void WritePromptHead(StackDataWriter& writer, std::uint64_t promptValue, bool cancel) {
    writer.WriteUInt64BE(promptValue);
    // The response is a 32-bit field, and it is inverted: cancel true writes 0. Cancelling does
    // not drop the text; the callers write whatever text they were given after this head.
    writer.WriteUInt32BE(cancel ? 0 : 1);
}

} // namespace

void Send_ASCIIPromptResponse(NetClient& client, std::uint64_t promptValue, std::u16string_view text,
                              bool cancel) {
    SendPacket(client, 0x9A, [&](StackDataWriter& writer) {
        WritePromptHead(writer, promptValue, cancel);
        writer.WriteASCII(text);
    });
}

void Send_UnicodePromptResponse(NetClient& client, std::uint64_t promptValue, std::u16string_view text,
                                std::u16string_view language, bool cancel) {
    SendPacket(client, 0xC2, [&](StackDataWriter& writer) {
        WritePromptHead(writer, promptValue, cancel);
        // The fixed width keeps the text at a constant offset: "ENU" becomes 45 4E 55 and the zero
        // byte below makes four, while a shorter code is padded to the same size.
        writer.WriteASCII(language, PromptLanguageLength);
        writer.WriteUInt8(0);
        // Little-endian applies to the text alone; the numbers in the head are big-endian.
        writer.WriteString(TextEncoding::Utf16LE, text);
    });
}

void Send_DyeDataResponse(NetClient& client, std::uint32_t serial, std::uint16_t hue) {
    SendPacket(client, 0x95, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(serial);
        // This zero field separates the serial from the hue; leaving it out would move the hue two
        // bytes forward.
        writer.WriteUInt16BE(0);
        writer.WriteUInt16BE(hue);
    });
}

void Send_ProfileRequest(NetClient& client, std::uint32_t serial) {
    SendPacket(client, 0xB8, [&](StackDataWriter& writer) {
        writer.WriteUInt8(ProfileModeRequest);
        writer.WriteUInt32BE(serial);
    });
}

void Send_ProfileUpdate(NetClient& client, std::uint32_t serial, std::u16string_view text) {
    SendPacket(client, 0xB8, [&](StackDataWriter& writer) {
        writer.WriteUInt8(ProfileModeUpdate);
        writer.WriteUInt32BE(serial);
        writer.WriteUInt16BE(0x0001);
        // A text too long for this field overflows the packet length as well,
        // and the common form refuses the packet.
        writer.WriteUInt16BE(static_cast<std::uint16_t>(text.size()));
        writer.WriteString(TextEncoding::Utf16BE, text);
    });
}

} // namespace NetClientExt
