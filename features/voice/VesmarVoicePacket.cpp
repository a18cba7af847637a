// VesmarVoicePacket: the voice token bodies.
#include "features/voice/VesmarVoicePacket.h"

#include <algorithm>

#include "features/channel/VesmarRecordText.h"
#include "features/channel/VesmarUnreadable.h"
#include "features/voice/VesmarVoice.h"

// Turns a voice sub-command body into a typed record, hands it to the voice object, and builds the
// request that asks for a token. OnPacket drives the incoming side: Parse checks the lengths
// before it reads and yields a token or a refusal, and the type held by the variant picks OnToken
// or OnRefused. The class keeps no state, so each body stands on its own. The text form of a token
// message passes both of its strings through Secret, while a refusal prints its numbers as plain
// fields.
std::string VesmarVoicePacket::TokenMessage::ToString() const {
    return VesmarRecordText("TokenMessage")
        .Secret("Url", std::span(reinterpret_cast<const std::uint8_t*>(Url.data()), Url.size()))
        .Secret("Token", std::span(reinterpret_cast<const std::uint8_t*>(Token.data()), Token.size()))
        .str();
}

std::string VesmarVoicePacket::RefusedMessage::ToString() const {
    return VesmarRecordText("RefusedMessage")
        .Field("Reason", std::uint64_t(Reason))
        .Field("Seconds", std::uint64_t(Seconds))
        .str();
}

bool VesmarVoicePacket::IsAscii(std::span<const std::uint8_t> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b >= 0x20 && b <= 0x7E; });
}

std::optional<VesmarVoicePacket::Record> VesmarVoicePacket::Parse(std::span<const std::uint8_t> body) {
    if (body.empty())
        return std::nullopt;
    const std::uint8_t kind = body[0];
    const std::span<const std::uint8_t> rest = body.subspan(1);
    if (kind == 2) {
        if (rest.empty())
            return std::nullopt;
        const std::size_t n = rest[0];
        // The 3 stands for the address length byte and the two token length bytes, so this check
        // is what makes rest[1 + n] and rest[2 + n] readable below.
        if (n == 0 || rest.size() < n + 3)
            return std::nullopt;
        // The token length is big-endian: bytes 01 2C give 300.
        const std::size_t m = std::size_t(rest[1 + n]) << 8 | rest[2 + n];
        // With n = 5 and m = 10 the rest must hold at least 18 bytes. Bytes beyond the token are
        // ignored, not refused.
        if (m == 0 || n + m + 3 > rest.size())
            return std::nullopt;
        const std::span<const std::uint8_t> url = rest.subspan(1, n);
        const std::span<const std::uint8_t> token = rest.subspan(3 + n, m);
        if (!IsAscii(url) || !IsAscii(token))
            return std::nullopt;
        return TokenMessage{std::string(url.begin(), url.end()), std::string(token.begin(), token.end())};
    }
    if (kind == 3) {
        if (rest.empty())
            return std::nullopt;
        const std::uint8_t reason = rest[0];
        // Only reason 1 carries a wait: the reason byte and four big-endian bytes make the 5
        // checked here, and 00 00 00 3C reads as 60 seconds.
        if (reason == 1) {
            if (rest.size() < 5)
                return std::nullopt;
            const std::uint32_t seconds = std::uint32_t(rest[1]) << 24 | std::uint32_t(rest[2]) << 16 |
                                          std::uint32_t(rest[3]) << 8 | rest[4];
            return RefusedMessage{1, seconds};
        }
        // These reasons have no wait, so Seconds is 0; another reason falls through to the
        // unreadable result.
        if (reason == 2 || reason == 3)
            return RefusedMessage{reason, 0};
    }
    return std::nullopt;
}

void VesmarVoicePacket::OnPacket(VesmarVoice& voice, std::span<const std::uint8_t> body) {
    std::optional<Record> record = Parse(body);
    if (!record) {
        VesmarUnreadable::Warn(SubCommand);
        return;
    }
    // get_if gives a pointer into the record, so both Wipe calls work on the strings parsed here
    // and not on copies. They must stay after OnToken, which is handed the same strings.
    if (auto* token = std::get_if<TokenMessage>(&*record)) {
        voice.OnToken(token->Url, token->Token);
        VesmarVoice::Wipe(token->Url);
        VesmarVoice::Wipe(token->Token);
    } else {
        const auto& refused = std::get<RefusedMessage>(*record);
        voice.OnRefused(refused.Reason, refused.Seconds);
    }
}

std::array<std::uint8_t, 6> VesmarVoicePacket::BuildTokenRequest() {
    return {0xBF, 0x00, 0x06, std::uint8_t(SubCommand >> 8), std::uint8_t(SubCommand & 0xFF), 0x01};
}
