// Outgoing book header changes, page contents and page requests.
#include "network/NetClientExtBooks.h"

#include "base/io/StackDataWriter.h"
#include "core/Utf.h"
#include "network/NetClientExt.h"

namespace NetClientExt {

namespace {

// Builds the two forms of the book header packet and the two uses of packet 0x66. Every function
// passes SendPacket a callback that writes the fields in wire order. Page contents and page
// requests share id, serial and page number, and only the 16-bit value after the page number tells
// them apart.
constexpr std::uint16_t OnePage = 0x0001;
// Stands where Send_BookPageData writes its line count, so a page of 65535 lines would look like a
// request.
constexpr std::uint16_t AskForPage = 0xFFFF;

// Writes neither a length nor a terminator. The caller marks the end: the header form by a count
// in front, the page form by a zero byte behind.
void WriteBytes(StackDataWriter& writer, const std::string& utf8) {
    writer.Write(std::span(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()));
}

} // namespace

void Send_BookHeaderChanged_Old(NetClient& client, std::uint32_t bookSerial, std::u16string_view title,
                                std::u16string_view author) {
    SendPacket(client, 0x93, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(bookSerial);
        writer.WriteUInt8(0x00);
        writer.WriteUInt8(0x01);
        writer.WriteUInt16BE(0);
        // The writer cuts after the last whole character and zero-fills.
        writer.WriteString(TextEncoding::Utf8, title, OldBookTitleBytes);
        // Both texts have fixed widths, so the author starts at byte 69 however short the title
        // is.
        writer.WriteString(TextEncoding::Utf8, author, OldBookAuthorBytes);
    });
}

void Send_BookHeaderChanged(NetClient& client, std::uint32_t bookSerial, std::u16string_view title,
                            std::u16string_view author) {
    // Converted before writing because the count goes out ahead of the text and is in bytes, not
    // UTF-16 units: "é" is one unit but counts 2.
    const std::string title8 = Utf::ToUtf8(title);
    const std::string author8 = Utf::ToUtf8(author);
    SendPacket(client, 0xD4, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(bookSerial);
        writer.WriteUInt8(0x00);
        writer.WriteUInt8(0x00);
        writer.WriteUInt16BE(0);
        // A count beyond 16 bits means a packet beyond its length field,
        // which the common form refuses.
        writer.WriteUInt16BE(static_cast<std::uint16_t>(title8.size()));
        WriteBytes(writer, title8);
        writer.WriteUInt16BE(static_cast<std::uint16_t>(author8.size()));
        WriteBytes(writer, author8);
    });
}

void Send_BookPageData(NetClient& client, std::uint32_t bookSerial, std::span<const std::u16string> lines,
                       std::uint16_t page) {
    SendPacket(client, 0x66, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(bookSerial);
        writer.WriteUInt16BE(OnePage);
        writer.WriteUInt16BE(page);
        writer.WriteUInt16BE(static_cast<std::uint16_t>(lines.size()));
        std::u16string line;
        for (const std::u16string& text : lines) {
            // Line feeds are dropped here since the zero byte ends a line. Lines "ab\n" and "" go
            // out as count 2, then 61 62 00, 00 and the closing 00.
            line.clear();
            for (const char16_t c : text)
                if (c != u'\n')
                    line.push_back(c);
            WriteBytes(writer, Utf::ToUtf8(line));
            writer.WriteUInt8(0);
        }
        writer.WriteUInt8(0);
    });
}

void Send_BookPageDataRequest(NetClient& client, std::uint32_t bookSerial, std::uint16_t page) {
    SendPacket(client, 0x66, [&](StackDataWriter& writer) {
        writer.WriteUInt32BE(bookSerial);
        writer.WriteUInt16BE(OnePage);
        writer.WriteUInt16BE(page);
        writer.WriteUInt16BE(AskForPage);
    });
}

} // namespace NetClientExt
