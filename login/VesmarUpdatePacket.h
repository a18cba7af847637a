// The update channel, sub-command 0x5255 of the extension packet 0xBF: its messages and frames.
#pragma once

#include "base/io/StackDataWriter.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

class VesmarUpdateReceiver;

// A frame is 0xBF, the big-endian length of the whole packet, 0x52 0x55 and
// the body, whose first byte is the message kind. Numbers are big-endian.
class VesmarUpdatePacket {
public:
    static constexpr std::uint8_t PacketId = 0xBF;
    static constexpr std::uint16_t SubCommand = 0x5255;
    static constexpr std::int32_t HeaderLength = 6; // id, length, sub-command, kind

    // Kinds from the shard.
    static constexpr std::uint8_t KindPublished = 1;
    static constexpr std::uint8_t KindToken = 3;
    static constexpr std::uint8_t KindRefused = 5;
    // Kinds from the client.
    static constexpr std::uint8_t KindTokenRequest = 2;
    static constexpr std::uint8_t KindResume = 4;

    struct Published {
        std::string Stamp;
        friend bool operator==(const Published&, const Published&) = default;
    };
    struct Token {
        std::uint16_t Seconds = 0;
        std::vector<std::uint8_t> Value;
        friend bool operator==(const Token&, const Token&) = default;
    };
    struct Refused {
        std::uint8_t Reason = 0;
        friend bool operator==(const Refused&, const Refused&) = default;
    };
    using Message = std::variant<Published, Token, Refused>;

    // The message of a body from the shard (the bytes after the sub-command),
    // or nothing when it is empty, of another kind or its fields do not fit.
    // Bytes after the fields are ignored.
    static std::optional<Message> Parse(std::span<const std::uint8_t> body);

    // Handles one body: a message goes to the receiver; an unreadable one and
    // any failure of the receiver are logged and dropped.
    static void OnPacket(VesmarUpdateReceiver& receiver, std::span<const std::uint8_t> body);

    // A packet of payloadLength + 6 bytes with its header and kind written
    // and zeros after; payloadOffset is where the payload starts (6). A
    // payload that does not fit the 16-bit length throws std::invalid_argument.
    static StackDataWriter Frame(std::uint8_t kind, std::int32_t payloadLength, std::int32_t& payloadOffset);

    // BF 00 06 52 55 02: the request for a resume token.
    static StackDataWriter TokenRequest();

    // The resume message: the player's serial and the token. A token of 0 or
    // more than 255 bytes throws std::invalid_argument. The buffer is wiped
    // when it goes back to the pool.
    static StackDataWriter Resume(std::uint32_t serial, std::span<const std::uint8_t> token);
};
