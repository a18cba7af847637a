// VesmarVoicePacket: sub-command 0x5256 of the extension channel: the voice room token the client
// asks for, and the server's token or refusal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

class VesmarVoice;

class VesmarVoicePacket {
public:
    static constexpr std::uint16_t SubCommand = 0x5256;

    // The room address and its access credential; never logged (the text form prints lengths).
    struct TokenMessage {
        std::string Url;
        std::string Token;
        friend bool operator==(const TokenMessage&, const TokenMessage&) = default;
        std::string ToString() const;
    };
    struct RefusedMessage {
        std::uint8_t Reason = 0; // 1 muted, 2 voice off on this server, 3 not now
        std::uint32_t Seconds = 0;
        friend bool operator==(const RefusedMessage&, const RefusedMessage&) = default;
        std::string ToString() const;
    };
    using Record = std::variant<TokenMessage, RefusedMessage>;

    static std::optional<Record> Parse(std::span<const std::uint8_t> body);
    // A token goes to OnToken, a refusal to OnRefused; an unreadable body is logged once.
    static void OnPacket(VesmarVoice& voice, std::span<const std::uint8_t> body);
    // Every byte printable ASCII (0x20..0x7E).
    static bool IsAscii(std::span<const std::uint8_t> bytes);
    // BF 00 06 52 56 01.
    static std::array<std::uint8_t, 6> BuildTokenRequest();
};
