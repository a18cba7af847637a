// Outgoing packets through which the player speaks: 0x03 and 0xAD.
#include "network/NetClientExtSpeech.h"

#include "base/io/StackDataWriter.h"
#include "network/NetClientExt.h"

namespace NetClientExt {

namespace {

// Builds the two speech packets. The ASCII form writes its fields straight out, while the Unicode
// form first checks for keywords, and that one answer decides the type flag, the keyword block,
// the text encoding and the terminator's width, which have to agree. WriteKeywordBlock packs the
// ids between the language field and the text.
constexpr std::uint8_t KeywordTypeFlag = 0xC0;

// The count and each id as 12-bit values, most significant nibble first;
// an odd number of values ends in a zero nibble.
void WriteKeywordBlock(StackDataWriter& writer, std::span<const std::uint16_t> keywords) {
    const std::size_t count = keywords.size();
    // The upper 8 of the count's 12 bits; the low nibble waits in pending. Ids 0x123 and 0x045
    // give 00 21 23 04 50, which reads as 002, 123, 045 and a zero nibble.
    writer.WriteUInt8(static_cast<std::uint8_t>(count >> 4));
    std::uint8_t pending = count & 0x0F;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t id = keywords[i];
        // Before an even index a nibble is pending and shares a byte with the id's top nibble;
        // before an odd index the output stands on a byte boundary. Bits of an id above the low 12
        // are dropped in both branches.
        if (i % 2 == 0) {
            writer.WriteUInt8(static_cast<std::uint8_t>((pending << 4) | ((id >> 8) & 0x0F)));
            writer.WriteUInt8(static_cast<std::uint8_t>(id));
        } else {
            writer.WriteUInt8(static_cast<std::uint8_t>(id >> 4));
            pending = id & 0x0F;
        }
    }
    // With the count itself included, an even number of ids makes an odd number of 12-bit values,
    // so a nibble is still pending; a single id 0x123 ends evenly as 00 11 23.
    if (count % 2 == 0)
        writer.WriteUInt8(static_cast<std::uint8_t>(pending << 4));
}

} // namespace

void Send_ASCIISpeechRequest(NetClient& client, std::u16string_view text, std::uint8_t type,
                             std::uint8_t font, std::uint16_t hue) {
    SendPacket(client, 0x03, [&](StackDataWriter& writer) {
        writer.WriteUInt8(type);
        writer.WriteUInt16BE(hue);
        writer.WriteUInt16BE(font);
        writer.WriteASCII(text);
    });
}

void Send_UnicodeSpeechRequest(NetClient& client, std::u16string_view text, std::uint8_t type,
                               std::uint8_t font, std::uint16_t hue, std::u16string_view language,
                               std::span<const std::uint16_t> keywords) {
    const bool withKeywords = !keywords.empty();
    SendPacket(client, 0xAD, [&](StackDataWriter& writer) {
        writer.WriteUInt8(withKeywords ? static_cast<std::uint8_t>(type | KeywordTypeFlag) : type);
        writer.WriteUInt16BE(hue);
        writer.WriteUInt16BE(font);
        writer.WriteASCII(language, 4);
        if (withKeywords) {
            WriteKeywordBlock(writer, keywords);
            writer.WriteString(TextEncoding::Utf8, text);
            writer.WriteUInt8(0);
        } else {
            writer.WriteString(TextEncoding::Utf16BE, text);
            writer.WriteUInt16BE(0);
        }
    });
}

} // namespace NetClientExt
