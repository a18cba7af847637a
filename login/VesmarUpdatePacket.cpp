// The update channel, sub-command 0x5255 of the extension packet 0xBF: its messages and frames.
#include "login/VesmarUpdatePacket.h"

#include "core/Log.h"
#include "base/io/StackDataReader.h"
#include "login/VesmarUpdateReceiver.h"

#include <stdexcept>
#include <type_traits>

namespace {

// Reads the server's update messages and builds the client's. Parse takes the kind from the first
// byte of the body and gives a typed message or nothing; OnPacket passes that message to the
// receiver and keeps failures from reaching its caller. In the other direction, Frame writes the
// header and leaves the writer at the payload, which TokenRequest leaves empty and Resume fills.
constexpr std::size_t MaxTokenLength = 255;

std::optional<VesmarUpdatePacket::Message> ParsePublished(StackDataReader& reader, std::int64_t length) {
    // The length counts the kind byte already read, so 2 is the kind and the count n. A body of 6
    // can hold a stamp of up to 4 characters; bytes beyond n are ignored.
    if (length < 2)
        return std::nullopt;
    const std::uint8_t n = reader.ReadUInt8();
    if (n == 0 || length - 2 < n)
        return std::nullopt;
    std::string stamp;
    stamp.reserve(n);
    for (int i = 0; i < n; ++i) {
        const std::uint8_t c = reader.ReadUInt8();
        // One byte outside printable ASCII rejects the whole message, not just that character.
        if (c < 0x20 || c > 0x7E)
            return std::nullopt;
        stamp.push_back(static_cast<char>(c));
    }
    return VesmarUpdatePacket::Published{std::move(stamp)};
}

std::optional<VesmarUpdatePacket::Message> ParseToken(StackDataReader& reader, std::int64_t length) {
    // Four bytes come before the token: the kind, two for the seconds and the count. The seconds
    // are big-endian, so 0x01 0x2C is 300; zero seconds or an empty token is rejected.
    if (length < 4)
        return std::nullopt;
    const std::uint16_t seconds = reader.ReadUInt16BE();
    const std::uint8_t n = reader.ReadUInt8();
    if (seconds == 0 || n == 0 || length - 4 < n)
        return std::nullopt;
    std::vector<std::uint8_t> token(n);
    if (reader.Read(token) != n)
        return std::nullopt;
    return VesmarUpdatePacket::Token{seconds, std::move(token)};
}

} // namespace

std::optional<VesmarUpdatePacket::Message> VesmarUpdatePacket::Parse(std::span<const std::uint8_t> body) {
    StackDataReader reader(body);
    const std::int64_t length = reader.Length();
    if (length == 0)
        return std::nullopt;
    switch (reader.ReadUInt8()) {
    case KindPublished:
        return ParsePublished(reader, length);
    case KindToken:
        return ParseToken(reader, length);
    case KindRefused:
        if (length < 2)
            return std::nullopt;
        return Refused{reader.ReadUInt8()};
    default:
        return std::nullopt;
    }
}

// The catch blocks also cover what the receiver's handlers throw, so a failing handler ends in the
// log.
void VesmarUpdatePacket::OnPacket(VesmarUpdateReceiver& receiver, std::span<const std::uint8_t> body) {
    try {
        const std::optional<Message> message = Parse(body);
        if (!message) {
            Log::Warn("Vesmar: an update packet (0xBF 0x5255) the client can't read");
            return;
        }
        std::visit(
            [&](const auto& m) {
                using M = std::decay_t<decltype(m)>;
                if constexpr (std::is_same_v<M, Published>) {
                    receiver.OnPublished(m.Stamp);
                } else if constexpr (std::is_same_v<M, Token>) {
                    receiver.OnToken(m.Seconds, m.Value);
                } else {
                    Log::Info("Updates: the resume token was refused (reason " + std::to_string(m.Reason) +
                              ")");
                    receiver.ResumeRefused(m.Reason);
                }
            },
            *message);
    } catch (const std::exception& e) {
        Log::Error(std::string("Vesmar: handling an update packet: ") + e.what());
    } catch (...) {
        Log::Error("Vesmar: handling an update packet: an unknown failure");
    }
}

// The total, header included, must fit the 16-bit length field, which limits the payload to 65535
// - 6 = 65529 bytes.
StackDataWriter VesmarUpdatePacket::Frame(std::uint8_t kind, std::int32_t payloadLength,
                                          std::int32_t& payloadOffset) {
    if (payloadLength < 0 || payloadLength > 0xFFFF - HeaderLength)
        throw std::invalid_argument(
            "an update packet's payload is 0 to 65529 bytes (Parameter 'payloadLength')");
    const std::int32_t total = payloadLength + HeaderLength;
    StackDataWriter writer(total, StackDataWriter::Pool::Clear::Yes);
    writer.WriteUInt8(PacketId);
    writer.WriteUInt16BE(static_cast<std::uint16_t>(total));
    writer.WriteUInt16BE(SubCommand);
    writer.WriteUInt8(kind);
    // Zeroing the payload gives the frame its full length at once; moving back lets the caller
    // write over the zeros.
    writer.WriteZero(payloadLength);
    writer.set_Position(HeaderLength);
    payloadOffset = HeaderLength;
    return writer;
}

StackDataWriter VesmarUpdatePacket::TokenRequest() {
    std::int32_t offset = 0;
    return Frame(KindTokenRequest, 0, offset);
}

StackDataWriter VesmarUpdatePacket::Resume(std::uint32_t serial, std::span<const std::uint8_t> token) {
    // The token's length travels in one byte, hence the limit of 255.
    if (token.empty() || token.size() > MaxTokenLength)
        throw std::invalid_argument("a resume token is 1 to 255 bytes (Parameter 'token')");
    std::int32_t offset = 0;
    // The 5 is four bytes of serial and one of length: a token of 16 makes a payload of 21 and a
    // frame of 27. The writes below must add up to exactly that.
    StackDataWriter writer = Frame(KindResume, 5 + static_cast<std::int32_t>(token.size()), offset);
    writer.WriteUInt32BE(serial);
    writer.WriteUInt8(static_cast<std::uint8_t>(token.size()));
    writer.Write(token);
    return writer;
}
