// Outgoing bulletin board requests, posts and removals (packet 0x71).
#include "network/NetClientExtBoards.h"

#include "base/io/StackDataWriter.h"
#include "core/Utf.h"
#include "network/NetClientExt.h"

#include <span>
#include <string>
#include <vector>

namespace NetClientExt {

namespace {

// The command byte that follows the header of packet 0x71; all four forms share that id, so this
// byte alone tells them apart.
constexpr std::uint8_t BoardRequestMessage = 3;
constexpr std::uint8_t BoardRequestSummary = 4;
constexpr std::uint8_t BoardPost = 5;
constexpr std::uint8_t BoardRemove = 6;

// Requests and removals share one layout: command, board serial, message serial. With a table
// entry of -1 that makes 12 bytes: id, two length bytes, command and two 4-byte serials.
void SendBoardPair(NetClient& client, std::uint8_t command, std::uint32_t boardSerial,
                   std::uint32_t messageSerial) {
    SendPacket(client, 0x71, [&](StackDataWriter& writer) {
        writer.WriteUInt8(command);
        writer.WriteUInt32BE(boardSerial);
        writer.WriteUInt32BE(messageSerial);
    });
}

// Turns "a\r\nb" into "a\nb", so that splitting at line feeds leaves no stray carriage return at a
// line's end. A carriage return before anything else is kept.
std::u16string WithoutCarriageReturnsBeforeLineFeeds(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bounds test must come before the look-ahead; a carriage return that ends the text is
        // kept.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        result.push_back(text[i]);
    }
    return result;
}

// Its length byte (bytes plus one), the UTF-8 bytes and a zero byte; a text
// too long for the length byte is cut after its last whole character that
// fits.
void WriteBoardText(StackDataWriter& writer, std::u16string_view text) {
    const std::string utf8 = Utf::ToUtf8(text);
    const std::size_t keep = Utf::FitBytes(utf8, MaxBoardTextBytes);
    // The length counts the closing zero: "Hi" goes out as 3, 'H', 'i', 0 and an empty text as 1,
    // 0. The cast holds only while MaxBoardTextBytes is at most 254.
    writer.WriteUInt8(static_cast<std::uint8_t>(keep + 1));
    writer.Write(std::span(reinterpret_cast<const std::uint8_t*>(utf8.data()), keep));
    writer.WriteUInt8(0);
}

} // namespace

void Send_BulletinBoardRequestMessage(NetClient& client, std::uint32_t boardSerial,
                                      std::uint32_t messageSerial) {
    SendBoardPair(client, BoardRequestMessage, boardSerial, messageSerial);
}

void Send_BulletinBoardRequestMessageSummary(NetClient& client, std::uint32_t boardSerial,
                                             std::uint32_t messageSerial) {
    SendBoardPair(client, BoardRequestSummary, boardSerial, messageSerial);
}

void Send_BulletinBoardRemoveMessage(NetClient& client, std::uint32_t boardSerial,
                                     std::uint32_t messageSerial) {
    SendBoardPair(client, BoardRemove, boardSerial, messageSerial);
}

void Send_BulletinBoardPostMessage(NetClient& client, std::uint32_t boardSerial, std::uint32_t replyToSerial,
                                   std::u16string_view subject, std::u16string_view body) {
    const std::u16string normalSubject = WithoutCarriageReturnsBeforeLineFeeds(subject);
    const std::u16string normalBody = WithoutCarriageReturnsBeforeLineFeeds(body);

    // These are views into normalBody, which must stay alive and unchanged until SendPacket has
    // run the writer below.
    std::vector<std::u16string_view> lines;
    const std::u16string_view rest = normalBody;
    // An empty body gives one empty line, and "a\nb\n" gives three: "a", "b" and "". After a final
    // line feed start equals the size, which find and substr both accept.
    for (std::size_t start = 0;;) {
        const std::size_t end = rest.find(u'\n', start);
        lines.push_back(
            rest.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
        if (end == std::u16string_view::npos)
            break;
        start = end + 1;
    }
    // Lines past the count byte's reach are not sent rather than wrapping it.
    if (lines.size() > MaxBoardLines)
        lines.resize(MaxBoardLines);

    SendPacket(client, 0x71, [&](StackDataWriter& writer) {
        writer.WriteUInt8(BoardPost);
        writer.WriteUInt32BE(boardSerial);
        writer.WriteUInt32BE(replyToSerial);
        WriteBoardText(writer, normalSubject);
        // Written after the cut to MaxBoardLines, so the count matches the lines that follow.
        writer.WriteUInt8(static_cast<std::uint8_t>(lines.size()));
        for (const std::u16string_view line : lines)
            WriteBoardText(writer, line);
    });
}

} // namespace NetClientExt
